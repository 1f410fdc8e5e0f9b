#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"

// An allocator for node containers whose single-node allocations come from a fixed-block pool
// (when the pool exists and the node fits); anything else goes to the fallback label.
template <class T, MemoryPool** Pool, MemoryLabel FallbackLabel>
struct MemoryPoolNodeAllocator
{
    using value_type = T;
    template <class U>
    struct rebind
    {
        using other = MemoryPoolNodeAllocator<U, Pool, FallbackLabel>;
    };

    MemoryPoolNodeAllocator() = default;
    template <class U>
    MemoryPoolNodeAllocator(const MemoryPoolNodeAllocator<U, Pool, FallbackLabel>&)
    {
    }

    static bool FromPool(size_t count)
    {
        return count == 1 && *Pool != nullptr && sizeof(T) <= size_t((*Pool)->GetBlockSize());
    }
    T* allocate(size_t count)
    {
        if (FromPool(count))
            return static_cast<T*>((*Pool)->Allocate(sizeof(T)));
        return static_cast<T*>(AllocateLabeled(count * sizeof(T), FallbackLabel, 16, "", __LINE__));
    }
    void deallocate(T* pointer, size_t count)
    {
        if (FromPool(count))
            (*Pool)->Deallocate(pointer);
        else
            FreeLabeled(pointer, FallbackLabel);
    }
    bool operator==(const MemoryPoolNodeAllocator&) const { return true; }
    bool operator!=(const MemoryPoolNodeAllocator&) const { return false; }
};
