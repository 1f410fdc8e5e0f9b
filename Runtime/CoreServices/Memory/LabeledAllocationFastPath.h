#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/LabelFastRoutes.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/CoreServices/Memory/TLSAllocator.h"
#include "Runtime/CoreServices/Memory/ThreadBlockCache.h"

// The common requests, served without the memory manager where it would send them anyway:
// default-aligned TempAlloc on a thread with room on its stack (inline at the call site),
// and small default-aligned blocks of a heap allocator from and back to the calling
// thread's block cache (one call). Each answers null (or false) when the request needs the
// manager: another route, a larger alignment, size 0, no stack or cache, no room, a block
// the allocator does not own; the manager then does exactly what it did before.
namespace LabeledAllocationFastPath
{
constexpr size_t kLargestInlineAlignment = 16;

// Size 0 (served as 1 by the manager) and oversized requests fail this one test.
inline bool IsInlineSize(size_t size, size_t largest)
{
    return size - 1 < largest;
}

// The caller has checked the route and the alignment.
inline void* TryAllocateOnThreadStack(size_t size)
{
    if (!IsInlineSize(size, StackAllocator::kLargestEntry))
        return nullptr;
    StackAllocator* stack = t_ThreadTempStack;
    return stack != nullptr ? stack->TryAllocateDefaultAligned(size) : nullptr;
}

// The calling thread's cache for a block-cache route, and the set it is in; null when the
// thread has none for the route's allocator yet.
inline ThreadBlockCache* CallingThreadCacheOfRoute(LabelFastRoute route, ThreadBlockCacheSet*& set)
{
    set = t_ThreadBlockCaches;
    if (set == nullptr)
        return nullptr;
    int slot = route - kLabelRouteBlockCache;
    ThreadBlockCache& cache = set->caches[slot];
    bool filledForOwner = cache.ownerSerial.load(std::memory_order_relaxed) ==
                          g_ThreadBlockCacheSlots[slot].serial.load(std::memory_order_relaxed);
    return filledForOwner ? &cache : nullptr;
}

// The caller has checked the alignment and that the route is a block cache's. A miss on a
// thread that stocks its caches refills the cache from the route's allocator at once: a loading
// thread misses every few dozen objects, and the memory manager's layers would only lead there.
inline void* TryTakeFromBlockCache(size_t size, LabelFastRoute route)
{
    if (!IsInlineSize(size, CachedBlockClass::kLargestSize))
        return nullptr;
    ThreadBlockCacheSet* set;
    ThreadBlockCache* cache = CallingThreadCacheOfRoute(route, set);
    if (cache == nullptr)
        return nullptr;
    if (void* block = set->TryTake(*cache, size))
        return block;
    return ThreadBlockCaches::StockAndTakeOnMiss(route - kLabelRouteBlockCache, *cache, size);
}

// With kWalk false only the cache's memo of the last leaf answers the ownership test, so the
// common case makes no call; a miss there is retried with kWalk true.
template <bool kWalk>
inline bool TryKeepInBlockCache(void* pointer, LabelFastRoute route)
{
    ThreadBlockCacheSet* set;
    ThreadBlockCache* cache = CallingThreadCacheOfRoute(route, set);
    if (cache == nullptr)
        return false;
    // Only a block the label's allocator owns may have its header read; a block freed under
    // the wrong label, or twice, is left to the manager.
    const AllocationOwnershipMap* ownership = cache->ownership;
    AllocationOwnershipMap::Lookup lookup = kWalk ? ownership->LookUpWithoutLock(pointer, cache->ownershipMemo)
                                                  : ownership->LookUpInMemo(pointer, cache->ownershipMemo);
    if (lookup != AllocationOwnershipMap::Lookup::kPresent)
        return false;
    uint64_t word = AlignedBlockHeader::WordOf(pointer);
    if ((word & ThreadBlockCache::kCachedMark) != 0)
        return false;
    return set->TryKeep(*cache, pointer, word);
}

// The caller has checked the route.
inline bool TryFreeOnThreadStack(void* pointer)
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
}
