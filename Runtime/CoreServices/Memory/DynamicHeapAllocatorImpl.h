#pragma once

// Member definitions of DynamicHeapAllocator, for the instantiation over the C library and
// for tests that instantiate it over a fake low-level heap.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AlignedBlockHeader.h"
#include "Runtime/CoreServices/Memory/DynamicHeapAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryConsole.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"

template <class LowLevel>
DynamicHeapAllocator<LowLevel>::DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool useLocking,
                                                     const char* name)
    : BaseAllocator(name), m_SplitSize(splitSize), m_UseLocking(useLocking), m_PoolSize(poolSize)
{
    m_SmallPools = {&m_SmallPools, &m_SmallPools, nullptr, nullptr, 0, 0};
    m_LargePools = {&m_LargePools, &m_LargePools, nullptr, nullptr, 0, 0};
}

template <class LowLevel>
DynamicHeapAllocator<LowLevel>::~DynamicHeapAllocator()
{
    // Large allocations still live are left to the process.
    for (PoolRecord* list : {&m_SmallPools, &m_LargePools})
        while (list->next != list)
        {
            PoolRecord* pool = list->next;
            Unlink(pool);
            LowLevel::Free(pool->memory);
            LowLevel::Free(pool);
        }
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::LinkFront(PoolRecord& list, PoolRecord* pool)
{
    pool->previous = &list;
    pool->next = list.next;
    list.next->previous = pool;
    list.next = pool;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Unlink(PoolRecord* pool)
{
    pool->previous->next = pool->next;
    pool->next->previous = pool->previous;
}

template <class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::RoundedRequestSize(size_t size, size_t alignment)
{
    if (size > SIZE_MAX - (alignment - 1))
        return 0;
    size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    if (rounded <= 32)
        return rounded;
    int highestBit = 63 - __builtin_clzll(rounded);
    size_t round = (size_t(1) << (highestBit - 5)) - 1;
    if (round > ~rounded)
        return 0;
    return (rounded + round) & ~round;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Allocate(size_t size, size_t alignment)
{
    void* pointer = nullptr;
    bool overflow = false;
    {
        ScopedLock lock(m_Mutex, m_UseLocking);
        overflow = RoundedRequestSize(size, alignment) == 0 && size != 0;
        if (!overflow)
            pointer = AllocateLocked(size, alignment);
    }
    if (overflow)
        PostLogEntry("Size overflow in allocator.", 0, "", __LINE__, kLogModeLimitError);
    return pointer;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateLocked(size_t size, size_t alignment)
{
    size_t roundedSize = std::max<size_t>(RoundedRequestSize(size, alignment), 1);
    PoolRecord& list = roundedSize < m_SplitSize ? m_SmallPools : m_LargePools;
    void* pointer = nullptr;
    if (roundedSize < m_PoolSize && list.next != &list)
        pointer = AllocateFromPool(list.next, roundedSize, alignment);
    if (pointer == nullptr && roundedSize < m_PoolSize / 4)
        pointer = AllocateFromPools(list, size, roundedSize, alignment);
    if (pointer == nullptr)
        pointer = AllocateLarge(size, alignment);
    if (pointer == nullptr)
        return nullptr;
    m_AllocationCount += 1;
    m_PeakUsedBytes = std::max(m_PeakUsedBytes, m_UsedBytes);
    return pointer;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateFromPool(PoolRecord* pool, size_t roundedSize, size_t alignment)
{
    void* pointer = TlsfPool::AllocateAligned(pool->tlsf, alignment, roundedSize);
    if (pointer == nullptr)
        return nullptr;
    m_UsedBytes += TlsfPool::BlockSize(pointer);
    pool->liveCount += 1;
    return pointer;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateFromPools(PoolRecord& list, size_t size, size_t roundedSize,
                                                        size_t alignment)
{
    for (PoolRecord* pool = list.previous; pool != &list; pool = pool->previous)
        if (void* pointer = AllocateFromPool(pool, roundedSize, alignment))
        {
            Unlink(pool);
            LinkFront(list, pool);
            return pointer;
        }
    if (m_PoolSize <= 2 * roundedSize)
        return nullptr;
    PoolRecord* pool = CreatePool(list, roundedSize);
    return pool ? AllocateFromPool(pool, roundedSize, alignment) : nullptr;
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::PoolRecord* DynamicHeapAllocator<LowLevel>::CreatePool(
    PoolRecord& list, size_t requestSize)
{
    size_t bytes = m_PoolSize;
    char* memory = static_cast<char*>(LowLevel::Malloc(bytes));
    while (memory == nullptr && bytes / 2 > 2 * requestSize)
    {
        bytes /= 2;
        memory = static_cast<char*>(LowLevel::Malloc(bytes));
    }
    if (memory == nullptr)
        return nullptr;
    TlsfPool::Handle tlsf = TlsfPool::Create(memory, bytes);
    PoolRecord* pool = tlsf ? static_cast<PoolRecord*>(LowLevel::Malloc(sizeof(PoolRecord))) : nullptr;
    if (pool == nullptr)
    {
        LowLevel::Free(memory);
        return nullptr;
    }
    *pool = {nullptr, nullptr, tlsf, memory, static_cast<uint32_t>(bytes), 0};
    m_ReservedBytes += bytes;
    LinkFront(list, pool);
    return pool;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateLarge(size_t size, size_t alignment)
{
    size_t totalBytes = AlignedBlockHeader::RawSizeFor(size, alignment);
    void* raw = nullptr;
    for (int attempt = 1; attempt <= 5; ++attempt)
    {
        raw = LowLevel::Malloc(totalBytes);
        if (raw != nullptr)
            break;
        if (attempt == 5)
        {
            PrintMemoryConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation %llu!\n",
                               static_cast<unsigned long long>(size));
            return nullptr;
        }
        PrintMemoryConsole("DynamicHeapAllocator allocation probe %d failed - Could not get memory for large allocation %llu.\n",
                           attempt, static_cast<unsigned long long>(size));
        // The system may release memory in a moment (other threads freeing, caches purged).
        long nanoseconds = attempt * 50000000L;
        timespec pause = {nanoseconds / 1000000000L, nanoseconds % 1000000000L};
        nanosleep(&pause, nullptr);
    }
    LargeAllocation* record = static_cast<LargeAllocation*>(LowLevel::Malloc(sizeof(LargeAllocation)));
    if (record == nullptr)
    {
        LowLevel::Free(raw);
        return nullptr;
    }
    void* pointer = AlignedBlockHeader::Write(raw, AlignedBlockHeader::SkipFor(raw, alignment), size);
    *record = {m_LargeAllocations, raw, pointer, totalBytes, size};
    m_LargeAllocations = record;
    m_ReservedBytes += size;
    m_UsedBytes += size;
    m_OverheadBytes += totalBytes - size;
    return pointer;
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::PoolRecord* DynamicHeapAllocator<LowLevel>::FindPool(
    const void* pointer) const
{
    const char* address = static_cast<const char*>(pointer);
    for (const PoolRecord* list : {&m_SmallPools, &m_LargePools})
        for (PoolRecord* pool = list->next; pool != list; pool = pool->next)
            if (address >= pool->memory && address < pool->memory + pool->size)
                return pool;
    return nullptr;
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::LargeAllocation* DynamicHeapAllocator<LowLevel>::FindLarge(
    const void* pointer) const
{
    for (LargeAllocation* record = m_LargeAllocations; record != nullptr; record = record->next)
        if (record->pointer == pointer)
            return record;
    return nullptr;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::ReleasePool(PoolRecord* pool)
{
    Unlink(pool);
    m_ReservedBytes -= pool->size;
    LowLevel::Free(pool->memory);
    LowLevel::Free(pool);
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::DeallocateLocked(void* pointer)
{
    if (pointer == nullptr)
        return true;
    if (PoolRecord* pool = FindPool(pointer))
    {
        m_UsedBytes -= TlsfPool::BlockSize(pointer);
        m_AllocationCount -= 1;
        TlsfPool::Free(pool->tlsf, pointer);
        if (--pool->liveCount == 0)
            ReleasePool(pool);
        return true;
    }
    LargeAllocation** link = &m_LargeAllocations;
    while (*link != nullptr && (*link)->pointer != pointer)
        link = &(*link)->next;
    LargeAllocation* record = *link;
    if (record == nullptr)
        return false;
    *link = record->next;
    m_UsedBytes -= record->size;
    m_OverheadBytes -= record->totalBytes - record->size;
    m_ReservedBytes -= record->size;
    m_AllocationCount -= 1;
    LowLevel::Free(record->raw);
    LowLevel::Free(record);
    return true;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::DeallocateIfOwned(void* pointer)
{
    ScopedLock lock(m_Mutex, m_UseLocking);
    return DeallocateLocked(pointer);
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Deallocate(void* pointer)
{
    DeallocateIfOwned(pointer);
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size == 0)
    {
        Deallocate(pointer);
        return nullptr;
    }
    ScopedLock lock(m_Mutex, m_UseLocking);
    size_t oldSize = 0;
    if (PoolRecord* pool = FindPool(pointer))
    {
        size_t oldBlockSize = TlsfPool::BlockSize(pointer);
        size_t alignedSize = (size + alignment - 1) & ~(alignment - 1);
        if (alignedSize >= size)
            if (void* resized = TlsfPool::ReallocateAligned(pool->tlsf, pointer, alignment, alignedSize))
            {
                m_UsedBytes += TlsfPool::BlockSize(resized);
                m_UsedBytes -= oldBlockSize;
                m_PeakUsedBytes = std::max(m_PeakUsedBytes, m_UsedBytes);
                return resized;
            }
        oldSize = oldBlockSize;
    }
    else if (LargeAllocation* record = FindLarge(pointer))
        oldSize = record->size;
    else
        return nullptr;  // not ours: nothing to copy from safely

    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, pointer, std::min(oldSize, size));
    DeallocateLocked(pointer);
    return moved;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::QueriesNeedLock() const
{
    return m_UseLocking || !CurrentThreadIsMainThread();
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::Owns(const void* pointer) const
{
    ScopedLock lock(m_Mutex, QueriesNeedLock());
    return FindPool(pointer) != nullptr || (pointer != nullptr && FindLarge(pointer) != nullptr);
}

template <class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::GetAllocationSize(const void* pointer) const
{
    ScopedLock lock(m_Mutex, QueriesNeedLock());
    if (FindPool(pointer) != nullptr)
        return TlsfPool::BlockSize(pointer);
    return AlignedBlockHeader::SizeOf(pointer);
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::CheckIntegrity()
{
    ScopedLock lock(m_Mutex, true);
    for (const PoolRecord* list : {&m_SmallPools, &m_LargePools})
        for (PoolRecord* pool = list->next; pool != list; pool = pool->next)
        {
            TlsfPool::Check(pool->tlsf);
            TlsfPool::WalkAndPrint(pool->tlsf);
        }
    return true;
}

template <class LowLevel>
int DynamicHeapAllocator<LowLevel>::GetPoolCount() const
{
    ScopedLock lock(m_Mutex, true);
    int count = 0;
    for (const PoolRecord* list : {&m_SmallPools, &m_LargePools})
        for (PoolRecord* pool = list->next; pool != list; pool = pool->next)
            count += 1;
    return count;
}
