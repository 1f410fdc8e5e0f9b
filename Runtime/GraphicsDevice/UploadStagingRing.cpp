/*
 * Hands out staging memory from a fixed block as a ring between one allocating and one releasing
 * thread. Allocate moves the write position and Release the read position, each publishing its
 * move with release ordering for the other side to acquire. The wrap count tells whether the
 * writer has gone back to the start ahead of the reader.
 */
#include "Runtime/GraphicsDevice/UploadStagingRing.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    // Stopping at the top bit keeps the shift from reaching 0 and looping forever; 1000 gives
    // 1024, and 0 gives 1.
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}
}  // namespace

UploadStagingRing::UploadStagingRing(uint32_t minimumBytes)
{
    const uint32_t capacity = NextPowerOfTwo(minimumBytes);
    m_Data = static_cast<uint8_t*>(AllocateLabeledWithOptions(capacity, 16, kMemGfxDevice,
                                                               kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__));
    m_Capacity = m_Data != nullptr ? capacity : 0;
}

UploadStagingRing::~UploadStagingRing()
{
    ORVEX_FREE(kMemGfxDevice, m_Data);
}

uint8_t* UploadStagingRing::Allocate(uint32_t bytes)
{
    const uint32_t read = m_Read.load(std::memory_order_acquire);
    const uint32_t write = m_Write.load(std::memory_order_relaxed);
    uint32_t position = write;
    uint32_t available = 0;
    if (m_WrapCount.load(std::memory_order_acquire) == 1)
    {
        available = read > write ? read - write - 1 : 0;
    }
    else if (read <= write)
    {
        const uint32_t tail = m_Capacity - write;
        const uint32_t head = read < write ? read : m_Capacity;
        // With capacity 1024, read 300 and write 900, a request for 200 does not fit the tail of
        // 124 but fits the 300 bytes at the start, so it gets position 0.
        if (tail >= bytes || head < bytes)
        {
            available = tail;
        }
        else
        {
            position = 0;
            available = head;
        }
    }
    if (available < bytes)
        return nullptr;
    if (position == 0 && write != 0)
    {
        m_WrapEnd.store(write, std::memory_order_relaxed);
        m_Write.store(0, std::memory_order_relaxed);
        m_WrapCount.fetch_add(1, std::memory_order_release);
    }
    m_Write.store(position + bytes, std::memory_order_release);
    return m_Data + position;
}

void UploadStagingRing::Release(uint32_t bytes)
{
    uint32_t read = m_Read.load(std::memory_order_relaxed);
    const uint32_t write = m_Write.load(std::memory_order_acquire);
    uint32_t releasable = 0;
    if (m_WrapCount.load(std::memory_order_acquire) == 1)
    {
        const uint32_t wrapEnd = m_WrapEnd.load(std::memory_order_relaxed);
        const uint32_t left = wrapEnd > read ? wrapEnd - read : 0;
        // The reader has used up the bytes before the wrap end, so it follows the writer to the
        // start and may release up to the write position.
        if (left == 0 && write != 0)
        {
            read = 0;
            m_WrapCount.fetch_sub(1, std::memory_order_acq_rel);
            releasable = write;
        }
        else
        {
            releasable = left;
        }
    }
    else
    {
        releasable = write > read ? write - read : 0;
    }
    m_Read.store(read + (bytes < releasable ? bytes : releasable), std::memory_order_release);
}
