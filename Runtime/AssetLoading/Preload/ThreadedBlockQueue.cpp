/*
 * Passes entries from one thread to another without a lock, through blocks linked from the
 * consumer's head to the producer's tail. Push copies an entry into the tail and then publishes it
 * by raising the write position; Front finds it, and Pop raises the read position to give the room
 * back. A full tail gets a successor, and a block is freed once it is both read out and linked
 * onward. The last block therefore stays and is reused as a ring.
 */
#include "Runtime/AssetLoading/Preload/ThreadedBlockQueue.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

uint32_t ThreadedBlockQueue::BlockCapacityFor(int32_t blockSize)
{
    // Rounds up to a power of two, which the offset masks depend on: 100 gives 128, while 0 and
    // negative sizes give 1.
    uint32_t capacity = 1;
    while (capacity < uint32_t(std::max(blockSize, 1)))
        capacity <<= 1;
    return capacity;
}

ThreadedBlockQueue::ThreadedBlockQueue(int32_t blockSize, MemoryLabel label, int32_t maximumBytes)
    : m_MaximumBytes(maximumBytes), m_BlockSize(blockSize), m_Label(label)
{
}

ThreadedBlockQueue::~ThreadedBlockQueue()
{
    FreeBlocks();
}

ThreadedBlockQueue::Block* ThreadedBlockQueue::NewBlock()
{
    Block* block = NewLabeled<Block>(m_Label);
    block->capacity = BlockCapacityFor(m_BlockSize);
    block->data = static_cast<uint8_t*>(ORVEX_MALLOC(m_Label, block->capacity));
    block->readPosition.store(0);
    block->writePosition.store(0);
    block->next.store(nullptr);
    m_TotalCapacity.fetch_add(int32_t(block->capacity), std::memory_order_acq_rel);
    return block;
}

void ThreadedBlockQueue::FreeBlock(Block* block)
{
    m_TotalCapacity.fetch_sub(int32_t(block->capacity), std::memory_order_acq_rel);
    ORVEX_FREE(m_Label, block->data);
    DeleteLabeled(block, m_Label);
}

void ThreadedBlockQueue::FreeBlocks()
{
    Block* block = m_Head.load();
    while (block != nullptr)
    {
        Block* next = block->next.load();
        FreeBlock(block);
        block = next;
    }
    // Back to the state of a new queue, so a later Push starts with a first block again.
    m_Head.store(nullptr);
    m_Tail = nullptr;
    m_QueuedBytes.store(0);
}

bool ThreadedBlockQueue::IsFull(const Block& block) const
{
    // Unsigned subtraction keeps the distance right even after the positions overflow 32 bits.
    return block.writePosition.load(std::memory_order_relaxed) - block.readPosition.load(std::memory_order_acquire) ==
           block.capacity;
}

bool ThreadedBlockQueue::IsAtMaximum() const
{
    return m_MaximumBytes >= 0 && m_QueuedBytes.load(std::memory_order_acquire) >= m_MaximumBytes;
}

void ThreadedBlockQueue::AppendBlock()
{
    Block* block = NewBlock();
    if (m_Tail == nullptr)
    {
        // The first block has no predecessor to link from, so the consumer finds it through
        // m_Head.
        m_Tail = block;
        m_Head.store(block, std::memory_order_release);
        return;
    }
    // Published after every write to the old tail, so the consumer may free it once read.
    m_Tail->next.store(block, std::memory_order_release);
    m_Tail = block;
}

uint32_t ThreadedBlockQueue::RoomForProducer(uint32_t size) const
{
    const Block& tail = *m_Tail;
    const uint32_t write = tail.writePosition.load(std::memory_order_relaxed);
    const uint32_t read = tail.readPosition.load(std::memory_order_acquire);
    // The smaller of the run to the block's end and the free bytes: capacity 64, write 60 and read
    // 10 give min(4, 14) = 4. The acquire load of the read position ensures the consumer has
    // finished with the bytes about to be overwritten.
    uint32_t room = std::min(tail.capacity - (write & (tail.capacity - 1)), tail.capacity + read - write);
    room = std::min(room, size);
    if (m_MaximumBytes >= 0)
        room = std::min(room, uint32_t(std::max(m_MaximumBytes - GetQueuedBytes(), 0)));
    return room;
}

bool ThreadedBlockQueue::Push(const void* entry, uint32_t size)
{
    if (m_Tail == nullptr)
        AppendBlock();
    for (;;)
    {
        const uint32_t room = RoomForProducer(size);
        if (room == 0)
            return false;
        Block& tail = *m_Tail;
        if (room < size)
        {
            // Too little contiguous room: pad it, so that the entry starts where it fits whole.
            tail.writePosition.fetch_add(room, std::memory_order_release);
            m_QueuedBytes.fetch_add(int32_t(room), std::memory_order_acq_rel);
            // At the limit no block is added; the full tail becomes writable again as the consumer
            // reads it. After AppendBlock the old tail may be freed at any moment, so it must not
            // be touched again here.
            if (IsFull(tail) && !IsAtMaximum())
                AppendBlock();
            continue;
        }
        const uint32_t write = tail.writePosition.load(std::memory_order_relaxed);
        std::memcpy(tail.data + (write & (tail.capacity - 1)), entry, size);
        // Release order makes the copied bytes visible to a consumer that sees the new position.
        // Raising it before the copy would expose an unfinished entry.
        tail.writePosition.fetch_add(size, std::memory_order_release);
        // Counted after publishing, so the consumer may subtract these bytes first and the counter
        // can dip for a moment.
        m_QueuedBytes.fetch_add(int32_t(size), std::memory_order_acq_rel);
        if (IsFull(tail) && !IsAtMaximum())
            AppendBlock();
        return true;
    }
}

const void* ThreadedBlockQueue::Front(uint32_t size)
{
    for (Block* block = m_Head.load(std::memory_order_acquire); block != nullptr;
         block = m_Head.load(std::memory_order_relaxed))
    {
        Block& head = *block;
        const uint32_t read = head.readPosition.load(std::memory_order_relaxed);
        const uint32_t write = head.writePosition.load(std::memory_order_acquire);
        const uint32_t contiguous = std::min(head.capacity - (read & (head.capacity - 1)), write - read);
        // Nothing is consumed here, so repeated calls return the same entry until Pop.
        if (contiguous >= size)
            return head.data + (read & (head.capacity - 1));
        if (contiguous > 0)
        {
            // The producer's padding at the block's end.
            head.readPosition.fetch_add(contiguous, std::memory_order_release);
            m_QueuedBytes.fetch_sub(int32_t(contiguous), std::memory_order_acq_rel);
            ReleaseHeadWhenRead();
            continue;
        }
        if (head.next.load(std::memory_order_acquire) == nullptr)
            return nullptr;
        // Read and linked: the next block follows (a late write shows up on the next pass).
        ReleaseHeadWhenRead();
    }
    return nullptr;
}

void ThreadedBlockQueue::Pop(uint32_t size)
{
    // Needs a preceding Front that returned an entry of the same size, because neither the head
    // nor the amount is checked.
    m_Head.load(std::memory_order_relaxed)->readPosition.fetch_add(size, std::memory_order_release);
    m_QueuedBytes.fetch_sub(int32_t(size), std::memory_order_acq_rel);
    ReleaseHeadWhenRead();
}

void ThreadedBlockQueue::ReleaseHeadWhenRead()
{
    Block* head = m_Head.load(std::memory_order_relaxed);
    Block* next = head->next.load(std::memory_order_acquire);
    // The write position is read again after the link: the producer links a new block only
    // after its last write to this one.
    if (next == nullptr || head->writePosition.load(std::memory_order_acquire) != head->readPosition.load())
        return;
    // The successor becomes head before the old block goes, so m_Head never points at freed
    // memory.
    m_Head.store(next, std::memory_order_relaxed);
    FreeBlock(head);
}
