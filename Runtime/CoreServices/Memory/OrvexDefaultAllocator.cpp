#include "Runtime/CoreServices/Memory/OrvexDefaultAllocator.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AlignedBlockHeader.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"

template <class LowLevel>
OrvexDefaultAllocator<LowLevel>::OrvexDefaultAllocator(const char* name) : BaseAllocator(name)
{
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::RecordBlock(void* pointer, size_t size)
{
    bool beyondRoots = false;
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        size_t tableBytesBefore = m_Ownership.GetTableBytes();
        AllocationOwnershipMap::RecordResult result = m_Ownership.Record(pointer);
        m_OverheadBytes += m_Ownership.GetTableBytes() - tableBytesBefore;
        if (result == AllocationOwnershipMap::RecordResult::kOutOfMemory)
            return false;
        RecordAllocation(size, kBlockOverhead);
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
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The sanitizers' heaps spread their size classes over many 4 GB regions by design;
    // only a normal heap doing so is worth the error. Reported once: the block is kept in a
    // spill list, nothing is lost.
    PostLogEntry("Using memoryadresses from more that 16GB of memory", 0, "", __LINE__, kLogModeError);
#endif
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::UnrecordBlock(void* pointer)
{
    AllocatorSpinLock::AutoLock lock(m_Lock);
    size_t tableBytesBefore = m_Ownership.GetTableBytes();
    if (!m_Ownership.Remove(pointer))
        return false;
    m_OverheadBytes -= tableBytesBefore - m_Ownership.GetTableBytes();
    RecordDeallocation(AlignedBlockHeader::SizeOf(pointer), kBlockOverhead);
    return true;
}

template <class LowLevel>
void* OrvexDefaultAllocator<LowLevel>::Allocate(size_t size, size_t alignment)
{
    void* raw = LowLevel::Malloc(AlignedBlockHeader::RawSizeFor(size, alignment));
    if (raw == nullptr)
        return nullptr;
    void* pointer = AlignedBlockHeader::Write(raw, AlignedBlockHeader::SkipFor(raw, alignment), size);
    if (!RecordBlock(pointer, size))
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
    // would corrupt the heap.
    if (!UnrecordBlock(pointer))
        return false;
    LowLevel::Free(AlignedBlockHeader::RawOf(pointer));
    return true;
}

template <class LowLevel>
bool OrvexDefaultAllocator<LowLevel>::Owns(const void* pointer) const
{
    AllocatorSpinLock::AutoLock lock(m_Lock);
    return m_Ownership.Contains(pointer);
}

template <class LowLevel>
size_t OrvexDefaultAllocator<LowLevel>::GetAllocationSize(const void* pointer) const
{
    return AlignedBlockHeader::SizeOf(pointer);
}

template class OrvexDefaultAllocator<LowLevelAllocator>;
