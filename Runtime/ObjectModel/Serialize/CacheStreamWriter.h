#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"

// Writes a stream into a block sink, one locked block at a time. A write that exactly fills
// the block takes the slow path and moves on to the next block.
class CacheStreamWriter
{
public:
    CacheStreamWriter() = default;
    ~CacheStreamWriter();
    CacheStreamWriter(const CacheStreamWriter&) = delete;
    CacheStreamWriter& operator=(const CacheStreamWriter&) = delete;

    void Init(CacheWriterBase& sink);

    template <class T>
    void WriteValue(const T& value)
    {
        if (m_CursorOffset + sizeof(T) < m_BlockLength)
        {
            std::memcpy(m_BlockBegin + m_CursorOffset, &value, sizeof(T));
            m_CursorOffset += sizeof(T);
        }
        else
        {
            Write(&value, sizeof(T));
        }
    }
    void WriteByte(uint8_t value) { WriteValue(value); }

    // A piece of at most one block; longer pieces are refused (nothing written).
    void Write(const void* source, size_t size);
    void WriteLarge(const void* source, size_t size);
    // Zero bytes up to the next multiple of 4.
    void Align();

    size_t GetPosition() const
    {
        return (m_Block < 0 ? 0 : static_cast<size_t>(m_Block) * m_BlockSize) + m_CursorOffset;
    }
    // Releases the block and tells the sink the final length.
    bool Finish();

private:
    size_t m_CursorOffset = 0;
    uint8_t* m_BlockBegin = nullptr;
    size_t m_BlockLength = 0;
    int32_t m_Block = -1;
    size_t m_BlockSize = 0;
    CacheWriterBase* m_Sink = nullptr;
};
