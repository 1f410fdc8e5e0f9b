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

// Reads one object's bytes from a block source. Small reads inside the locked block are a
// comparison and a copy; everything else goes through the checked slow paths. Stored data
// is never trusted: a read outside [position, position + size) or past the source zero-fills
// its destination, logs the corrupted-file message once and leaves the reader out of bounds.
class CacheStreamReader
{
public:
    CacheStreamReader() = default;
    ~CacheStreamReader();
    CacheStreamReader(const CacheStreamReader&) = delete;
    CacheStreamReader& operator=(const CacheStreamReader&) = delete;

    void Init(CacheReaderBase& source, size_t position, size_t size);
    void SetPosition(size_t position);
    size_t GetPosition() const
    {
        int64_t blockStart = m_Block < 0 ? 0 : static_cast<int64_t>(m_Block) * static_cast<int64_t>(m_BlockSize);
        int64_t position = blockStart + m_CursorOffset;
        return position < 0 ? 0 : static_cast<size_t>(position);
    }
    // Releases the block and returns the final position for the caller to compare.
    size_t End();

    template <class T>
    void ReadValue(T& value)
    {
        if (m_CursorOffset >= 0 && static_cast<size_t>(m_CursorOffset) + sizeof(T) <= m_BlockLength)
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
    void Read(void* destination, size_t size);
    // Arrays and other long runs.
    void ReadLarge(void* destination, size_t size);

    // Fixed-size reads at an absolute position; the cursor ends after the value.
    void ReadByteAt(uint8_t& value, size_t position) { ReadAt(&value, 1, position); }
    void ReadUInt16At(uint16_t& value, size_t position) { ReadAt(&value, 2, position); }
    void ReadUInt32At(uint32_t& value, size_t position) { ReadAt(&value, 4, position); }
    void ReadSInt32At(int32_t& value, size_t position) { ReadAt(&value, 4, position); }
    void ReadSInt64At(int64_t& value, size_t position) { ReadAt(&value, 8, position); }
    void ReadUInt64At(uint64_t& value, size_t position) { ReadAt(&value, 8, position); }
    void ReadAt(void* destination, size_t size, size_t position);

    void Skip(size_t size);
    // Forward to the next multiple of 4; reads and checks nothing.
    void Align();

    // Runs the bounds check for [position, position + size): false, with the corrupted-file
    // message, when that range lies outside the object or the source.
    bool CheckRange(size_t position, size_t size);
    bool IsOutOfBounds() const { return m_OutOfBounds; }
    // Bytes between the cursor and the end of the readable range (0 when past it).
    size_t BytesLeft() const;

    size_t GetMinimumPosition() const { return m_MinimumPosition; }
    size_t GetMaximumPosition() const { return m_MaximumPosition; }
    CacheReaderBase* GetSource() const { return m_Source; }

    ResourceImageBuffer* GetResourceImage(ResourceImageKind kind) const { return m_ResourceImages[kind]; }
    void SetResourceImage(ResourceImageKind kind, ResourceImageBuffer* image) { m_ResourceImages[kind] = image; }

private:
    void LockBlockHolding(size_t position);
    void LogCorruptedFile();
    void UnlockCurrentBlock();
    // Copies the part of [position, position + size) that the locked block holds; answers
    // the bytes copied.
    size_t CopyFromLockedBlock(uint8_t* destination, size_t position, size_t size) const;
    // A source that failed to supply bytes inside the object: the corrupted-file message, and
    // the destination reads as zero.
    void ReportUnreadableRange(uint8_t* destination, size_t size);

    // Cursor as an offset from the locked block's start: it may lie past the block (after
    // Skip, Align or ReadLarge) until the next read relocates it.
    int64_t m_CursorOffset = 0;
    uint8_t* m_BlockBegin = nullptr;
    size_t m_BlockLength = 0;
    CacheReaderBase* m_Source = nullptr;
    int32_t m_Block = -1;
    size_t m_BlockSize = 0;
    size_t m_MinimumPosition = 0;
    size_t m_MaximumPosition = 0;
    bool m_OutOfBounds = false;
    ResourceImageBuffer* m_ResourceImages[kResourceImageKindCount] = {nullptr, nullptr, nullptr};
};
