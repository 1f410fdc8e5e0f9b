/*
 * Passes a byte stream from a writer to a consumer through a queue of equal blocks. Positions
 * count from the start of the stream: m_BasePosition is where the first block in use begins, and
 * m_BufferedBytes runs from there to the end of what was written. Write fills windows at the tail,
 * the consumer looks at bytes with Read or ReadWindow, and ReleaseBefore moves the base forward,
 * recycles blocks and wakes the writer. The stream starts in non-blocking mode, so the writer
 * waits only after SetBlocking(true).
 */
#include "Runtime/AssetLoading/MemoryFiles/RingBufferMemoryFileData.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/MemoryFiles/MemoryFileChunkPool.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// With 64 KiB blocks the writer waits once more than 458752 bytes are held: seven full blocks
// still let it fill an eighth.
const uint64_t kRingBufferBlocksAheadOfConsumer = 7;
// Enough spares to refill a blocking writer's window; an input buffered whole before it could
// be consumed releases far more, and those serve other stores through the chunk pool.
const size_t kRingBufferMostSpareBlocks = 8;
}

uint8_t* RingBufferMemoryFileData::NewBlock()
{
    if (m_BlockSize == MemoryFileChunkPool::kChunkSize)
        return MemoryFileChunkPool::Take(m_Label);
    return static_cast<uint8_t*>(ORVEX_MALLOC(m_Label, size_t(m_BlockSize)));
}

// The choice must mirror NewBlock's, so that pool chunks return to the pool and plain allocations
// are freed.
void RingBufferMemoryFileData::FreeBlock(uint8_t* block)
{
    if (m_BlockSize == MemoryFileChunkPool::kChunkSize)
        MemoryFileChunkPool::Give(block, m_Label);
    else
        FreeLabeled(block, m_Label);
}

RingBufferMemoryFileData::RingBufferMemoryFileData(MemoryLabel label, uint64_t blockSize)
    : MemoryFileData(label), m_BlockSize(blockSize)
{
    m_BlocksInUse.reserve(8);
    m_SpareBlocks.reserve(8);
}

RingBufferMemoryFileData::~RingBufferMemoryFileData()
{
    m_NonBlocking = true;
    m_Closed = true;
    m_WriterWakeUp.Signal();
    for (uint8_t* block : m_BlocksInUse)
        FreeBlock(block);
    for (uint8_t* block : m_SpareBlocks)
        FreeBlock(block);
}

// Must be called with m_Mutex held and returns with it held, though it lets go of it while
// waiting. The pointer is good only until the caller unlocks.
uint8_t* RingBufferMemoryFileData::WriteWindow(uint64_t position, uint64_t& windowSize)
{
    // With 500000 bytes buffered from base 0 and 1000000 required, the writer goes on past the
    // limit; waiting here would leave both sides waiting for each other.
    bool consumerWaitsForMore = m_BasePosition + m_BufferedBytes < m_RequiredEnd;
    if (!m_NonBlocking && !consumerWaitsForMore && m_BufferedBytes > kRingBufferBlocksAheadOfConsumer * m_BlockSize)
    {
        // The consumer needs the mutex to release blocks, so it must be free during the wait. One
        // wake-up lets one window through; the fill level is tested again for the next.
        m_Mutex.Unlock();
        m_WriterWakeUp.Wait();
        m_Mutex.Lock();
    }
    // Tested after the wait because the base may have moved meanwhile. Bytes before it are gone,
    // and Write then stops and returns a short count.
    if (position < m_BasePosition)
        return nullptr;
    uint64_t index = (position - m_BasePosition) / m_BlockSize;
    uint64_t offset = (position - m_BasePosition) % m_BlockSize;
    // Spare blocks are used up before new memory is asked for.
    while (m_BlocksInUse.size() <= index)
    {
        uint8_t* block = nullptr;
        if (!m_SpareBlocks.empty())
        {
            block = m_SpareBlocks.back();
            m_SpareBlocks.pop_back();
        }
        else
        {
            block = NewBlock();
        }
        m_BlocksInUse.push_back(block);
    }
    windowSize = m_BlockSize - offset;
    return m_BlocksInUse[size_t(index)] + offset;
}

uint64_t RingBufferMemoryFileData::Write(uint64_t position, uint64_t size, const void* source)
{
    m_Mutex.Lock();
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint64_t written = 0;
    while (written < size)
    {
        uint64_t windowSize = 0;
        uint8_t* window = WriteWindow(position + written, windowSize);
        if (window == nullptr)
            break;
        uint64_t piece = std::min(windowSize, size - written);
        memcpy(window, in + written, size_t(piece));
        written += piece;
        // Brought up to date after each piece, because the next WriteWindow call decides by it
        // whether to wait and the consumer may read during that wait. The maximum keeps a rewrite
        // of earlier bytes from shrinking the stream.
        m_BufferedBytes = std::max(m_BufferedBytes, position + written - m_BasePosition);
    }
    m_Mutex.Unlock();
    return written;
}

uint64_t RingBufferMemoryFileData::Read(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Mutex);
    uint64_t end = m_BasePosition + m_BufferedBytes;
    if (position < m_BasePosition || size == 0 || position >= end)
        return 0;
    uint64_t count = std::min(size, end - position);
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t done = 0;
    while (done < count)
    {
        uint64_t relative = position + done - m_BasePosition;
        uint64_t offset = relative % m_BlockSize;
        uint64_t piece = std::min(count - done, m_BlockSize - offset);
        memcpy(out + done, m_BlocksInUse[size_t(relative / m_BlockSize)] + offset, size_t(piece));
        done += piece;
    }
    return count;
}

// The pointer outlives the lock: later writes may grow the list of blocks, but the blocks
// themselves do not move.
const uint8_t* RingBufferMemoryFileData::ReadWindow(uint64_t position, uint64_t& windowSize)
{
    Mutex::AutoLock lock(m_Mutex);
    windowSize = 0;
    uint64_t end = m_BasePosition + m_BufferedBytes;
    if (position < m_BasePosition || position >= end)
        return nullptr;
    uint64_t relative = position - m_BasePosition;
    uint64_t offset = relative % m_BlockSize;
    windowSize = std::min(m_BlockSize - offset, end - position);
    return m_BlocksInUse[size_t(relative / m_BlockSize)] + offset;
}

// The end of the stream so far, released bytes included: base 131072 with 1000 bytes buffered
// gives 132072.
uint64_t RingBufferMemoryFileData::GetSize()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_BasePosition + m_BufferedBytes;
}

void RingBufferMemoryFileData::SetBlocking(bool blocking)
{
    Mutex::AutoLock lock(m_Mutex);
    if (blocking)
    {
        m_WriterWakeUp.Reset();
        if (!m_Closed)
            m_NonBlocking = false;
    }
    else
    {
        // The flag is set before the signal, so a writer waiting now finds the limit lifted at its
        // next window.
        m_NonBlocking = true;
        m_WriterWakeUp.Signal();
    }
}

void RingBufferMemoryFileData::ReleaseBefore(uint64_t position)
{
    Mutex::AutoLock lock(m_Mutex);
    // A block that ends exactly at the position is kept: with base 0 and 64 KiB blocks, position
    // 65536 releases nothing and 65537 releases the first block.
    while (!m_BlocksInUse.empty() && m_BasePosition + m_BlockSize < position)
    {
        m_SpareBlocks.push_back(m_BlocksInUse.front());
        m_BlocksInUse.erase(m_BlocksInUse.begin());
        m_BasePosition += m_BlockSize;
        // The last block may be only partly filled, so the count stops at 0 where the subtraction
        // would wrap around.
        m_BufferedBytes = m_BufferedBytes > m_BlockSize ? m_BufferedBytes - m_BlockSize : 0;
    }
    while (m_SpareBlocks.size() > kRingBufferMostSpareBlocks)
    {
        FreeBlock(m_SpareBlocks.back());
        m_SpareBlocks.pop_back();
    }
    if (!m_NonBlocking)
        m_WriterWakeUp.Signal();
}

void RingBufferMemoryFileData::RequireUpTo(uint64_t position)
{
    Mutex::AutoLock lock(m_Mutex);
    // The mark only moves forward; asking for an earlier position changes nothing, though it still
    // signals a blocking writer.
    m_RequiredEnd = std::max(m_RequiredEnd, position);
    if (!m_NonBlocking)
        m_WriterWakeUp.Signal();
}
