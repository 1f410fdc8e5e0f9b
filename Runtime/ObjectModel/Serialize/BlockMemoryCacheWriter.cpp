/*
 * Keeps written bytes in separately allocated blocks, so growing the list never moves a block
 * already handed out. Locking a block extends the list to reach it. Finishing trims the list to
 * the final size and reports whether the blocks it keeps were all allocated.
 */
#include "Runtime/ObjectModel/Serialize/BlockMemoryCacheWriter.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label) : m_Label(label)
{
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlockList(0);
}

void BlockMemoryCacheWriter::ResizeBlockList(size_t count)
{
    while (m_Blocks.size() > count)
    {
        FreeLabeled(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(AllocateLabeled(kBlockSize, m_Label, 16, "", __LINE__)));
}

bool BlockMemoryCacheWriter::FinishWriting(size_t size)
{
    m_Size = size;
    // One block beyond the full ones stays, as the stream writer locks it once the previous is
    // full: 512 bytes keep 512 / 256 + 1 = 3.
    ResizeBlockList(size / kBlockSize + 1);
    // A block that could not be allocated lost what was written into it.
    for (uint8_t* block : m_Blocks)
    {
        if (block == nullptr)
            return false;
    }
    return true;
}

void BlockMemoryCacheWriter::LockBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    size_t index = static_cast<size_t>(block < 0 ? 0 : block);
    if (m_Blocks.size() < index + 1)
        ResizeBlockList(index + 1);
    *begin = m_Blocks[index];
    *end = *begin == nullptr ? nullptr : *begin + kBlockSize;
}
