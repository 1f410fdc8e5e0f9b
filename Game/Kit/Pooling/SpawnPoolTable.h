#pragma once

// Quillomar.SpawnPoolTable: the registered spawn pools by name (reached as
// Quillomar.PoolRegistry::pools) and the callbacks waiting for a pool of a name. It does not
// own the pools: each adds itself at wake and removes itself when destroyed. To everyone else
// it is a read-only dictionary; the members that would change it raise NotImplementedException.

#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace Quillomar
{
struct SpawnPool;

struct SpawnPoolTable : System::Object
{
    struct PoolCreatedCallback : System::TypedDelegate<PoolCreatedCallback, void(SpawnPool*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    using PoolMap = System::Collections::Generic::Dictionary<System::String*, SpawnPool*>;
    using CallbackMap = System::Collections::Generic::Dictionary<System::String*, PoolCreatedCallback*>;

    CallbackMap* m_CreatedCallbacks;
    PoolMap* m_Pools;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // KeyNotFoundException naming the pool and listing the registered names when it is missing.
    SpawnPool* get_Item(System::String* poolName);
    bool TryGetValue(System::String* poolName, SpawnPool** pool);
    bool ContainsKey(System::String* poolName);
    int32_t get_Count();
    // Boxed name-to-pool pairs.
    System::Collections::IEnumerator* GetEnumerator();
    System::String* ToString();
    bool get_IsReadOnly() { return true; }
    void Add(System::String* poolName, SpawnPool* pool);
    bool Remove(System::String* poolName);
    void Clear();
    void set_Item(System::String* poolName, SpawnPool* pool);

    // A pool's own registration at wake and removal at destruction.
    void Add(SpawnPool* pool);
    bool Remove(SpawnPool* pool);

    // A new object "<name>Pool" with a spawn pool, registered under the name.
    SpawnPool* Create(System::String* poolName);
    // A spawn pool on the owner, registered under the name; null when the name is taken.
    SpawnPool* Create(System::String* poolName, OrvexEngine::GameObject* owner);
    bool ValidatePoolName(System::String* poolName);
    bool Destroy(System::String* poolName);
    void DestroyAll();

    void AddPoolCreatedCallback(System::String* poolName, PoolCreatedCallback* callback);
    // KeyNotFoundException when nothing was ever subscribed under the name.
    void RemovePoolCreatedCallback(System::String* poolName, PoolCreatedCallback* callback);
};
}
