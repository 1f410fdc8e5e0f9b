/*
 * Collects memory pools in one list and destroys them together at cleanup. The static registrar
 * ties creation and destruction of the list to start-up and shutdown, while registering a pool
 * creates the list on demand.
 */
#include "Runtime/CoreServices/Utilities/MemoryPoolRegistry.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace
{
using MemoryPoolList = dynamic_array<MemoryPool*>;
MemoryPoolList* gRegisteredMemoryPools = nullptr;

void CreateMemoryPoolRegistry(void*)
{
    if (gRegisteredMemoryPools == nullptr)
        gRegisteredMemoryPools = NewLabeled<MemoryPoolList>(kMemPoolAlloc, kMemPoolAlloc);
}

void DestroyMemoryPoolRegistry(void*)
{
    DestroyRegisteredMemoryPools();
}

InitCleanupRegistrar gMemoryPoolRegistryRegistrar(CreateMemoryPoolRegistry, DestroyMemoryPoolRegistry, 0, nullptr);
}

void RegisterMemoryPoolForCleanup(MemoryPool* pool)
{
    if (pool == nullptr)
        return;
    // Does nothing if the list exists; otherwise a pool registered before the start-up callback
    // still finds a list.
    CreateMemoryPoolRegistry(nullptr);
    if (gRegisteredMemoryPools == nullptr)
        return;
    gRegisteredMemoryPools->push_back(pool);
}

void DestroyRegisteredMemoryPools()
{
    MemoryPoolList* pools = gRegisteredMemoryPools;
    // Cleared before the pools are destroyed, so a repeated call returns early and a later
    // registration begins a new list.
    gRegisteredMemoryPools = nullptr;
    if (pools == nullptr)
        return;
    for (MemoryPool* pool : *pools)
        DeleteLabeled(pool, kMemPoolAlloc);
    DeleteLabeled(pools, kMemPoolAlloc);
}
