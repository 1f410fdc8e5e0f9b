#include "Runtime/CoreServices/Memory/OrvexDefaultAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AlignedBlockHeader.h"
#include "Runtime/CoreServices/Memory/BlockCacheStocking.h"
#include "Runtime/CoreServices/Memory/BlockChunk.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"
#include "Runtime/CoreServices/Memory/MappedLargeBlock.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"

namespace
{
// The mapped bytes every allocator keeps for reuse together: the bound holds for the process,
// however many allocators serve large blocks.
std::atomic<size_t> s_RetainedMappedBytesOfAllAllocators{0};

bool ReserveRetainedBytes(size_t bytes, size_t most)
{
    size_t kept = s_RetainedMappedBytesOfAllAllocators.load(std::memory_order_relaxed);
    do
    {
        if (kept + bytes > most)
            return false;
    } while (!s_RetainedMappedBytesOfAllAllocators.compare_exchange_weak(kept, kept + bytes));
    return true;
}

void ReturnRetainedBytes(size_t bytes)
{
    s_RetainedMappedBytesOfAllAllocators.fetch_sub(bytes);
}
}  // namespace

template <class LowLevel>
OrvexDefaultAllocator<LowLevel>::OrvexDefaultAllocator(const char* name) : BaseAllocator(name)
{
    m_CacheSlot = ThreadBlockCaches::ClaimSlot(this, &m_Ownership, m_CacheSerial);
}

template <class LowLevel>
OrvexDefaultAllocator<LowLevel>::~OrvexDefaultAllocator()
{
    if (m_CacheSlot >= 0)
        ThreadBlockCaches::ReleaseSlot(m_CacheSlot);
    ReleaseRetainedMappings();
}

template <class LowLevel>
ThreadBlockCache* OrvexDefaultAllocator<LowLevel>::CallingThreadCache()
{
    if (m_CacheSlot < 0 || !m_ThreadCachesEnabled.load(std::memory_order_relaxed))
        return nullptr;
    return ThreadBlockCaches::FindOrCreate(m_CacheSlot, m_CacheSerial);
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::FoldThreadStatistics(ThreadBlockCache* cache)
{
    if (cache == nullptr)
        return;
    int64_t countDelta = cache->AllocationCountDelta();
    int64_t usedDelta = cache->usedBytesDelta.load(std::memory_order_relaxed);
    if (countDelta == 0 && usedDelta == 0)
        return;
    cache->MarkFolded();
    m_AllocationCount += static_cast<int>(countDelta);
    m_UsedBytes += static_cast<size_t>(usedDelta);
    m_OverheadBytes += static_cast<size_t>(countDelta * static_cast<int64_t>(kBlockOverhead));
    m_ReservedBytes += static_cast<size_t>(usedDelta + countDelta * static_cast<int64_t>(kBlockOverhead));
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::RecordBlock(void* pointer, size_t size, size_t overhead, ThreadBlockCache* cache)
{
    bool beyondRoots = false;
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        FoldThreadStatistics(cache);
        size_t tableBytesBefore = m_Ownership.GetTableBytes();
        AllocationOwnershipMap::RecordResult result = m_Ownership.Record(pointer);
        m_OverheadBytes += m_Ownership.GetTableBytes() - tableBytesBefore;
        if (result == AllocationOwnershipMap::RecordResult::kOutOfMemory)
            return false;
        RecordLiveBlock(size, overhead);
        beyondRoots = result == AllocationOwnershipMap::RecordResult::kRecordedBeyondRoots && !m_ReportedRegionBeyondRoots;
        m_ReportedRegionBeyondRoots |= beyondRoots;
    }
    if (beyondRoots)
        ReportRegionBeyondRoots();
    return true;
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::ReportRegionBeyondRoots()
{
#if !ORVEX_ADDRESS_SANITIZER && !ORVEX_THREAD_SANITIZER
    // The sanitizers' heaps spread their size classes over many 4 GB regions by design;
    // only a normal heap doing so is worth the error. Reported once: the block is kept in a
    // spill list, nothing is lost.
    PostLogEntry("Using memoryadresses from more that 16GB of memory", 0, "", __LINE__, kLogModeError);
#endif
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::ReleaseBlock(void* pointer, ThreadBlockCache* cache)
{
    // A thread that frees more carved blocks of a class than its cache keeps (one freeing what
    // a stocking thread made) gives half the class's cached blocks back with this one: the lock
    // and the walks down the ownership tables are paid once for the run, not per block. Only
    // carved blocks: a thread that frees its own blocks in bursts keeps its cache full for its
    // next burst, as it always did.
    constexpr size_t kMostSpares = 32;
    void* spares[kMostSpares];
    size_t spareCount = 0;
    const size_t size = AlignedBlockHeader::SizeOf(pointer);
    const bool mapped = MappedLargeBlock::Serves(size);
    const size_t mappingBytes = mapped ? MappedLargeBlock::MappingBytesOf(pointer) : 0;
    // Only for a block the cache would have kept but for its class's bound; a thread over its
    // bound over all classes gives back just the block.
    if (cache != nullptr && size - 1 < CachedBlockClass::kLargestSize && BlockChunk::Of(pointer) != nullptr)
    {
        const int sizeClass = CachedBlockClass::Of(size);
        const size_t held = cache->lists[sizeClass].count.load(std::memory_order_relaxed);
        if (held >= CachedBlockClass::kClassTable.maxBlocks[sizeClass])
            spareCount = t_ThreadBlockCaches->TakeForRelease(*cache, sizeClass, spares, std::min(kMostSpares, held / 2));
    }
    bool removed = false;
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        FoldThreadStatistics(cache);
        size_t tableBytesBefore = m_Ownership.GetTableBytes();
        AllocationOwnershipMap::RemovalPath path;
        removed = m_Ownership.Remove(pointer, path);
        if (removed)
            RecordReleasedBlock(size, mapped ? mappingBytes - size : kBlockOverhead);
        for (size_t i = 0; i < spareCount; ++i)
            m_Ownership.Remove(spares[i], path);
        m_OverheadBytes -= tableBytesBefore - m_Ownership.GetTableBytes();
    }
    // No longer recorded, so no other thread can reach them: given back outside the lock.
    for (size_t i = 0; i < spareCount; ++i)
        ReleaseBlockMemory(spares[i]);
    if (removed && mapped)
        ReleaseMappedBlock(pointer, mappingBytes);
    else if (removed)
        ReleaseBlockMemory(pointer);
    return removed;
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::ReleaseBlockMemory(void* pointer)
{
    int64_t keptChange = BlockChunk::ReleaseMemoryOf(pointer, kBlockOverhead, [](void* raw) { LowLevel::Free(raw); });
    if (keptChange != 0)
        m_ChunkKeptBytes.fetch_add(keptChange, std::memory_order_relaxed);
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::IsRecorded(const void* pointer) const
{
    AllocationOwnershipMap::Lookup lookup = m_Ownership.LookUpWithoutLock(pointer);
    if (__builtin_expect(lookup != AllocationOwnershipMap::Lookup::kUnsure, 1))
        return lookup == AllocationOwnershipMap::Lookup::kPresent;
    AllocatorSpinLock::AutoLock lock(m_Lock);
    return m_Ownership.Contains(pointer);
}

template <class LowLevel>
size_t OrvexDefaultAllocator<LowLevel>::RecordStockedRun(const void* first, size_t stride, size_t count, size_t size,
                                                          ThreadBlockCache& cache)
{
    bool beyondRoots = false;
    size_t recorded = 0;
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        FoldThreadStatistics(&cache);
        size_t tableBytesBefore = m_Ownership.GetTableBytes();
        recorded = m_Ownership.RecordRun(first, stride, count, beyondRoots);
        m_OverheadBytes += m_Ownership.GetTableBytes() - tableBytesBefore;
        if (recorded > 0)
            RecordAllocation(size, kBlockOverhead);
        beyondRoots = beyondRoots && !m_ReportedRegionBeyondRoots;
        m_ReportedRegionBeyondRoots |= beyondRoots;
    }
    if (beyondRoots)
        ReportRegionBeyondRoots();
    return recorded;
}

template <class LowLevel>
void* OrvexDefaultAllocator<LowLevel>::AllocateAndStock(size_t size, ThreadBlockCache& cache)
{
    // One served and up to this many kept, all carved from one C-library chunk: the C library,
    // the lock and the bookkeeping are paid once for all.
    constexpr size_t kStockedPerMiss = 63;
    ThreadBlockCacheSet& set = *t_ThreadBlockCaches;
    const int sizeClass = CachedBlockClass::Of(size);
    const size_t capacity = CachedBlockClass::Capacity(sizeClass);
    const size_t spares = set.RoomToStock(cache, sizeClass, kStockedPerMiss);
    if (spares == 0)
        return nullptr;
    void* memory = LowLevel::Malloc(BlockChunk::BytesFor(capacity, 1 + spares));
    if (memory == nullptr)
        return nullptr;
    BlockChunk::Carve(memory, capacity, 1 + spares, size, ThreadBlockCacheSet::CachedWordOfClass(sizeClass));
    char* const first = BlockChunk::FirstBlock(memory);
    const size_t stride = BlockChunk::StrideOf(capacity);
    size_t recorded = RecordStockedRun(first, stride, 1 + spares, size, cache);
    // Blocks the ownership map had no room for were never handed out; the chunk goes back
    // with its last block, here when none was recorded.
    for (size_t i = recorded; i < 1 + spares; ++i)
        ReleaseBlockMemory(first + i * stride);
    // The carved spares are linked already; the last one recorded ends the run.
    if (recorded > 1)
        set.StockLinked(cache, first + stride, first + (recorded - 1) * stride, recorded - 1, sizeClass);
    return recorded > 0 ? first : nullptr;
}

template <class LowLevel>
void* OrvexDefaultAllocator<LowLevel>::StockAndTake(ThreadBlockCache& cache, size_t size)
{
    if (!m_ThreadCachesEnabled.load(std::memory_order_relaxed))
        return nullptr;
    return AllocateAndStock(size, cache);
}

template <class LowLevel>
void* OrvexDefaultAllocator<LowLevel>::Allocate(size_t size, size_t alignment)
{
    bool cacheable = size - 1 < CachedBlockClass::kLargestSize;
    ThreadBlockCache* cache = CallingThreadCache();
    if (MappedLargeBlock::Serves(size))
        return AllocateMapped(size, alignment, cache);
    if (cacheable && cache != nullptr && alignment <= CachedBlockClass::kGranule)
    {
        if (void* pointer = t_ThreadBlockCaches->TryTake(*cache, size))
            return pointer;
        if (BlockCacheStocking::IsOnForCallingThread())
            if (void* pointer = AllocateAndStock(size, *cache))
                return pointer;
    }
    // Taken at its class's full size, so that the block can serve its whole class once cached.
    size_t capacity = cacheable ? CachedBlockClass::Capacity(CachedBlockClass::Of(size)) : size;
    void* raw = LowLevel::Malloc(AlignedBlockHeader::RawSizeFor(capacity, alignment));
    if (raw == nullptr)
        return nullptr;
    void* pointer = AlignedBlockHeader::Write(raw, AlignedBlockHeader::SkipFor(raw, alignment), size);
    if (!RecordBlock(pointer, size, kBlockOverhead, cache))
    {
        LowLevel::Free(raw);
        return nullptr;
    }
    return pointer;
}

template <class LowLevel>
void* OrvexDefaultAllocator<LowLevel>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (MappedLargeBlock::Serves(AlignedBlockHeader::SizeOf(pointer)) && MappedLargeBlock::Serves(size) &&
        alignment <= MappedLargeBlock::kDataAlignment)
        return ReallocateMapped(pointer, size);
    // A new block, then the copy, then the release: resizing the raw block in place would
    // have to unrecord the old address before the C library may hand it to another thread,
    // and a failure to record the moved block would then leave the caller with neither.
    void* resized = Allocate(size, alignment);
    if (resized == nullptr)
        return nullptr;
    memcpy(resized, pointer, std::min(AlignedBlockHeader::SizeOf(pointer), size));
    Deallocate(pointer);
    return resized;
}

template <class LowLevel>
void* OrvexDefaultAllocator<LowLevel>::AllocateMapped(size_t size, size_t alignment, ThreadBlockCache* cache)
{
    void* pointer = nullptr;
    if (alignment <= MappedLargeBlock::kDataAlignment)
    {
        // The smallest kept mapping that holds the block.
        AllocatorSpinLock::AutoLock lock(m_Lock);
        int best = -1;
        for (int i = 0; i < m_RetainedMappingCount; ++i)
        {
            const RetainedMapping& kept = m_RetainedMappings[i];
            if (MappedLargeBlock::CapacityOf(kept.pointer) >= size &&
                (best < 0 || kept.mappingBytes < m_RetainedMappings[best].mappingBytes))
                best = i;
        }
        if (best >= 0)
        {
            pointer = m_RetainedMappings[best].pointer;
            m_RetainedMappedBytes -= m_RetainedMappings[best].mappingBytes;
            ReturnRetainedBytes(m_RetainedMappings[best].mappingBytes);
            m_RetainedMappings[best] = m_RetainedMappings[--m_RetainedMappingCount];
        }
    }
    if (pointer != nullptr)
        MappedLargeBlock::Reuse(pointer, size);
    else
        pointer = MappedLargeBlock::Map(size, alignment);
    if (pointer == nullptr)
        return nullptr;
    const size_t mappingBytes = MappedLargeBlock::MappingBytesOf(pointer);
    if (!RecordBlock(pointer, size, mappingBytes - size, cache))
    {
        MappedLargeBlock::Unmap(pointer, mappingBytes);
        return nullptr;
    }
    return pointer;
}

template <class LowLevel>
void* OrvexDefaultAllocator<LowLevel>::ReallocateMapped(void* pointer, size_t size)
{
    const size_t oldSize = AlignedBlockHeader::SizeOf(pointer);
    const size_t oldBytes = MappedLargeBlock::MappingBytesOf(pointer);
    // Within its mapping (one kept for reuse may be larger than its block), or grown or shrunk
    // where it lies: the block stays at its address and keeps its record.
    bool resized = false;
    if (size >= oldSize && size <= MappedLargeBlock::CapacityOf(pointer))
    {
        MappedLargeBlock::SetSize(pointer, size);
        resized = true;
    }
    else
        resized = MappedLargeBlock::ResizeInPlace(pointer, size);
    if (resized)
    {
        const size_t newBytes = MappedLargeBlock::MappingBytesOf(pointer);
        AllocatorSpinLock::AutoLock lock(m_Lock);
        RecordReleasedBlock(oldSize, oldBytes - oldSize);
        RecordLiveBlock(size, newBytes - size);
        return pointer;
    }

    // Elsewhere: the records change before the pages move, while the old mapping still holds its
    // addresses, so that no other block can be recorded at the old address while it still is,
    // and the caller never holds a block without a record.
    void* moved = MappedLargeBlock::Map(size, MappedLargeBlock::kDataAlignment);
    if (moved == nullptr)
        return nullptr;
    const size_t newBytes = MappedLargeBlock::MappingBytesOf(moved);
    bool beyondRoots = false;
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        size_t tableBytesBefore = m_Ownership.GetTableBytes();
        AllocationOwnershipMap::RecordResult result = m_Ownership.Record(moved);
        if (result != AllocationOwnershipMap::RecordResult::kOutOfMemory)
        {
            m_Ownership.Remove(pointer);
            RecordReleasedBlock(oldSize, oldBytes - oldSize);
            RecordLiveBlock(size, newBytes - size);
        }
        m_OverheadBytes += m_Ownership.GetTableBytes() - tableBytesBefore;
        if (result == AllocationOwnershipMap::RecordResult::kOutOfMemory)
        {
            MappedLargeBlock::Unmap(moved, newBytes);
            return nullptr;
        }
        beyondRoots = result == AllocationOwnershipMap::RecordResult::kRecordedBeyondRoots && !m_ReportedRegionBeyondRoots;
        m_ReportedRegionBeyondRoots |= beyondRoots;
    }
    if (beyondRoots)
        ReportRegionBeyondRoots();
    if (MappedLargeBlock::MovePages(pointer, oldSize, oldBytes, moved))
        return moved;
    // Nothing moved: the old block stays the caller's, under its record again.
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        size_t tableBytesBefore = m_Ownership.GetTableBytes();
        m_Ownership.Remove(moved);
        m_Ownership.Record(pointer);
        m_OverheadBytes += m_Ownership.GetTableBytes() - tableBytesBefore;
        RecordReleasedBlock(size, newBytes - size);
        RecordLiveBlock(oldSize, oldBytes - oldSize);
    }
    MappedLargeBlock::Unmap(moved, newBytes);
    return nullptr;
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::ReleaseMappedBlock(void* pointer, size_t mappingBytes)
{
    // Made reclaimable before it is listed: once listed, another thread may reuse it.
    MappedLargeBlock::Retain(pointer);
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        if (m_RetainedMappingCount < kMostRetainedMappings && ReserveRetainedBytes(mappingBytes, kMostRetainedMappedBytes))
        {
            m_RetainedMappings[m_RetainedMappingCount++] = RetainedMapping{pointer, mappingBytes};
            m_RetainedMappedBytes += mappingBytes;
            return;
        }
    }
    MappedLargeBlock::Unmap(pointer, mappingBytes);
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::ReleaseRetainedMappings()
{
    RetainedMapping released[kMostRetainedMappings];
    int count = 0;
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        count = m_RetainedMappingCount;
        for (int i = 0; i < count; ++i)
        {
            released[i] = m_RetainedMappings[i];
            ReturnRetainedBytes(released[i].mappingBytes);
        }
        m_RetainedMappingCount = 0;
        m_RetainedMappedBytes = 0;
    }
    for (int i = 0; i < count; ++i)
        MappedLargeBlock::Unmap(released[i].pointer, released[i].mappingBytes);
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::PerformMaintenance(bool cleanup)
{
    if (cleanup)
        ReleaseRetainedMappings();
}

template <class LowLevel>
int OrvexDefaultAllocator<LowLevel>::GetRetainedMappingCount() const
{
    AllocatorSpinLock::AutoLock lock(m_Lock);
    return m_RetainedMappingCount;
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::Deallocate(void* pointer)
{
    DeallocateIfOwned(pointer);
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::DeallocateIfOwned(void* pointer)
{
    if (pointer == nullptr)
        return true;
    // A block this allocator never recorded is left alone: freeing its guessed raw start
    // would corrupt the heap. Only a recorded block's header is ours to read.
    if (!IsRecorded(pointer))
        return false;
    uint64_t word = AlignedBlockHeader::WordOf(pointer);
    if ((word & ThreadBlockCache::kCachedMark) != 0)
    {
        PostLogEntry("A memory block was freed twice; the second free was ignored.", 0, "", __LINE__,
                     kLogModeError);
        return true;
    }
    ThreadBlockCache* cache = CallingThreadCache();
    if (cache != nullptr && t_ThreadBlockCaches->TryKeep(*cache, pointer, word))
        return true;
    return ReleaseBlock(pointer, cache);
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::Owns(const void* pointer) const
{
    return IsRecorded(pointer) && (AlignedBlockHeader::WordOf(pointer) & ThreadBlockCache::kCachedMark) == 0;
}

template <class LowLevel>
size_t OrvexDefaultAllocator<LowLevel>::GetAllocationSize(const void* pointer) const
{
    return AlignedBlockHeader::SizeOf(pointer);
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::FlushThreadCache(ThreadBlockCache& cache, ThreadBlockCacheSet& set)
{
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        FoldThreadStatistics(&cache);
        size_t tableBytesBefore = m_Ownership.GetTableBytes();
        AllocationOwnershipMap::RemovalPath path;
        for (const ThreadBlockCache::ClassList& list : cache.lists)
            for (void* block = list.head; block != nullptr; block = ThreadBlockCacheSet::NextOf(block))
                m_Ownership.Remove(block, path);
        m_OverheadBytes -= tableBytesBefore - m_Ownership.GetTableBytes();
    }
    // No longer recorded, so no other thread can reach them: given back outside the lock.
    set.ReleaseAll(cache, [this](void* block) { ReleaseBlockMemory(block); });
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::FlushCallingThreadCache()
{
    if (m_CacheSlot >= 0)
        ThreadBlockCaches::FlushCallingThread(m_CacheSlot);
}

template <class LowLevel>
void OrvexDefaultAllocator<LowLevel>::SetThreadCachesEnabled(bool enabled)
{
    m_ThreadCachesEnabled.store(enabled, std::memory_order_relaxed);
}

template <class LowLevel>
ThreadBlockCaches::Totals OrvexDefaultAllocator<LowLevel>::ThreadTotals() const
{
    return m_CacheSlot >= 0 ? ThreadBlockCaches::SumOverThreads(m_CacheSlot, m_CacheSerial) : ThreadBlockCaches::Totals{};
}

template <class LowLevel>
int OrvexDefaultAllocator<LowLevel>::GetAllocationCount() const
{
    return m_AllocationCount + static_cast<int>(ThreadTotals().allocationCountDelta);
}

template <class LowLevel>
size_t OrvexDefaultAllocator<LowLevel>::GetUsedBytes() const
{
    return m_UsedBytes + static_cast<size_t>(ThreadTotals().usedBytesDelta);
}

template <class LowLevel>
size_t OrvexDefaultAllocator<LowLevel>::GetOverheadBytes() const
{
    int64_t countDelta = ThreadTotals().allocationCountDelta;
    return m_OverheadBytes + static_cast<size_t>(countDelta * static_cast<int64_t>(kBlockOverhead));
}

template <class LowLevel>
size_t OrvexDefaultAllocator<LowLevel>::GetReservedBytes() const
{
    ThreadBlockCaches::Totals totals = ThreadTotals();
    size_t count = static_cast<size_t>(m_AllocationCount + totals.allocationCountDelta);
    size_t used = m_UsedBytes + static_cast<size_t>(totals.usedBytesDelta);
    int64_t chunkKept = m_ChunkKeptBytes.load(std::memory_order_relaxed);
    return used + count * kBlockOverhead + m_MappedBeyondBlockOverhead + totals.cachedReservedBytes +
           m_RetainedMappedBytes + static_cast<size_t>(std::max<int64_t>(chunkKept, 0));
}

template <class LowLevel>
size_t OrvexDefaultAllocator<LowLevel>::GetPeakUsedBytes() const
{
    return std::max<size_t>(m_PeakUsedBytes, GetUsedBytes());
}

template class OrvexDefaultAllocator<LowLevelAllocator>;
