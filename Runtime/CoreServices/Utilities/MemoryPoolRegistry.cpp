#include "Runtime/CoreServices/Utilities/MemoryPoolRegistry.h"

#include <new>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"

namespace
{
template <typename T>
struct PoolRegistryAllocator
{
    using value_type = T;
    PoolRegistryAllocator() = default;
    template <typename U>
    PoolRegistryAllocator(const PoolRegistryAllocator<U>&) {}
    T* allocate(size_t count)
    {
        void* memory = AllocateLabeled(count * sizeof(T), kMemPoolAlloc, alignof(T), "", __LINE__);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, size_t) { FreeLabeled(pointer, kMemPoolAlloc); }
    template <typename U>
    bool operator==(const PoolRegistryAllocator<U>&) const { return true; }
};

using MemoryPoolList = std::vector<MemoryPool*, PoolRegistryAllocator<MemoryPool*>>;
MemoryPoolList* gRegisteredMemoryPools = nullptr;

void CreateMemoryPoolRegistry(void*)
{
    if (gRegisteredMemoryPools == nullptr)
        gRegisteredMemoryPools = NewLabeled<MemoryPoolList>(kMemPoolAlloc);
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
    CreateMemoryPoolRegistry(nullptr);
    if (gRegisteredMemoryPools == nullptr)
        return;
    try
    {
        gRegisteredMemoryPools->push_back(pool);
    }
    catch (const std::bad_alloc&)
    {
        ErrorString("out of memory!");
    }
}

void DestroyRegisteredMemoryPools()
{
    MemoryPoolList* pools = gRegisteredMemoryPools;
    gRegisteredMemoryPools = nullptr;
    if (pools == nullptr)
        return;
    for (MemoryPool* pool : *pools)
        DeleteLabeled(pool, kMemPoolAlloc);
    DeleteLabeled(pools, kMemPoolAlloc);
}
