/*
 * Maps prefab names to prefab transforms in one dictionary, m_Prefabs, which every lookup, count,
 * listing and enumeration here reads. Keys and values are copied into new lists, so a caller never
 * holds the dictionary itself. The public changing members only raise; AddPrefab, RemovePrefab and
 * ClearPrefabs do the real changes for the owning spawn pool. That pool adds an entry for each
 * prefab pool it creates and empties the table when it is destroyed.
 */
#include "Game/Kit/Pooling/PrefabTable.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::PrefabTable, Quillomar::kKitAssemblyName, "Quillomar", "PrefabTable", System::Object)
{
    using Quillomar::PrefabTable;
    c.Flags(kTypeAttributePublic);
    c.Implements<System::Collections::IEnumerable>();
    c.Field<&PrefabTable::m_Prefabs>("m_Prefabs", kFieldPrivate);
    c.Constructor<&PrefabTable::_ctor>();
    c.Method<&PrefabTable::get_Item>("get_Item");
    c.Method<&PrefabTable::set_Item>("set_Item");
    c.Method<&PrefabTable::TryGetValue>("TryGetValue");
    c.Method<&PrefabTable::ContainsKey>("ContainsKey");
    c.Method<&PrefabTable::get_Count>("get_Count");
    c.Method<&PrefabTable::get_Keys>("get_Keys");
    c.Method<&PrefabTable::get_Values>("get_Values");
    c.Method<&PrefabTable::get_IsReadOnly>("get_IsReadOnly");
    c.Virtual<&PrefabTable::GetEnumerator>("GetEnumerator");
    c.Virtual<&PrefabTable::ToString>("ToString");
    c.Method<&PrefabTable::Add>("Add");
    c.Method<&PrefabTable::Remove>("Remove");
    c.Method<&PrefabTable::Clear>("Clear");
    // These three are described as private, so managed code sees only the raising versions, while
    // the spawn pool calls them directly from C++.
    c.Method<&PrefabTable::AddPrefab>("AddPrefab", kMethodPrivate);
    c.Method<&PrefabTable::RemovePrefab>("RemovePrefab", kMethodPrivate);
    c.Method<&PrefabTable::ClearPrefabs>("ClearPrefabs", kMethodPrivate);
    c.Property("Item", "get_Item", "set_Item");
    c.Property("Count", "get_Count");
    c.Property("Keys", "get_Keys");
    c.Property("Values", "get_Values");
    c.Property("IsReadOnly", "get_IsReadOnly");
}

namespace Quillomar
{
namespace
{
constexpr const char kPrefabTableView[] = "PrefabTable";
}

void PrefabTable::_ctor()
{
    m_Prefabs = Map::New();
}

OrvexEngine::Transform* PrefabTable::get_Item(System::String* prefabName)
{
    OrvexEngine::Transform* prefab = nullptr;
    // On a miss the raise leaves the method, so the return below is reached only with a found
    // prefab. ToString runs only in that case; a successful lookup never builds the list of names.
    if (!m_Prefabs->TryGetValue(prefabName, &prefab))
        PoolTexts::RaiseNameNotFound("prefab", prefabName, ToString());
    return prefab;
}

// The quiet counterpart of get_Item: a missing name gives false and a null prefab instead of an
// exception.
bool PrefabTable::TryGetValue(System::String* prefabName, OrvexEngine::Transform** prefab)
{
    return m_Prefabs->TryGetValue(prefabName, prefab);
}

bool PrefabTable::ContainsKey(System::String* prefabName) { return m_Prefabs->ContainsKey(prefabName); }
int32_t PrefabTable::get_Count() { return m_Prefabs->get_Count(); }

// A snapshot: later additions to the table do not show up in a list already returned, and editing
// that list leaves the table alone.
System::Collections::Generic::List<System::String*>* PrefabTable::get_Keys()
{
    auto* keys = System::Collections::Generic::List<System::String*>::New();
    m_Prefabs->ForEachEntry([&](auto& entry) { keys->Add(entry.key); });
    return keys;
}

// Walks the entries in the same order as get_Keys, so index i in both lists belongs to one entry
// as long as the table has not changed between the calls.
System::Collections::Generic::List<OrvexEngine::Transform*>* PrefabTable::get_Values()
{
    auto* values = System::Collections::Generic::List<OrvexEngine::Transform*>::New();
    m_Prefabs->ForEachEntry([&](auto& entry) { values->Add(entry.value); });
    return values;
}

System::Collections::IEnumerator* PrefabTable::GetEnumerator() { return m_Prefabs->GetEnumerator(); }

System::String* PrefabTable::ToString() { return PoolTexts::ListText(PoolTexts::NamesOf(m_Prefabs)); }

// RaiseReadOnly does not come back, which is why Remove can be declared bool and still have no
// return statement.
void PrefabTable::Add(System::String*, OrvexEngine::Transform*) { PoolTexts::RaiseReadOnly(kPrefabTableView, "Add"); }
bool PrefabTable::Remove(System::String*) { PoolTexts::RaiseReadOnly(kPrefabTableView, "Remove"); }
void PrefabTable::Clear() { PoolTexts::RaiseReadOnly(kPrefabTableView, "Clear"); }
void PrefabTable::set_Item(System::String*, OrvexEngine::Transform*) { PoolTexts::RaiseReadOnly(kPrefabTableView, "the item setter"); }

void PrefabTable::AddPrefab(System::String* prefabName, OrvexEngine::Transform* prefab) { m_Prefabs->Add(prefabName, prefab); }
// False when the name is not in the table; nothing is raised.
bool PrefabTable::RemovePrefab(System::String* prefabName) { return m_Prefabs->Remove(prefabName); }
void PrefabTable::ClearPrefabs() { m_Prefabs->Clear(); }
}
