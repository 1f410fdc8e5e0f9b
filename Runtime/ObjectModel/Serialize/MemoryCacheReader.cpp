/*
 * Serves blocks and ranges straight from a byte array in memory: a lock only computes pointers
 * into it, and a range read copies without taking a lock.
 */
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

bool MemoryCacheReader::ReadRange(void* destination, size_t position, size_t size)
{
    // Bytes past the array read as zero rather than from beyond it.
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    size_t length = m_Data->size();
    size_t available = position < length ? std::min(size, length - position) : 0;
    if (available > 0)
        std::memcpy(bytes, m_Data->data() + position, available);
    if (available < size)
        std::memset(bytes + available, 0, size - available);
    return available == size;
}

void MemoryCacheReader::LockBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    size_t start = static_cast<size_t>(block) * GetBlockSize();
    size_t length = m_Data->size();
    // With 600 bytes, block 2 starts at 512 and gets 88 bytes, while block 3 gets none. The empty
    // lock was counted too, so it needs its unlock.
    if (block < 0 || start >= length)
    {
        *begin = nullptr;
        *end = nullptr;
        return;
    }
    *begin = const_cast<uint8_t*>(m_Data->data()) + start;
    *end = *begin + std::min(GetBlockSize(), length - start);
}
