#include "Runtime/CoreServices/Memory/IphoneNewLabelAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

bool IphoneNewLabelAllocator::Record(void* pointer)
{
    AllocatorSpinLock::AutoLock lock(m_Lock);
    size_t tableBytesBefore = m_Ownership.GetTableBytes();
    bool recorded = m_Ownership.Record(pointer) != AllocationOwnershipMap::RecordResult::kOutOfMemory;
    m_OverheadBytes += m_Ownership.GetTableBytes() - tableBytesBefore;
    return recorded;
}

bool IphoneNewLabelAllocator::Unrecord(void* pointer)
{
    AllocatorSpinLock::AutoLock lock(m_Lock);
    size_t tableBytesBefore = m_Ownership.GetTableBytes();
    bool removed = m_Ownership.Remove(pointer);
    m_OverheadBytes -= tableBytesBefore - m_Ownership.GetTableBytes();
    return removed;
}

void* IphoneNewLabelAllocator::AllocateUnrecorded(size_t size, size_t alignment)
{
    if (alignment <= 8)
        return malloc(size);
    void* pointer = nullptr;
    if (posix_memalign(&pointer, alignment, size) != 0)
        return nullptr;
    return pointer;
}

void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment)
{
    void* pointer = AllocateUnrecorded(size, alignment);
    if (pointer != nullptr && !Record(pointer))
    {
        free(pointer);
        return nullptr;
    }
    return pointer;
}

void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (!Owns(pointer))
        return nullptr;
    if (size == 0)
    {
        Deallocate(pointer);
        return nullptr;
    }
    // Always a new block: the C library's realloc could release the old address to another
    // thread before it is unrecorded here.
    void* resized = Allocate(size, alignment);
    if (resized == nullptr)
        return nullptr;
    memcpy(resized, pointer, std::min(malloc_usable_size(pointer), size));
    Deallocate(pointer);
    return resized;
}

void IphoneNewLabelAllocator::Deallocate(void* pointer)
{
    DeallocateIfOwned(pointer);
}

bool IphoneNewLabelAllocator::DeallocateIfOwned(void* pointer)
{
    if (pointer == nullptr)
        return true;
    if (!Unrecord(pointer))
        return false;
    free(pointer);
    return true;
}

bool IphoneNewLabelAllocator::Owns(const void* pointer) const
{
    AllocatorSpinLock::AutoLock lock(m_Lock);
    return pointer != nullptr && m_Ownership.Contains(pointer);
}

size_t IphoneNewLabelAllocator::GetAllocationSize(const void* pointer) const
{
    return Owns(pointer) ? malloc_usable_size(const_cast<void*>(pointer)) : 0;
}
