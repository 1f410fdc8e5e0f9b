/*
 * Manages per-thread block caches: a thread has one set, with a cache for each slot, and a slot
 * belongs to one allocator at a time. ClaimSlot gives the allocator a serial, and FindOrCreate
 * stamps it on the calling thread's cache. A cache whose serial no longer matches its slot holds
 * blocks of a destroyed allocator, which are freed directly instead of going to the slot's new
 * owner. Sets are linked in a registry for the statistics until their thread exits.
 */
#include "Runtime/CoreServices/Memory/ThreadBlockCache.h"

#include <pthread.h>

#include "Runtime/CoreServices/Memory/AllocatorSpinLock.h"
#include "Runtime/CoreServices/Memory/BlockCacheStocking.h"
#include "Runtime/CoreServices/Memory/BlockChunk.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"

constinit thread_local ThreadBlockCacheSet* t_ThreadBlockCaches __attribute__((tls_model("initial-exec"))) = nullptr;
// Shared by all threads; a null owner marks a slot that ClaimSlot may hand out.
ThreadBlockCacheSlot g_ThreadBlockCacheSlots[ThreadBlockCacheSet::kSlots];

namespace
{
// Guards the list of every thread's cache set and the slot owners. Statistics hold it while
// they sum, exits and flushes while they fold a cache in, so a reader never counts a cache's
// changes twice or not at all. Nothing under it comes back into a labelled allocator.
AllocatorSpinLock gRegistryLock;
ThreadBlockCacheSet* gRegisteredSets = nullptr;
// Starts at 1 because serial 0 means no owner, both in a cache and in a released slot.
std::atomic<uint64_t> gNextSerial{1};
// Set once the thread's caches are torn down, so that FindOrCreate does not build a new set during
// the rest of the thread's exit.
constinit thread_local bool t_ThreadBlockCachesRetired = false;

// The caller holds gRegistryLock, here and in UnlinkSet.
void LinkSet(ThreadBlockCacheSet* set)
{
    set->next = gRegisteredSets;
    if (gRegisteredSets != nullptr)
        gRegisteredSets->previous = set;
    gRegisteredSets = set;
}

void UnlinkSet(ThreadBlockCacheSet* set)
{
    // A set without a predecessor is the head of the list, so the head itself has to move on.
    if (set->previous != nullptr)
        set->previous->next = set->next;
    else
        gRegisteredSets = set->next;
    if (set->next != nullptr)
        set->next->previous = set->previous;
}

// Blocks of an allocator that no longer exists: plain C library blocks, or blocks of chunks,
// now. Its statistics are gone with it.
void FreeOrphanedBlocks(ThreadBlockCache& cache, ThreadBlockCacheSet& set)
{
    set.ReleaseAll(cache, [](void* block) {
        BlockChunk::ReleaseMemoryOf(block, 0, [](void* raw) { LowLevelAllocator::Free(raw); });
    });
}

// Under the registry lock, on the cache's own thread.
void FlushLocked(int slot, ThreadBlockCacheSet& set)
{
    ThreadBlockCache& cache = set.caches[slot];
    uint64_t serial = cache.ownerSerial.load(std::memory_order_relaxed);
    if (serial == 0)
        return;
    ThreadBlockCacheOwner* owner = g_ThreadBlockCacheSlots[slot].owner.load(std::memory_order_relaxed);
    // The owner alone is not enough, because the slot may have been claimed again. A cache filled
    // under serial 3 in a slot now held under serial 5 must not give its blocks to the new
    // allocator.
    if (owner != nullptr && g_ThreadBlockCacheSlots[slot].serial.load(std::memory_order_relaxed) == serial)
        owner->FlushThreadCache(cache, set);
    else
        FreeOrphanedBlocks(cache, set);
}

// The destructor of the thread-exit key; it runs on the exiting thread with that thread's set as
// the value.
void FlushOnThreadExit(void* value)
{
    ThreadBlockCacheSet* set = static_cast<ThreadBlockCacheSet*>(value);
    {
        AllocatorSpinLock::AutoLock lock(gRegistryLock);
        for (int slot = 0; slot < ThreadBlockCacheSet::kSlots; ++slot)
            FlushLocked(slot, *set);
        // Must come before the set's memory is freed, or SumOverThreads would follow a dangling
        // link. It shares one lock hold with the flushes, so a reader sees the set either before
        // or after all of them.
        UnlinkSet(set);
    }
    // Frees later in the thread's exit (other keys' destructors) take the allocators' own path.
    t_ThreadBlockCaches = nullptr;
    t_ThreadBlockCachesRetired = true;
    // The set was built by placement new in low-level memory, so it is destroyed and freed in two
    // steps.
    set->~ThreadBlockCacheSet();
    LowLevelAllocator::Free(set);
}

pthread_key_t ThreadExitKey()
{
    // Initialisation of a local static runs once even when several threads arrive together, so the
    // process gets a single key.
    static const pthread_key_t key = [] {
        pthread_key_t created;
        pthread_key_create(&created, &FlushOnThreadExit);
        return created;
    }();
    return key;
}

ThreadBlockCacheSet* CreateCallingThreadSet()
{
    void* memory = LowLevelAllocator::Malloc(sizeof(ThreadBlockCacheSet));
    if (memory == nullptr)
        return nullptr;
    ThreadBlockCacheSet* set = new (memory) ThreadBlockCacheSet();
    // Done before the set is linked or published: a failure can be undone without touching the
    // registry, and no set comes into use without its exit cleanup.
    if (pthread_setspecific(ThreadExitKey(), set) != 0)
    {
        set->~ThreadBlockCacheSet();
        LowLevelAllocator::Free(set);
        return nullptr;
    }
    {
        AllocatorSpinLock::AutoLock lock(gRegistryLock);
        LinkSet(set);
    }
    t_ThreadBlockCaches = set;
    return set;
}
}

// Returns -1 and leaves the serial untouched when all slots are taken.
int ThreadBlockCaches::ClaimSlot(ThreadBlockCacheOwner* owner, const AllocationOwnershipMap* ownership,
                                 uint64_t& serial)
{
    AllocatorSpinLock::AutoLock lock(gRegistryLock);
    for (int slot = 0; slot < ThreadBlockCacheSet::kSlots; ++slot)
    {
        ThreadBlockCacheSlot& candidate = g_ThreadBlockCacheSlots[slot];
        if (candidate.owner.load(std::memory_order_relaxed) != nullptr)
            continue;
        // A new number for each claim, so caches that other threads still hold from the slot's
        // previous owner do not match this one.
        serial = gNextSerial.fetch_add(1, std::memory_order_relaxed);
        candidate.ownership.store(ownership, std::memory_order_relaxed);
        candidate.owner.store(owner, std::memory_order_relaxed);
        candidate.serial.store(serial, std::memory_order_relaxed);
        return slot;
    }
    return -1;
}

void ThreadBlockCaches::ReleaseSlot(int slot)
{
    AllocatorSpinLock::AutoLock lock(gRegistryLock);
    // The flush must come before the slot is cleared, because FlushLocked compares against the
    // slot's owner and serial. Only the calling thread's cache is emptied; those of other threads
    // keep the old serial, and their blocks are freed when the thread next uses the slot with a
    // new owner or exits.
    if (ThreadBlockCacheSet* set = t_ThreadBlockCaches)
        FlushLocked(slot, *set);
    ThreadBlockCacheSlot& released = g_ThreadBlockCacheSlots[slot];
    released.serial.store(0, std::memory_order_relaxed);
    released.owner.store(nullptr, std::memory_order_relaxed);
    released.ownership.store(nullptr, std::memory_order_relaxed);
}

// Null means that this thread can have no cache, either because its caches are already torn down
// or because a set could not be made.
ThreadBlockCache* ThreadBlockCaches::FindOrCreate(int slot, uint64_t serial)
{
    if (ThreadBlockCache* cache = Find(slot, serial))
        return cache;
    ThreadBlockCacheSet* set = t_ThreadBlockCaches;
    if (set == nullptr)
    {
        // CreateCallingThreadSet takes the registry lock itself, so it is called before this
        // function takes it.
        if (t_ThreadBlockCachesRetired || (set = CreateCallingThreadSet()) == nullptr)
            return nullptr;
    }
    ThreadBlockCache& cache = set->caches[slot];
    AllocatorSpinLock::AutoLock lock(gRegistryLock);
    // The old blocks have to leave before the new serial is stamped; afterwards a flush would pass
    // them to the new owner as its own.
    FreeOrphanedBlocks(cache, *set);  // a destroyed allocator's, if any
    cache.ownership = g_ThreadBlockCacheSlots[slot].ownership.load(std::memory_order_relaxed);
    cache.ownerSerial.store(serial, std::memory_order_relaxed);
    return &cache;
}

void* ThreadBlockCaches::StockAndTakeOnMiss(int slot, ThreadBlockCache& cache, size_t size)
{
    if (!BlockCacheStocking::IsOnForCallingThread())
        return nullptr;
    // Neither the lock nor the serial is checked here, so the caller must pass a slot whose
    // allocator is alive and the calling thread's cache for it.
    ThreadBlockCacheOwner* owner = g_ThreadBlockCacheSlots[slot].owner.load(std::memory_order_relaxed);
    return owner != nullptr ? owner->StockAndTake(cache, size) : nullptr;
}

void ThreadBlockCaches::FlushCallingThread(int slot)
{
    AllocatorSpinLock::AutoLock lock(gRegistryLock);
    if (ThreadBlockCacheSet* set = t_ThreadBlockCaches)
        FlushLocked(slot, *set);
}

ThreadBlockCaches::Totals ThreadBlockCaches::SumOverThreads(int slot, uint64_t serial)
{
    Totals totals;
    AllocatorSpinLock::AutoLock lock(gRegistryLock);
    for (ThreadBlockCacheSet* set = gRegisteredSets; set != nullptr; set = set->next)
    {
        const ThreadBlockCache& cache = set->caches[slot];
        // Caches stamped by an earlier owner of the slot, or by none, say nothing about this
        // allocator and are left out.
        if (cache.ownerSerial.load(std::memory_order_relaxed) != serial)
            continue;
        totals.allocationCountDelta += cache.AllocationCountDelta();
        totals.usedBytesDelta += cache.usedBytesDelta.load(std::memory_order_relaxed);
        // Cached blocks count with their overhead: four blocks of one class add four times the sum
        // of its capacity and kBlockOverhead.
        for (int sizeClass = 0; sizeClass < CachedBlockClass::kCount; ++sizeClass)
            totals.cachedReservedBytes +=
                cache.lists[sizeClass].count.load(std::memory_order_relaxed) *
                (CachedBlockClass::Capacity(sizeClass) + CachedBlockClass::kBlockOverhead);
    }
    return totals;
}
