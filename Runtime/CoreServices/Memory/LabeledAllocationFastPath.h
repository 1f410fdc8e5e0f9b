#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/LabelFastRoutes.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/CoreServices/Memory/TLSAllocator.h"
#include "Runtime/CoreServices/Memory/ThreadBlockCache.h"

// The common requests, served inline where the memory manager would send them anyway:
// default-aligned TempAlloc on a thread with room on its stack, and small default-aligned
// blocks of a heap allocator from (and back to) the calling thread's block cache. Each
// answers null (or false) when the request needs the manager: another route, a larger
// alignment, size 0, no stack or cache, no room, a block the allocator does not own; the
// manager then does exactly what it did before.
namespace LabeledAllocationFastPath
{
constexpr size_t kLargestInlineAlignment = 16;

// Size 0 (served as 1 by the manager) and oversized requests fail this one test.
inline bool IsInlineSize(size_t size, size_t largest)
{
    return size - 1 < largest;
}

inline ThreadBlockCache* CallingThreadCacheOfRoute(LabelFastRoute route)
{
    int slot = route - kLabelRouteBlockCache;
    return ThreadBlockCaches::Find(slot, g_ThreadBlockCacheSlots[slot].serial.load(std::memory_order_relaxed));
}

inline void* TryAllocate(size_t size, MemoryLabel label, size_t alignment)
{
    if (alignment > kLargestInlineAlignment)
        return nullptr;
    LabelFastRoute route = GetLabelFastRoute(label);
    if (route == kLabelRouteThreadStack && IsInlineSize(size, StackAllocator::kLargestEntry))
    {
        StackAllocator* stack = t_ThreadTempStack;
        return stack != nullptr ? stack->TryAllocateDefaultAligned(size) : nullptr;
    }
    if (route >= kLabelRouteBlockCache && IsInlineSize(size, CachedBlockClass::kLargestSize))
    {
        ThreadBlockCache* cache = CallingThreadCacheOfRoute(route);
        return cache != nullptr ? t_ThreadBlockCaches->TryTake(*cache, size) : nullptr;
    }
    return nullptr;
}

inline bool TryFreeToBlockCache(void* pointer, LabelFastRoute route)
{
    ThreadBlockCache* cache = CallingThreadCacheOfRoute(route);
    if (cache == nullptr)
        return false;
    // Only a block the label's allocator owns may have its header read; a block freed under
    // the wrong label, or twice, is left to the manager.
    const AllocationOwnershipMap* ownership =
        g_ThreadBlockCacheSlots[route - kLabelRouteBlockCache].ownership.load(std::memory_order_relaxed);
    if (ownership->LookUpWithoutLock(pointer) != AllocationOwnershipMap::Lookup::kPresent)
        return false;
    uint64_t word = AlignedBlockHeader::WordOf(pointer);
    if ((word & ThreadBlockCache::kCachedMark) != 0)
        return false;
    return t_ThreadBlockCaches->TryKeep(*cache, pointer, word);
}

inline bool TryFree(void* pointer, MemoryLabel label)
{
    LabelFastRoute route = GetLabelFastRoute(label);
    if (route == kLabelRouteThreadStack)
    {
        // Scoped temporaries are freed in reverse: the pointer is the top.
        StackAllocator* stack = t_ThreadTempStack;
        if (stack == nullptr)
            return false;
        if (__builtin_expect(pointer == stack->GetTop(), 1))
            stack->ReleaseTop(pointer);
        else if (stack->IsInsideBlock(pointer))
            stack->ReleaseEntry(pointer);
        else
            return false;
        return true;
    }
    if (route >= kLabelRouteBlockCache)
        return TryFreeToBlockCache(pointer, route);
    return false;
}
}
