#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"

#include <algorithm>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"

void CacheStreamReader::InitFromLockedBlock(size_t position)
{
    if (!HasBlocks())
    {
        DetachCursor(position);
        m_OutOfBounds = true;
        return;
    }
    LockBlockHolding(position);
    MoveCursorTo(position);
    // A position inside the block's bytes lies inside the source and the object; only an
    // empty or short block needs the full check.
    if (m_CursorOffset > m_BlockLength || m_BlockLength == 0)
        CheckRange(position, 0);
}

bool CacheStreamReader::HasBlocks()
{
    if (m_BlockSize == 0 && m_Source != nullptr)
        m_BlockSize = m_Source->GetBlockSize();
    return m_BlockSize != 0;
}

void CacheStreamReader::UnlockBlock()
{
    if (m_Source != nullptr)
        m_Source->UnlockBlock(m_Block);
    m_Block = -1;
}

void CacheStreamReader::LockBlockHolding(size_t position)
{
    ReleaseSpan();
    size_t block = position / m_BlockSize;
    // Block numbers are int32: a position beyond them has no block and nothing readable.
    if (block > static_cast<size_t>(INT32_MAX))
    {
        DetachCursor(position);
        return;
    }
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Source->LockBlock(static_cast<int32_t>(block), &begin, &end);
    m_Block = static_cast<int32_t>(block);
    m_BlockBegin = begin;
    m_BlockStart = block * m_BlockSize;
    m_SpanLength = (begin != nullptr && end > begin) ? static_cast<size_t>(end - begin) : 0;
    // Every span is cut at the object's end, so the fast paths can never hand out the bytes
    // of a neighbouring object.
    m_BlockLength = m_MaximumPosition < m_BlockStart ? 0 : std::min(m_SpanLength, m_MaximumPosition - m_BlockStart);
}

bool CacheStreamReader::SpanHolds(size_t position) const
{
    return m_BlockBegin != nullptr && position >= m_BlockStart && position - m_BlockStart < m_SpanLength;
}

void CacheStreamReader::MoveCursorTo(size_t position)
{
    if (position >= m_BlockStart && position - m_BlockStart <= m_SpanLength)
        m_CursorOffset = position - m_BlockStart;
    else
        DetachCursor(position);
}

// A position outside the span (a refused read or skip, or a long read that went past the
// span) is kept as a start with nothing readable: the cursor offset stays small, and every
// later read takes the checked path, which locks the right block again. A locked block stays
// locked until then.
void CacheStreamReader::DetachCursor(size_t position)
{
    m_BlockBegin = nullptr;
    m_BlockLength = 0;
    m_SpanLength = 0;
    m_BlockStart = position & ~size_t(3);
    m_CursorOffset = position & 3;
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

bool CacheStreamReader::CheckBytesLeftPastSpan(uint64_t size)
{
    if (size <= BytesLeft())
        return true;
    CheckRange(GetPosition(), static_cast<size_t>(size));
    return false;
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
    if (!CheckRange(position, 0) || !HasBlocks())
        return;
    if (!SpanHolds(position))
        LockBlockHolding(position);
    MoveCursorTo(position);
}

size_t CacheStreamReader::EndOutsideSpan()
{
    if (m_Source == nullptr || !HasBlocks())
        return 0;
    size_t position = GetPosition();
    CheckRange(position, 0);
    ReleaseSpan();
    return position;
}

size_t CacheStreamReader::CopyFromSpan(uint8_t* destination, size_t position, size_t size) const
{
    if (m_BlockBegin == nullptr)
        return 0;
    size_t spanEnd = m_BlockStart + m_BlockLength;
    size_t from = std::max(position, m_BlockStart);
    size_t to = std::min(position + size, spanEnd);
    if (from >= to)
        return 0;
    std::memcpy(destination + (from - position), m_BlockBegin + (from - m_BlockStart), to - from);
    return to - from;
}

void CacheStreamReader::ReadFrom(size_t position, void* destination, size_t size)
{
    if (size == 0)
        return;
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    // Whatever no block supplies reads as zero, also from a block that came back short.
    std::memset(bytes, 0, size);
    if (m_Source == nullptr || !HasBlocks())
        return;
    if (!CheckRange(position, size))
    {
        // A refused read consumes nothing; the cursor stays at the position it was asked for.
        MoveCursorTo(position);
        return;
    }
    // The checked range includes position itself, so only the span may need to change.
    if (!SpanHolds(position))
        LockBlockHolding(position);
    MoveCursorTo(position);
    size_t copied = CopyFromSpan(bytes, position, size);
    size_t rest = position + copied;
    // The rest lies in the following block (a read spans at most two); a block that came
    // back short leaves its own rest unread.
    if (copied < size && rest / m_BlockSize != m_BlockStart / m_BlockSize)
    {
        LockBlockHolding(rest);
        copied += CopyFromSpan(bytes + copied, rest, size - copied);
    }
    MoveCursorTo(position + size);
    // The range lies inside the object and the source, so a shortfall is a block the source
    // could not read: never hand out what the buffer held before.
    if (copied < size)
        ReportUnreadableRange(bytes, size);
}

void CacheStreamReader::ReadLargeOutsideSpan(void* destination, size_t size)
{
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    if (m_Source == nullptr || !HasBlocks())
    {
        std::memset(bytes, 0, size);
        return;
    }
    size_t position = GetPosition();
    // A run of at most one block spans at most two: the small-read path moves it.
    if (size <= m_BlockSize)
    {
        ReadFrom(position, bytes, size);
        return;
    }
    if (!CheckRange(position, size))
    {
        std::memset(bytes, 0, size);
        return;
    }
    size_t done = 0;
    if (position % m_BlockSize != 0)
    {
        size_t head = std::min(size, m_BlockSize - position % m_BlockSize);
        ReadFrom(position, bytes, head);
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
        position += whole * m_BlockSize;
        // Past the span: the next read relocates the cursor.
        MoveCursorTo(position);
    }
    while (done < size)
    {
        size_t piece = std::min(size - done, m_BlockSize);
        ReadFrom(position, bytes + done, piece);
        done += piece;
        position += piece;
    }
}

void CacheStreamReader::ReadAt(void* destination, size_t size, size_t position)
{
    // Positional reads come from stored offsets, so the fast path also refuses positions
    // before the object.
    if (position >= m_MinimumPosition && position >= m_BlockStart && position - m_BlockStart <= m_BlockLength &&
        size <= m_BlockLength - (position - m_BlockStart))
    {
        m_CursorOffset = position - m_BlockStart;
        std::memcpy(destination, m_BlockBegin + m_CursorOffset, size);
        m_CursorOffset += size;
        return;
    }
    ReadFrom(position, destination, size);
}

void CacheStreamReader::Skip(size_t size)
{
    if (FitsInSpan(size))
    {
        m_CursorOffset += size;
        return;
    }
    size_t position = GetPosition();
    // A skip past the end of the address space stays there instead of wrapping round.
    position = size > SIZE_MAX - position ? SIZE_MAX : position + size;
    MoveCursorTo(position);
    if (m_CursorOffset > m_BlockLength)
        SetPosition(position);
}
