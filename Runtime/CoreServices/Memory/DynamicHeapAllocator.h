#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/TlsfPool.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

// Pools of TLSF-managed memory taken from the C library in large pieces, with a direct path
// for requests too large for a pool. Serves every label before the real allocators exist.
template <class LowLevel>
class DynamicHeapAllocator final : public BaseAllocator
{
public:
    DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t GetAllocationSize(const void* pointer) const override;
    bool CheckIntegrity() override;

    // Size a request is served as: rounded to the alignment, then above 32 bytes up to its
    // TLSF size-class boundary. 0 when that rounding overflows.
    static size_t RoundedRequestSize(size_t size, size_t alignment);

    // For tests: the pools currently held, small and large lists together.
    int GetPoolCount() const;

private:
    struct PoolRecord
    {
        PoolRecord* previous;
        PoolRecord* next;
        TlsfPool::Handle tlsf;
        char* memory;
        uint32_t size;
        uint32_t liveCount;
    };
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* raw;
        void* pointer;
        size_t totalBytes;
        size_t size;
    };

    // Locks when locking is on, or (for the read-only queries) off the main thread.
    class ScopedLock
    {
    public:
        ScopedLock(Mutex& mutex, bool lock) : m_Mutex(mutex), m_Locked(lock) { if (m_Locked) m_Mutex.Lock(); }
        ~ScopedLock() { if (m_Locked) m_Mutex.Unlock(); }
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;
    private:
        Mutex& m_Mutex;
        bool m_Locked;
    };

    void* AllocateLocked(size_t size, size_t alignment);
    void* AllocateFromPool(PoolRecord* pool, size_t roundedSize, size_t alignment);
    void* AllocateFromPools(PoolRecord& list, size_t size, size_t roundedSize, size_t alignment);
    PoolRecord* CreatePool(PoolRecord& list, size_t requestSize);
    void* AllocateLarge(size_t size, size_t alignment);
    bool DeallocateLocked(void* pointer);
    PoolRecord* FindPool(const void* pointer) const;
    LargeAllocation* FindLarge(const void* pointer) const;
    void ReleasePool(PoolRecord* pool);
    bool QueriesNeedLock() const;

    static void LinkFront(PoolRecord& list, PoolRecord* pool);
    static void Unlink(PoolRecord* pool);

    size_t m_SplitSize;
    PoolRecord m_SmallPools;  // sentinels of two rings; the first pool is the latest success
    PoolRecord m_LargePools;
    mutable Mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeAllocation* m_LargeAllocations = nullptr;
};
