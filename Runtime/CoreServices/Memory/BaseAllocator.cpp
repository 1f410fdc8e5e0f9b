#include "Runtime/CoreServices/Memory/BaseAllocator.h"

BaseAllocator::BaseAllocator(const char* name) : m_Name(name) {}

BaseAllocator::~BaseAllocator() = default;

bool BaseAllocator::DeallocateIfOwned(void* pointer)
{
    if (!Owns(pointer))
        return false;
    Deallocate(pointer);
    return true;
}

void BaseAllocator::RecordAllocation(size_t size, size_t overhead)
{
    m_AllocationCount += 1;
    m_UsedBytes += size;
    m_ReservedBytes += size + overhead;
    m_OverheadBytes += overhead;
    if (m_UsedBytes > m_PeakUsedBytes)
        m_PeakUsedBytes = m_UsedBytes;
}

void BaseAllocator::RecordDeallocation(size_t size, size_t overhead)
{
    m_AllocationCount -= 1;
    m_UsedBytes -= size;
    m_ReservedBytes -= size + overhead;
    m_OverheadBytes -= overhead;
}
