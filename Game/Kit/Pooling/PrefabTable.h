#pragma once

// Quillomar.PrefabTable: a spawn pool's prefabs by name, read-only to everyone but the pool
// that fills it. Members that would change it from outside raise NotImplementedException.

#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Quillomar
{
struct PrefabTable : System::Object
{
    using Map = System::Collections::Generic::Dictionary<System::String*, OrvexEngine::Transform*>;

    Map* m_Prefabs;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // KeyNotFoundException naming the prefab and the table's names when it is missing.
    OrvexEngine::Transform* get_Item(System::String* prefabName);
    bool TryGetValue(System::String* prefabName, OrvexEngine::Transform** prefab);
    bool ContainsKey(System::String* prefabName);
    int32_t get_Count();
    System::Collections::Generic::List<System::String*>* get_Keys();
    System::Collections::Generic::List<OrvexEngine::Transform*>* get_Values();
    // Boxed name-to-prefab pairs.
    System::Collections::IEnumerator* GetEnumerator();
    System::String* ToString();
    bool get_IsReadOnly() { return true; }

    void Add(System::String* prefabName, OrvexEngine::Transform* prefab);
    bool Remove(System::String* prefabName);
    void Clear();
    void set_Item(System::String* prefabName, OrvexEngine::Transform* prefab);

    // The owning spawn pool's own changes; a name added twice raises ArgumentException.
    void AddPrefab(System::String* prefabName, OrvexEngine::Transform* prefab);
    bool RemovePrefab(System::String* prefabName);
    void ClearPrefabs();
};
}
