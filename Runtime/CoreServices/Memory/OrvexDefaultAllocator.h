#pragma once

#include <atomic>

#include "Runtime/CoreServices/Memory/AllocationOwnershipMap.h"
#include "Runtime/CoreServices/Memory/AllocatorSpinLock.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/ThreadBlockCache.h"

// The general allocator behind nearly every label: C library blocks with a size header, and
// an ownership map so that a block freed under the wrong label still finds its owner.
//
// Freed blocks of up to 4 KB wait in a cache of the freeing thread (ThreadBlockCache.h) and
// serve that thread's next requests of their size class without the lock. They stay
// recorded in the ownership map, so the ownership test of a free is the map's lock-free
// lookup, and only then is the block's own header read: a block marked cached there was
// freed twice. Blocks with a larger alignment skip the caches.
//
// A thread that stocks its caches (BlockCacheStocking.h) carves a miss's blocks from one
// chunk (BlockChunk.h). Each stays a block of its own to every caller and is recorded in the
// map as any other; only its memory goes back with the chunk's last block. So a chunk with one
// block still live holds all of its bytes: memory that a free used to return at once stays
// held until the chunk's other blocks are freed too.
//
// A thread that frees a carved block of a class its cache holds all it may of gives back half
// of that class's cached blocks with it, under the one lock.
//
// Blocks of 32 MB and more get a mapping of their own (MappedLargeBlock.h): on huge pages,
// resized by moving pages instead of bytes. A freed one is kept for the next large request
// (at most kMostRetainedMappings of them per allocator, and kMostRetainedMappedBytes together
// over every allocator of the process), as the C library's heap keeps freed memory
// (SystemHeapSettings.h), whichever thread frees it.
//
// Statistics: the lock-protected figures of the base class, plus each thread's not yet
// folded changes, summed on reading. Count, used and overhead bytes are exact when no
// allocation is in flight. Reserved bytes count live blocks as size + 23 (a mapped block as
// its whole mapping), cached blocks as their class size + 23, kept mappings whole, and blocks
// given back to a chunk that stays the same. The peak is taken whenever the lock is held: it
// can miss a high reached only through cache hits by at most what the threads' caches held.
template <class LowLevel>
class OrvexDefaultAllocator final : public BaseAllocator, private ThreadBlockCacheOwner
{
public:
    explicit OrvexDefaultAllocator(const char* name);
    ~OrvexDefaultAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t GetAllocationSize(const void* pointer) const override;

    int GetAllocationCount() const override;
    size_t GetUsedBytes() const override;
    size_t GetReservedBytes() const override;
    size_t GetPeakUsedBytes() const override;
    size_t GetOverheadBytes() const override;

    // The slot of this allocator's per-thread caches, or -1 when it has none.
    int GetThreadCacheSlot() const { return m_CacheSlot; }
    // Returns the calling thread's cached blocks to the C library.
    void FlushCallingThreadCache();
    // While disabled, frees and allocations bypass the caches (after shutdown).
    void SetThreadCachesEnabled(bool enabled);

    // Bytes of the C-library block beyond the requested size that the statistics charge.
    static constexpr size_t kBlockOverhead = 23;
    static constexpr int kMostRetainedMappings = 4;
    static constexpr size_t kMostRetainedMappedBytes = size_t(512) << 20;

    // Gives back the kept mappings at shutdown.
    void PerformMaintenance(bool cleanup) override;
    // For tests: the mappings kept for reuse.
    int GetRetainedMappingCount() const;

private:
    struct RetainedMapping
    {
        void* pointer;
        size_t mappingBytes;
    };

    // Both under the lock. Record answers false when the map could not grow.
    bool RecordBlock(void* pointer, size_t size, size_t overhead, ThreadBlockCache* cache);
    void* AllocateMapped(size_t size, size_t alignment, ThreadBlockCache* cache);
    void* ReallocateMapped(void* pointer, size_t size);
    // A freed mapped block: kept for reuse when there is room, else unmapped.
    void ReleaseMappedBlock(void* pointer, size_t mappingBytes);
    void ReleaseRetainedMappings();
    // Under the lock: the base class's figures, and what a mapped block's overhead adds to
    // the 23 bytes charged for every block.
    void RecordLiveBlock(size_t size, size_t overhead)
    {
        RecordAllocation(size, overhead);
        m_MappedBeyondBlockOverhead += overhead - kBlockOverhead;
    }
    void RecordReleasedBlock(size_t size, size_t overhead)
    {
        RecordDeallocation(size, overhead);
        m_MappedBeyondBlockOverhead -= overhead - kBlockOverhead;
    }
    // A cache miss while the thread stocks its cache: the block for `size` and spare blocks of
    // its class, carved from one C-library chunk and recorded under one lock; the spares go to
    // the cache. Null when the cache has no room for spares or the chunk could not be had.
    void* AllocateAndStock(size_t size, ThreadBlockCache& cache);
    // Under one lock: records the first of `count` carved blocks `stride` apart as an allocation
    // of `size` and the rest as held blocks; answers how many (from the first) were recorded.
    size_t RecordStockedRun(const void* first, size_t stride, size_t count, size_t size, ThreadBlockCache& cache);
    // Unrecords a live block, with spare blocks of its class from the calling thread's cache
    // when it has them, and gives their memory back; false when the block was not recorded.
    bool ReleaseBlock(void* pointer, ThreadBlockCache* cache);
    // Outside the lock, for a block no longer recorded.
    void ReleaseBlockMemory(void* pointer);
    void FoldThreadStatistics(ThreadBlockCache* cache);
    void ReportRegionBeyondRoots();
    bool IsRecorded(const void* pointer) const;
    ThreadBlockCache* CallingThreadCache();
    void FlushThreadCache(ThreadBlockCache& cache, ThreadBlockCacheSet& set) override;
    void* StockAndTake(ThreadBlockCache& cache, size_t size) override;
    ThreadBlockCaches::Totals ThreadTotals() const;

    mutable AllocatorSpinLock m_Lock;
    AllocationOwnershipMap m_Ownership;
    bool m_ReportedRegionBeyondRoots = false;
    int m_CacheSlot = -1;
    uint64_t m_CacheSerial = 0;
    std::atomic<bool> m_ThreadCachesEnabled{true};
    RetainedMapping m_RetainedMappings[kMostRetainedMappings] = {};
    int m_RetainedMappingCount = 0;
    AllocatorStatistic<size_t> m_RetainedMappedBytes;
    AllocatorStatistic<size_t> m_MappedBeyondBlockOverhead;
    // What chunks hold for their blocks already given back, until the chunk goes (capacity +
    // the block overhead each); changed outside the lock, so briefly below 0 at times.
    std::atomic<int64_t> m_ChunkKeptBytes{0};
};
