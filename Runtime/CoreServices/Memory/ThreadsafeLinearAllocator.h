#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

// Temporary memory for jobs: lock-free bump allocation in fixed blocks, freeable on any
// thread; a block is reused once everything in it was freed. Requests that do not fit go to
// TempOverflow. Every pointer is preceded by {requested size, tag}.
class ThreadsafeLinearAllocator final : public BaseAllocator
{
public:
    ThreadsafeLinearAllocator(int blockSize, int maxBlocks, const char* name);
    ~ThreadsafeLinearAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t GetAllocationSize(const void* pointer) const override;
    size_t GetUsedBytes() const override;
    size_t GetReservedBytes() const override;
    // Advances the frame generation; at shutdown (cleanup) reports blocks still in use.
    void PerformMaintenance(bool cleanup) override;

    int GetBlockCount() const { return m_BlocksCreated.load(); }
    int GetLiveOverflowCount() const { return m_LiveOverflowAllocations.load(); }

    static constexpr uint64_t kLiveMarker = 0xD06F00D;
    static constexpr uint64_t kFreedMarker = 0xDCDCDCD;

private:
    struct Block
    {
        char* memory;
        std::atomic<int32_t> usedOffset;
        std::atomic<int32_t> liveCount;
    };
    struct EntryHeader
    {
        uint64_t size;
        uint64_t tag;
    };

    bool AcquireBlockLocked(int fullBlock);
    bool HasLiveTag(const void* pointer) const;
    void* Finish(char* raw, size_t size, size_t alignment, uint64_t placement);

    Block* m_Blocks;
    std::atomic<int32_t> m_CurrentBlock{-1};
    std::atomic<int32_t> m_BlocksCreated{0};
    std::atomic<int32_t> m_LiveOverflowAllocations{0};
    int32_t m_BlockSize;
    int32_t m_MaxBlocks;
    mutable Mutex m_Mutex;
    std::atomic<int32_t> m_Generation{0};
    std::atomic<int32_t> m_GenerationLiveCounts[4] = {};
};
