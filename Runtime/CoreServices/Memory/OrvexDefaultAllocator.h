#pragma once

#include "Runtime/CoreServices/Memory/AllocationOwnershipMap.h"
#include "Runtime/CoreServices/Memory/AllocatorSpinLock.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"

// The general allocator behind nearly every label: C library blocks with a size header, and
// an ownership map so that a block freed under the wrong label still finds its owner.
template <class LowLevel>
class OrvexDefaultAllocator final : public BaseAllocator
{
public:
    explicit OrvexDefaultAllocator(const char* name);

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t GetAllocationSize(const void* pointer) const override;

    // Bytes of the C-library block beyond the requested size that the statistics charge.
    static constexpr size_t kBlockOverhead = 23;

private:
    // Both under the lock. Record answers false when the map could not grow.
    bool RecordBlock(void* pointer, size_t size);
    bool UnrecordBlock(void* pointer);
    void ReportRegionBeyondRoots();

    mutable AllocatorSpinLock m_Lock;
    AllocationOwnershipMap m_Ownership;
    bool m_ReportedRegionBeyondRoots = false;
};
