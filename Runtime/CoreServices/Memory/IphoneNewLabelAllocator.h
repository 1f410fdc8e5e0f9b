#pragma once

#include "Runtime/CoreServices/Memory/AllocationOwnershipMap.h"
#include "Runtime/CoreServices/Memory/AllocatorSpinLock.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"

// The C library heap behind the global operator new. It records the blocks it hands out:
// asking the C library about a pointer it did not make is undefined, so ownership is
// answered from that record, never from the C library.
class IphoneNewLabelAllocator final : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name);

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t GetAllocationSize(const void* pointer) const override;

private:
    void* AllocateUnrecorded(size_t size, size_t alignment);
    bool Record(void* pointer);
    bool Unrecord(void* pointer);

    mutable AllocatorSpinLock m_Lock;
    AllocationOwnershipMap m_Ownership;
};
