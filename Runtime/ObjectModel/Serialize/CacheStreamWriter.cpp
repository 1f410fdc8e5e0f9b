/*
 * Streams bytes into a block sink, holding one block locked from Init until Finish and copying
 * straight into it. Longer runs are cut into pieces of at most one block, so a single write
 * crosses at most one boundary. Finish unlocks the block and hands the sink the total length.
 */
#include "Runtime/ObjectModel/Serialize/CacheStreamWriter.h"

#include <algorithm>

CacheStreamWriter::~CacheStreamWriter()
{
    if (m_Block >= 0 && m_Sink != nullptr)
        m_Sink->UnlockBlock(m_Block);
}

void CacheStreamWriter::Init(CacheWriterBase& sink)
{
    m_Sink = &sink;
    m_BlockSize = sink.GetBlockSize();
    m_Block = 0;
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    sink.LockBlock(0, &begin, &end);
    m_BlockBegin = begin;
    m_BlockLength = (begin != nullptr && end > begin) ? static_cast<size_t>(end - begin) : 0;
    m_CursorOffset = 0;
}

void CacheStreamWriter::Write(const void* source, size_t size)
{
    if (m_Sink == nullptr || size > m_BlockSize)
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    size_t position = GetPosition();
    size_t fits = m_CursorOffset < m_BlockLength ? std::min(size, m_BlockLength - m_CursorOffset) : 0;
    if (fits > 0)
        std::memcpy(m_BlockBegin + m_CursorOffset, bytes, fits);

    size_t next = position + size;
    size_t nextBlock = next / m_BlockSize;
    // With 256-byte blocks, 10 bytes at position 250 put 6 here; next is 260, so block 1 is
    // locked, the cursor becomes 4 and the last 4 bytes go to its start. A write ending exactly at
    // 256 also moves on, with nothing left over.
    if (nextBlock == static_cast<size_t>(m_Block) + 1)
    {
        m_Sink->UnlockBlock(m_Block);
        m_Block = static_cast<int32_t>(nextBlock);
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        m_Sink->LockBlock(m_Block, &begin, &end);
        m_BlockBegin = begin;
        m_BlockLength = (begin != nullptr && end > begin) ? static_cast<size_t>(end - begin) : 0;
    }
    m_CursorOffset = next - static_cast<size_t>(m_Block) * m_BlockSize;

    size_t remainder = size - fits;
    if (remainder > 0 && m_CursorOffset >= remainder && m_CursorOffset <= m_BlockLength)
        std::memcpy(m_BlockBegin + (m_CursorOffset - remainder), bytes + fits, remainder);
}

void CacheStreamWriter::WriteLarge(const void* source, size_t size)
{
    // Strictly less: a run that exactly fills the block must go through Write, which locks the
    // following one.
    if (m_CursorOffset + size < m_BlockLength)
    {
        if (size != 0)
            std::memcpy(m_BlockBegin + m_CursorOffset, source, size);
        m_CursorOffset += size;
        return;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    size_t done = 0;
    while (done < size && m_BlockSize > 0)
    {
        size_t piece = std::min(size - done, m_BlockSize);
        Write(bytes + done, piece);
        done += piece;
    }
}

void CacheStreamWriter::Align()
{
    // Pads with zeros: position 5 gets three and ends at 8.
    while (GetPosition() % 4 != 0)
        WriteByte(0);
}

bool CacheStreamWriter::Finish()
{
    if (m_Sink == nullptr)
        return false;
    size_t position = GetPosition();
    if (m_Block >= 0)
        m_Sink->UnlockBlock(m_Block);
    // Keeps the destructor from unlocking the block a second time.
    m_Block = -1;
    m_BlockBegin = nullptr;
    m_BlockLength = 0;
    m_CursorOffset = 0;
    return m_Sink->FinishWriting(position);
}
