#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"

#include <algorithm>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"

CacheStreamReader::~CacheStreamReader()
{
    UnlockCurrentBlock();
}

void CacheStreamReader::Init(CacheReaderBase& source, size_t position, size_t size)
{
    UnlockCurrentBlock();
    m_Source = &source;
    m_BlockSize = source.GetBlockSize();
    m_MinimumPosition = position;
    m_MaximumPosition = position + size;
    m_OutOfBounds = false;
    if (m_BlockSize == 0)
    {
        m_OutOfBounds = true;
        return;
    }
    LockBlockHolding(position);
    m_CursorOffset = static_cast<int64_t>(position - static_cast<size_t>(m_Block) * m_BlockSize);
    SetPosition(position);
}

void CacheStreamReader::UnlockCurrentBlock()
{
    if (m_Block >= 0 && m_Source != nullptr)
        m_Source->UnlockBlock(m_Block);
    m_Block = -1;
    m_BlockBegin = nullptr;
    m_BlockLength = 0;
}

void CacheStreamReader::LockBlockHolding(size_t position)
{
    int32_t block = static_cast<int32_t>(position / m_BlockSize);
    UnlockCurrentBlock();
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Source->LockBlock(block, &begin, &end);
    m_Block = block;
    m_BlockBegin = begin;
    m_BlockLength = (begin != nullptr && end > begin) ? static_cast<size_t>(end - begin) : 0;
    // Every locked block is clamped to the object's range, so the fast paths can never hand
    // out the bytes of a neighbouring object.
    size_t blockStart = static_cast<size_t>(block) * m_BlockSize;
    if (m_MaximumPosition < blockStart)
        m_BlockLength = 0;
    else
        m_BlockLength = std::min(m_BlockLength, m_MaximumPosition - blockStart);
}

bool CacheStreamReader::CheckRange(size_t position, size_t size)
{
    if (m_OutOfBounds)
        return false;
    // A size larger than the distance to the end cannot be added without overflow; it fails
    // the same tests.
    size_t length = m_Source != nullptr ? m_Source->GetLength() : 0;
    bool pastLength = position > length || size > length - position;
    bool pastMaximum = position > m_MaximumPosition || size > m_MaximumPosition - position;
    bool beforeMinimum = position < m_MinimumPosition;
    for (bool failed : {pastLength, pastMaximum, beforeMinimum})
    {
        if (failed)
            LogCorruptedFile();
    }
    return !m_OutOfBounds;
}

void CacheStreamReader::LogCorruptedFile()
{
    const char* path = m_Source != nullptr ? m_Source->GetPath() : "";
    std::string message =
        std::string("The file '") + path + "' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
    PostLogEntry(message.c_str(), 0, "", __LINE__, kLogModeFatalError);
    m_OutOfBounds = true;
}

void CacheStreamReader::ReportUnreadableRange(uint8_t* destination, size_t size)
{
    std::memset(destination, 0, size);
    if (!m_OutOfBounds)
        LogCorruptedFile();
}

size_t CacheStreamReader::BytesLeft() const
{
    size_t position = GetPosition();
    return position < m_MaximumPosition ? m_MaximumPosition - position : 0;
}

void CacheStreamReader::SetPosition(size_t position)
{
    if (!CheckRange(position, 0))
        return;
    if (m_Block < 0 || position / m_BlockSize != static_cast<size_t>(m_Block))
        LockBlockHolding(position);
    m_CursorOffset = static_cast<int64_t>(position - static_cast<size_t>(m_Block) * m_BlockSize);
}

size_t CacheStreamReader::End()
{
    if (m_Source == nullptr || m_BlockSize == 0)
        return 0;
    size_t position = GetPosition();
    CheckRange(position, 0);
    UnlockCurrentBlock();
    return position;
}

size_t CacheStreamReader::CopyFromLockedBlock(uint8_t* destination, size_t position, size_t size) const
{
    if (m_Block < 0 || m_BlockBegin == nullptr)
        return 0;
    size_t blockStart = static_cast<size_t>(m_Block) * m_BlockSize;
    size_t blockEnd = blockStart + m_BlockLength;
    size_t from = std::max(position, blockStart);
    size_t to = std::min(position + size, blockEnd);
    if (from >= to)
        return 0;
    std::memcpy(destination + (from - position), m_BlockBegin + (from - blockStart), to - from);
    return to - from;
}

void CacheStreamReader::Read(void* destination, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    if (m_Source == nullptr || m_BlockSize == 0)
    {
        std::memset(bytes, 0, size);
        return;
    }
    size_t position = GetPosition();
    // Whatever no block supplies reads as zero, also from a block that came back short.
    std::memset(bytes, 0, size);
    if (!CheckRange(position, size))
        return;
    SetPosition(position);
    size_t copied = CopyFromLockedBlock(bytes, position, size);
    m_CursorOffset += static_cast<int64_t>(size);
    if (static_cast<size_t>(m_CursorOffset) > m_BlockLength)
    {
        size_t next = position + size;
        if (next / m_BlockSize != static_cast<size_t>(m_Block))
        {
            LockBlockHolding(next);
            copied += CopyFromLockedBlock(bytes, position, size);
        }
        m_CursorOffset = static_cast<int64_t>(next - static_cast<size_t>(m_Block) * m_BlockSize);
    }
    // The range lies inside the object and the source, so a shortfall is a block the source
    // could not read: never hand out what the buffer held before.
    if (copied < size)
        ReportUnreadableRange(bytes, size);
}

void CacheStreamReader::ReadLarge(void* destination, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    if (m_CursorOffset >= 0 && static_cast<size_t>(m_CursorOffset) + size <= m_BlockLength)
    {
        if (size != 0)
            std::memcpy(bytes, m_BlockBegin + m_CursorOffset, size);
        m_CursorOffset += static_cast<int64_t>(size);
        return;
    }
    if (m_Source == nullptr || m_BlockSize == 0)
    {
        std::memset(bytes, 0, size);
        return;
    }
    size_t position = GetPosition();
    if (!CheckRange(position, size))
    {
        std::memset(bytes, 0, size);
        return;
    }
    size_t done = 0;
    if (position % m_BlockSize != 0)
    {
        size_t head = std::min(size, m_BlockSize - position % m_BlockSize);
        Read(bytes, head);
        done = head;
        position += head;
    }
    size_t remaining = size - done;
    size_t limit = std::min(m_Source->GetLength(), position + remaining);
    size_t whole = limit > position ? (limit - position) / m_BlockSize : 0;
    if (whole > 0)
    {
        if (!m_Source->ReadRange(bytes + done, position, whole * m_BlockSize))
            ReportUnreadableRange(bytes + done, whole * m_BlockSize);
        done += whole * m_BlockSize;
        m_CursorOffset += static_cast<int64_t>(whole * m_BlockSize);
    }
    while (done < size)
    {
        size_t piece = std::min(size - done, m_BlockSize);
        Read(bytes + done, piece);
        done += piece;
    }
}

void CacheStreamReader::ReadAt(void* destination, size_t size, size_t position)
{
    int64_t blockStart = m_Block < 0 ? 0 : static_cast<int64_t>(m_Block) * static_cast<int64_t>(m_BlockSize);
    m_CursorOffset = static_cast<int64_t>(position) - blockStart;
    // Positional reads come from stored offsets, so the fast path also refuses positions
    // before the object.
    if (m_Block >= 0 && position >= m_MinimumPosition && m_CursorOffset >= 0 &&
        static_cast<size_t>(m_CursorOffset) + size <= m_BlockLength)
    {
        std::memcpy(destination, m_BlockBegin + m_CursorOffset, size);
        m_CursorOffset += static_cast<int64_t>(size);
        return;
    }
    Read(destination, size);
}

void CacheStreamReader::Skip(size_t size)
{
    m_CursorOffset += static_cast<int64_t>(size);
    if (m_CursorOffset < 0 || static_cast<size_t>(m_CursorOffset) > m_BlockLength)
        SetPosition(GetPosition());
}

void CacheStreamReader::Align()
{
    m_CursorOffset = (m_CursorOffset + 3) & ~int64_t(3);
}
