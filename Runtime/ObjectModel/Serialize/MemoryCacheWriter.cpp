#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include <algorithm>

bool MemoryCacheWriter::FinishWriting(size_t size)
{
    m_Data->resize(size);
    m_Data->shrink_to_fit();
    return true;
}

void MemoryCacheWriter::LockBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    size_t start = static_cast<size_t>(block < 0 ? 0 : block) * GetBlockSize();
    size_t wanted = start + GetBlockSize();
    if (m_Data->size() < wanted)
    {
        if (m_Data->capacity() < wanted)
            m_Data->reserve(std::max(m_Data->capacity() * 2, wanted));
        m_Data->resize(wanted);
    }
    *begin = m_Data->data() + start;
    *end = *begin + GetBlockSize();
}
