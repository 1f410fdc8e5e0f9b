/*
 * Keeps cooked bytes in memory for PhysX. Writes append at the length and reads advance their own
 * position, so data can be read back right after writing without a rewind.
 */
#include "Runtime/PhysicsIntegration/MemoryStream.h"

#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
constexpr uint32_t kSmallGrowth = 4096;
}

MemoryStream::MemoryStream(const void* data, uint32_t size)
    : m_Owns(data == nullptr), m_Capacity(size),
      m_Data(data == nullptr ? (size > 0 ? static_cast<uint8_t*>(AllocateLabeledWithOptions(size, 16, kMemFile, 0, "", __LINE__)) : nullptr)
                             : static_cast<uint8_t*>(const_cast<void*>(data)))
{
    // Given bytes count as already written, while an owned buffer starts with length 0 whatever
    // its capacity.
    if (!m_Owns)
        m_Length = size;
    if (m_Owns && m_Data == nullptr)
        m_Capacity = 0;
}

MemoryStream::~MemoryStream()
{
    if (m_Owns && m_Data != nullptr)
        FreeLabeled(m_Data, kMemFile);
}

physx::PxU32 MemoryStream::write(const void* source, physx::PxU32 count)
{
    if (uint64_t(m_Length) + count >= m_Capacity)
    {
        // A write that would fill the buffer exactly grows it too.
        const uint64_t extra = count < kSmallGrowth + 1 ? kSmallGrowth : 2ull * count;
        // Summed in 64 bits to catch overflow; a refused write returns 0 and leaves the stream as
        // it was. From empty, 10 bytes reserve 4096 and 5000 reserve 10000. Borrowed bytes are
        // full from the start, so the first write copies them to an owned buffer and never alters
        // the caller's.
        const uint64_t capacity = uint64_t(m_Capacity) + extra;
        if (capacity > UINT32_MAX)
            return 0;
        auto* grown = static_cast<uint8_t*>(AllocateLabeledWithOptions(size_t(capacity), 16, kMemFile, 0, "", __LINE__));
        if (grown == nullptr)
            return 0;
        if (m_Length > 0)
            std::memcpy(grown, m_Data, m_Length);
        if (m_Owns && m_Data != nullptr)
            FreeLabeled(m_Data, kMemFile);
        m_Data = grown;
        m_Owns = true;
        m_Capacity = uint32_t(capacity);
    }
    if (count > 0)
        std::memcpy(m_Data + m_Length, source, count);
    m_Length += count;
    return count;
}

physx::PxU32 MemoryStream::read(void* destination, physx::PxU32 count)
{
    // The position never passes the length, so this cannot wrap; at the end, reads return 0.
    const uint32_t left = m_Length - m_ReadPosition;
    if (count > left)
        count = left;
    if (count > 0)
        std::memcpy(destination, m_Data + m_ReadPosition, count);
    m_ReadPosition += count;
    return count;
}
