/*
 * Grows a byte array as blocks are locked for writing, each lock extending it to the end of a
 * whole block. FinishWriting then cuts the array to the bytes really written.
 */
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include <algorithm>
#include <utility>

bool MemoryCacheWriter::FinishWriting(size_t size)
{
    m_Data->reserve(size);
    m_Data->resize(size);
    // Trim the doubled capacity once; borrowed memory stays as it is.
    if (!m_Data->owns_external() && m_Data->capacity() > size)
    {
        dynamic_array<uint8_t> trimmed(m_Data->label());
        trimmed.reserve(size);
        trimmed.append(m_Data->begin(), m_Data->end());
        *m_Data = std::move(trimmed);
    }
    return m_Data->size() == size;
}

void MemoryCacheWriter::LockBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    size_t start = static_cast<size_t>(block < 0 ? 0 : block) * GetBlockSize();
    size_t wanted = start + GetBlockSize();
    if (m_Data->size() < wanted)
    {
        // Doubling keeps sequential writing from reallocating at each block; the wanted size wins
        // when a lock jumps further ahead.
        if (m_Data->capacity() < wanted)
            m_Data->reserve(std::max(m_Data->capacity() * 2, wanted));
        m_Data->resize(wanted);
    }
    // An array that could not grow yields a null range, which the caller has to check.
    if (m_Data->size() < wanted)
    {
        *begin = nullptr;
        *end = nullptr;
        return;
    }
    *begin = m_Data->data() + start;
    *end = *begin + GetBlockSize();
}
