#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

class ResourceImageBuffer;

// The companion resource files of a serialized file, one image per kind.
enum ResourceImageKind
{
    kResourceImageGPU = 0,
    kResourceImageDefault = 1,
    kResourceImageStreamed = 2,
    kResourceImageKindCount = 3,
};

// Reads one object's bytes from a block source. Small reads inside the current span are a
// comparison and a copy; everything else goes through the checked slow paths. Stored data
// is never trusted: a read outside [position, position + size) or past the source zero-fills
// its destination, logs the corrupted-file message once and leaves the reader out of bounds.
//
// The span is the source's resident bytes when the object starts inside them (nothing is
// locked), else a locked block. Its readable length is cut at the end of the object, so a
// read that passes the inline comparison can hand out neither a neighbouring object's bytes
// nor bytes past the source.
class CacheStreamReader
{
public:
    CacheStreamReader() = default;
    ~CacheStreamReader()
    {
        if (m_Block >= 0)
            ReleaseSpan();
    }
    CacheStreamReader(const CacheStreamReader&) = delete;
    CacheStreamReader& operator=(const CacheStreamReader&) = delete;

    void Init(CacheReaderBase& source, size_t position, size_t size)
    {
        if (m_Block >= 0)
            ReleaseSpan();
        m_Source = &source;
        m_BlockSize = 0;
        m_MinimumPosition = position;
        m_MaximumPosition = position + size;
        m_OutOfBounds = false;
        const CacheReaderBase::ResidentBytes& resident = source.GetResidentBytes();
        size_t offset = position - resident.start;
        // Inside the resident bytes the position lies inside the source, so nothing is left
        // to check and nothing to lock.
        if (offset < resident.length && m_MaximumPosition >= position)
        {
            m_BlockBegin = resident.begin;
            m_BlockStart = resident.start;
            m_SpanLength = resident.length;
            size_t objectEnd = m_MaximumPosition - resident.start;
            m_BlockLength = objectEnd < resident.length ? objectEnd : resident.length;
            m_CursorOffset = offset;
            return;
        }
        InitFromLockedBlock(position);
    }
    void SetPosition(size_t position);
    size_t GetPosition() const { return m_BlockStart + m_CursorOffset; }
    // Releases the span and returns the final position for the caller to compare.
    size_t End()
    {
        // Inside the span and never out of bounds, the position lies inside the object and
        // the source: nothing to report.
        if (m_OutOfBounds || m_CursorOffset > m_BlockLength || m_BlockBegin == nullptr)
            return EndOutsideSpan();
        size_t position = GetPosition();
        ReleaseSpan();
        return position;
    }

    template <class T>
    void ReadValue(T& value)
    {
        if (FitsInSpan(sizeof(T)))
        {
            std::memcpy(&value, m_BlockBegin + m_CursorOffset, sizeof(T));
            m_CursorOffset += sizeof(T);
        }
        else
        {
            Read(&value, sizeof(T));
        }
    }
    void ReadByte(uint8_t& value) { ReadValue(value); }

    // Small reads that may leave the block (at most one block).
    void Read(void* destination, size_t size) { ReadFrom(GetPosition(), destination, size); }
    // Arrays and other long runs. An empty run reads nothing, wherever the cursor stands (the
    // destination of an empty container may be null).
    void ReadLarge(void* destination, size_t size)
    {
        if (size == 0)
            return;
        if (FitsInSpan(size))
        {
            CopyBytes(destination, m_BlockBegin + m_CursorOffset, size);
            m_CursorOffset += size;
            return;
        }
        ReadLargeOutsideSpan(destination, size);
    }

    // The next size bytes where they lie, the cursor moved past them, when the span holds all
    // of them; null, the cursor left alone, otherwise (the caller then reads a copy). The
    // bytes stay valid until the next call on the reader.
    const uint8_t* TakeSpanBytes(size_t size)
    {
        if (!FitsInSpan(size))
            return nullptr;
        const uint8_t* bytes = m_BlockBegin + m_CursorOffset;
        m_CursorOffset += size;
        return bytes;
    }

    // The span as a reader of many small values in a row sees it, to keep the cursor in a
    // register: its first byte, the cursor's offset from there and the readable length (the
    // cursor may lie past it, see Align). Such a reader hands its cursor back with
    // SetSpanCursorOffset before any other call on this reader; an offset at most the readable
    // length keeps every guarantee above.
    const uint8_t* GetSpanBegin() const { return m_BlockBegin; }
    size_t GetSpanCursorOffset() const { return m_CursorOffset; }
    size_t GetSpanReadableLength() const { return m_BlockLength; }
    void SetSpanCursorOffset(size_t offset) { m_CursorOffset = offset; }

    // Two overlapping word moves, the first and the last word of the run, cover every length
    // from one word to two.
    template <typename Word>
    static void CopyHeadAndTail(uint8_t* to, const uint8_t* source, size_t size)
    {
        Word head;
        Word tail;
        std::memcpy(&head, source, sizeof(Word));
        std::memcpy(&tail, source + size - sizeof(Word), sizeof(Word));
        std::memcpy(to, &head, sizeof(Word));
        std::memcpy(to + size - sizeof(Word), &tail, sizeof(Word));
    }

    // Copies short runs (the strings and small arrays of most objects) inline, long ones
    // with memcpy; for callers that copy bytes they took from the span themselves.
    static void CopyBytes(void* destination, const uint8_t* source, size_t size)
    {
        uint8_t* to = static_cast<uint8_t*>(destination);
        if (size > 16)
        {
            std::memcpy(to, source, size);
        }
        else if (size >= 8)
        {
            CopyHeadAndTail<uint64_t>(to, source, size);
        }
        else if (size >= 4)
        {
            CopyHeadAndTail<uint32_t>(to, source, size);
        }
        else
        {
            for (size_t i = 0; i < size; ++i)
                to[i] = source[i];
        }
    }

    // Fixed-size reads at an absolute position; the cursor ends after the value.
    void ReadByteAt(uint8_t& value, size_t position) { ReadAt(&value, 1, position); }
    void ReadUInt16At(uint16_t& value, size_t position) { ReadAt(&value, 2, position); }
    void ReadUInt32At(uint32_t& value, size_t position) { ReadAt(&value, 4, position); }
    void ReadSInt32At(int32_t& value, size_t position) { ReadAt(&value, 4, position); }
    void ReadSInt64At(int64_t& value, size_t position) { ReadAt(&value, 8, position); }
    void ReadUInt64At(uint64_t& value, size_t position) { ReadAt(&value, 8, position); }
    void ReadAt(void* destination, size_t size, size_t position);

    void Skip(size_t size);
    // Forward to the next multiple of 4 (spans start at block starts, which are multiples of
    // 4); reads and checks nothing.
    void Align() { m_CursorOffset = (m_CursorOffset + 3) & ~size_t(3); }

    // Runs the bounds check for [position, position + size): false, with the corrupted-file
    // message, when that range lies outside the object or the source.
    bool CheckRange(size_t position, size_t size);
    // Whether size more bytes lie inside the object; if not, the bounds check reports it.
    bool CheckBytesLeft(uint64_t size)
    {
        if (m_CursorOffset <= m_BlockLength && size <= m_BlockLength - m_CursorOffset)
            return true;
        return CheckBytesLeftPastSpan(size);
    }
    bool IsOutOfBounds() const { return m_OutOfBounds; }
    // Bytes between the cursor and the end of the readable range (0 when past it).
    size_t BytesLeft() const;

    size_t GetMinimumPosition() const { return m_MinimumPosition; }
    size_t GetMaximumPosition() const { return m_MaximumPosition; }
    CacheReaderBase* GetSource() const { return m_Source; }

    ResourceImageBuffer* GetResourceImage(ResourceImageKind kind) const { return m_ResourceImages[kind]; }
    void SetResourceImage(ResourceImageKind kind, ResourceImageBuffer* image) { m_ResourceImages[kind] = image; }

private:
    // The cursor offset never wraps (positions the span cannot hold detach the cursor, see
    // DetachCursor), so the sum cannot overflow.
    bool FitsInSpan(size_t size) const { return m_CursorOffset + size <= m_BlockLength; }


    void InitFromLockedBlock(size_t position);
    // The source's block size, asked for on first need: reads inside resident bytes never
    // need it. False for a source without blocks.
    bool HasBlocks();
    void ReadFrom(size_t position, void* destination, size_t size);
    void ReadLargeOutsideSpan(void* destination, size_t size);
    bool CheckBytesLeftPastSpan(uint64_t size);
    size_t EndOutsideSpan();
    void MoveCursorTo(size_t position);
    void DetachCursor(size_t position);
    // Whether the span holds position (a detached cursor or an empty block holds nothing).
    bool SpanHolds(size_t position) const;
    void LockBlockHolding(size_t position);
    // Unlocks the block when one is locked; the span then holds nothing.
    void ReleaseSpan()
    {
        if (m_Block >= 0)
            UnlockBlock();
        m_BlockBegin = nullptr;
        m_BlockLength = 0;
        m_SpanLength = 0;
    }
    void UnlockBlock();
    void LogCorruptedFile();
    // Copies the part of [position, position + size) that the span holds; answers the bytes
    // copied.
    size_t CopyFromSpan(uint8_t* destination, size_t position, size_t size) const;
    // A source that failed to supply bytes inside the object: the corrupted-file message, and
    // the destination reads as zero.
    void ReportUnreadableRange(uint8_t* destination, size_t size);

    // The cursor is an offset from the span's first byte, which lies at absolute position
    // m_BlockStart. It may lie past the readable bytes (after Skip, Align or a long read)
    // until the next read relocates it.
    size_t m_CursorOffset = 0;
    const uint8_t* m_BlockBegin = nullptr;
    // Readable bytes of the span: its length, cut at the end of the object.
    size_t m_BlockLength = 0;
    size_t m_BlockStart = 0;
    // The span's whole length as the source gave it.
    size_t m_SpanLength = 0;
    CacheReaderBase* m_Source = nullptr;
    // The locked block, -1 when none is (also when the span is resident bytes).
    int32_t m_Block = -1;
    bool m_OutOfBounds = false;
    size_t m_BlockSize = 0;
    size_t m_MinimumPosition = 0;
    size_t m_MaximumPosition = 0;
    ResourceImageBuffer* m_ResourceImages[kResourceImageKindCount] = {nullptr, nullptr, nullptr};
};
