#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

#include "Runtime/ObjectModel/Serialize/ReadCacherRange.h"

bool MemoryCacherReadBlocks::ReadRange(void* destination, size_t position, size_t size)
{
    return ReadCacherRange(*this, destination, position, size);
}

void MemoryCacherReadBlocks::LockBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    size_t start = static_cast<size_t>(block < 0 ? 0 : block) * m_BlockSize;
    // A block past the data does not exist in the array: hand out an empty range.
    if (block < 0 || start >= GetLength() || m_Blocks == nullptr || m_Blocks[block] == nullptr)
    {
        *begin = nullptr;
        *end = nullptr;
        return;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min(m_BlockSize, GetLength() - start);
}
