#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// A byte queue with one producer (the loading thread) and one consumer (the main thread), made
// of a linked list of blocks. Each block is a ring whose capacity is a power of two; positions
// only ever grow and lie at offset (position & (capacity - 1)). An entry never wraps: when the
// room left at a block's end is too small the producer pads it, and the consumer skips any run
// shorter than the entry it asks for. Counts and positions change by atomic adds only, and each
// side touches only its own end.
class ThreadedBlockQueue
{
public:
    // maximumBytes -1: no limit.
    ThreadedBlockQueue(int32_t blockSize, MemoryLabel label, int32_t maximumBytes = -1);
    ~ThreadedBlockQueue();
    ThreadedBlockQueue(const ThreadedBlockQueue&) = delete;
    ThreadedBlockQueue& operator=(const ThreadedBlockQueue&) = delete;

    // Producer. False only when a limit leaves no room at all.
    bool Push(const void* entry, uint32_t size);
    // Consumer: the next entry of `size` bytes, or null when none is there now. The entry stays
    // valid until Pop.
    const void* Front(uint32_t size);
    void Pop(uint32_t size);

    int32_t GetQueuedBytes() const { return m_QueuedBytes.load(std::memory_order_acquire); }
    int32_t GetTotalCapacity() const { return m_TotalCapacity.load(std::memory_order_acquire); }
    // Frees every block; only when neither side uses the queue any more.
    void FreeBlocks();

    static uint32_t BlockCapacityFor(int32_t blockSize);

private:
    struct Block
    {
        uint8_t* data;
        uint32_t capacity;
        std::atomic<uint32_t> readPosition;
        std::atomic<uint32_t> writePosition;
        std::atomic<Block*> next;
    };

    Block* NewBlock();
    void FreeBlock(Block* block);
    bool IsFull(const Block& block) const;
    bool IsAtMaximum() const;
    void AppendBlock();
    void ReleaseHeadWhenRead();
    uint32_t RoomForProducer(uint32_t size) const;

    int32_t m_MaximumBytes;
    int32_t m_BlockSize;
    MemoryLabel m_Label;
    std::atomic<int32_t> m_TotalCapacity{0};
    std::atomic<int32_t> m_QueuedBytes{0};
    std::atomic<Block*> m_Head{nullptr};   // consumer's end; set by the producer only for the first block
    Block* m_Tail = nullptr;   // producer's end
};
