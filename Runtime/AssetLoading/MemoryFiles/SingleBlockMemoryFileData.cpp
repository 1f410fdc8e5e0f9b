/*
 * Keeps a memory file in one buffer that threads read, write, resize or view under a single mutex.
 * Growth goes through EnsureCapacity, which takes no lock itself, so Write and SetSize call it
 * with the mutex held. Length counts the bytes that exist and capacity the bytes that fit.
 */
#include "Runtime/AssetLoading/MemoryFiles/SingleBlockMemoryFileData.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemoryLabel label, void* buffer, uint64_t length,
                                                     bool takeOwnership)
    : MemoryFileData(label)
{
    if (buffer != nullptr)
    {
        m_Bytes = static_cast<uint8_t*>(buffer);
        m_Length = length;
        m_Capacity = length;
        m_Borrowed = !takeOwnership;
    }
    else if (length > 0)
    {
        // Only reserves room: m_Length stays 0, so the new file reads as empty.
        EnsureCapacity(length);
    }
}

SingleBlockMemoryFileData::~SingleBlockMemoryFileData()
{
    if (!m_Borrowed)
        FreeLabeled(m_Bytes, m_Label);
}

bool SingleBlockMemoryFileData::EnsureCapacity(uint64_t capacity)
{
    if (capacity <= m_Capacity)
        return true;
    if (m_Borrowed)
        return false;
    // Doubling spares small appends a copy each time: at capacity 100, a request for 120 gets 200
    // and one for 500 gets 500.
    uint64_t grown = std::max(capacity, m_Capacity * 2);
    void* bytes = AllocateLabeledWithOptions(size_t(grown), kDefaultMemoryAlignment, m_Label,
                                             kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    if (bytes == nullptr)
        return false;
    if (m_Length > 0)
        memcpy(bytes, m_Bytes, size_t(m_Length));
    FreeLabeled(m_Bytes, m_Label);
    m_Bytes = static_cast<uint8_t*>(bytes);
    m_Capacity = grown;
    return true;
}

uint64_t SingleBlockMemoryFileData::Read(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Mutex);
    if (position >= m_Length)
        return 0;
    uint64_t count = std::min(size, m_Length - position);
    memcpy(destination, m_Bytes + position, size_t(count));
    return count;
}

uint64_t SingleBlockMemoryFileData::Write(uint64_t position, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Mutex);
    uint64_t end = position + size;
    if (end < position)
        return 0;
    if (m_Borrowed)
    {
        if (position >= m_Capacity)
            return 0;
        // With capacity 10, writing 5 bytes at position 8 stores 2 and returns 2.
        end = std::min(end, m_Capacity);
    }
    else if (!EnsureCapacity(end))
        return 0;
    uint64_t count = end - position;
    // A write beyond the end zeroes the gap: length 4 and position 10 clear bytes 4 to 9.
    if (position > m_Length)
        memset(m_Bytes + m_Length, 0, size_t(position - m_Length));
    memcpy(m_Bytes + position, source, size_t(count));
    m_Length = std::max(m_Length, end);
    return count;
}

void SingleBlockMemoryFileData::SetSize(uint64_t size)
{
    Mutex::AutoLock lock(m_Mutex);
    uint64_t newLength = m_Borrowed ? std::min(size, m_Capacity) : size;
    if (!EnsureCapacity(newLength))
        return;
    // Shrinking leaves old bytes in the buffer, so growing again has to clear them.
    if (newLength > m_Length)
        memset(m_Bytes + m_Length, 0, size_t(newLength - m_Length));
    m_Length = newLength;
}

uint64_t SingleBlockMemoryFileData::GetSize()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Length;
}

bool SingleBlockMemoryFileData::Lock(void** view)
{
    // Held until Unlock, so no other thread can move the buffer while the view is in use.
    m_Mutex.Lock();
    *view = m_Length > 0 ? m_Bytes : nullptr;
    return true;
}

void SingleBlockMemoryFileData::Unlock(void*)
{
    m_Mutex.Unlock();
}
