#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "Platform/RakNet/RakNetTypes.h"

// A stream of bits, filled from the high bit of each byte down. Typed values travel in network
// byte order; bools are one bit; nothing is aligned unless asked for. Every read checks the
// bits left: a short read yields zero, leaves the read position where it was and returns false.
class BitStream
{
public:
    BitStream() = default;
    // A copy of `length` bytes, ready to be read from the start.
    BitStream(const uint8_t* data, size_t length);

    void Reset();
    const uint8_t* GetData() const { return m_Data.data(); }
    BitSize_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    BitSize_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    BitSize_t GetReadOffset() const { return m_ReadOffset; }
    // Beyond the end means nothing is left to read.
    void SetReadOffset(BitSize_t offset) { m_ReadOffset = offset < m_BitsUsed ? offset : m_BitsUsed; }
    void ResetReadPointer() { m_ReadOffset = 0; }
    void IgnoreBits(BitSize_t bits) { SetReadOffset(bits > GetNumberOfUnreadBits() ? m_BitsUsed : m_ReadOffset + bits); }
    void IgnoreBytes(uint32_t bytes) { IgnoreBits(BitSize_t(bytes) * 8); }

    // The low `bits` bits of the little-endian memory image at `input`: whole bytes first,
    // then the low bits of the last byte. Without right alignment the last byte's high bits
    // are taken.
    void WriteBits(const uint8_t* input, BitSize_t bits, bool rightAligned = true);
    bool ReadBits(uint8_t* output, BitSize_t bits, bool rightAligned = true);

    void Write0() { WriteBit(false); }
    void Write1() { WriteBit(true); }
    void Write(bool value) { WriteBit(value); }
    bool Read(bool& value);
    bool ReadBit();   // false when nothing is left

    // A value's bits from the most significant down are its bytes in network order.
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    void Write(T value)
    {
        WriteValueBits(ToBits(value), sizeof(T) * 8);
    }

    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    bool Read(T& value)
    {
        uint64_t bits = 0;
        if (!ReadValueBits(bits, sizeof(T) * 8))
        {
            value = T(0);
            return false;
        }
        using Unsigned = std::conditional_t<sizeof(T) == 1, uint8_t,
                         std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        const Unsigned narrowed = Unsigned(bits);
        std::memcpy(&value, &narrowed, sizeof(T));
        return true;
    }

    // The low `count` (at most 64) bits of `bits`, most significant first.
    void WriteValueBits(uint64_t bits, unsigned count);
    bool ReadValueBits(uint64_t& bits, unsigned count);

    // Raw bytes at the current bit position.
    void Write(const char* bytes, uint32_t length) { WriteBits(reinterpret_cast<const uint8_t*>(bytes), length * 8); }
    bool Read(char* bytes, uint32_t length);

    // The address as 32 bits of the complemented address bytes, then the port.
    void Write(const SystemAddress& address);
    bool Read(SystemAddress& address);

    void AlignWriteToByteBoundary();
    void AlignReadToByteBoundary();
    void WriteAlignedBytes(const uint8_t* bytes, uint32_t length);
    bool ReadAlignedBytes(uint8_t* bytes, uint32_t length);

    // Appends `bits` of `source` from its read position (advancing it); false and nothing
    // appended when the source holds fewer.
    bool Write(BitStream& source, BitSize_t bits);
    // Appends whatever `source` has left to read.
    void WriteRemainingOf(BitStream& source) { Write(source, source.GetNumberOfUnreadBits()); }

    // Appends many short values in one pass: room for `maxBits` more bits is made once, values
    // gather in a register and leave in whole words, and the stream's length is set when the
    // appender ends. Nothing else may write to the stream meanwhile.
    class Appender
    {
    public:
        Appender(BitStream& stream, BitSize_t maxBits);
        ~Appender()
        {
            StoreBigEndian64(m_Out, m_Window);   // the bytes past the pending bits stay zero
            m_Stream.m_BitsUsed = BitSize_t(size_t(m_Out - m_Stream.m_Data.data()) * 8 + m_Pending);
        }
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        // The low `count` bits of `bits` (1 to 33; the bits above them zero), most significant
        // first. The register leaves in whole 32-bit words, so no two stores overlap.
        void Put(uint64_t bits, unsigned count)
        {
            m_Window |= bits << (64 - m_Pending - count);
            m_Pending += count;
            while (m_Pending >= 32)   // twice after 31 pending and 33 more
            {
                const uint32_t word = __builtin_bswap32(uint32_t(m_Window >> 32));
                std::memcpy(m_Out, &word, 4);
                m_Out += 4;
                m_Window <<= 32;
                m_Pending -= 32;
            }
        }

    private:
        BitStream& m_Stream;
        uint8_t* m_Out;
        uint64_t m_Window;    // the pending bits from the top
        unsigned m_Pending;   // fewer than 32 between values
    };

    // For a reader that takes many short values in one pass straight from `GetData`: the last
    // read offset at which the next `bits` bits are unread and the 8 bytes from the offset's byte
    // lie in the buffer, or false when there is none.
    bool LastWindowedOffset(unsigned bits, BitSize_t& offset) const
    {
        const size_t windowBits = m_Data.size() >= 8 ? (m_Data.size() - 8) * 8 : 0;
        if (m_BitsUsed < bits || m_Data.size() < 8)
            return false;
        offset = BitSize_t(std::min<size_t>(m_BitsUsed - bits, windowBits + 7));
        return offset >= m_ReadOffset;
    }

private:
    static uint64_t LoadBigEndian64(const uint8_t* bytes)
    {
        uint64_t value;
        std::memcpy(&value, bytes, 8);
        return __builtin_bswap64(value);
    }
    static void StoreBigEndian64(uint8_t* bytes, uint64_t value)
    {
        value = __builtin_bswap64(value);
        std::memcpy(bytes, &value, 8);
    }
    template <class T>
    static uint64_t ToBits(T value)
    {
        using Unsigned = std::conditional_t<sizeof(T) == 1, uint8_t,
                         std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        Unsigned bits;
        std::memcpy(&bits, &value, sizeof(T));
        return bits;
    }
    void WriteBit(bool value);
    void ReserveBits(BitSize_t bits);
    // More bits than one window holds: the high part, then the low 32. Out of line, so that the
    // one-window path inlines into the callers that write values one by one.
    void WriteValueBitsInTwo(uint64_t bits, unsigned count);

    std::vector<uint8_t> m_Data;
    BitSize_t m_BitsUsed = 0;
    BitSize_t m_ReadOffset = 0;
};

inline BitStream::Appender::Appender(BitStream& stream, BitSize_t maxBits) : m_Stream(stream)
{
    // A whole window is stored at the last byte a value can reach.
    const size_t at = stream.m_BitsUsed >> 3;
    const size_t needed = ((size_t(stream.m_BitsUsed) + maxBits) >> 3) + 9;
    if (stream.m_Data.size() < needed)
        stream.m_Data.resize(std::max(needed, stream.m_Data.size() * 2), 0);
    m_Out = stream.m_Data.data() + at;
    m_Pending = stream.m_BitsUsed & 7;
    m_Window = uint64_t(*m_Out & (0xFF00u >> m_Pending)) << 56;
}

// The hot single-bit and value paths stay inline: every packed value goes through them.
inline void BitStream::ReserveBits(BitSize_t bits)
{
    const size_t bytesNeeded = (size_t(m_BitsUsed) + bits + 7) / 8;
    if (m_Data.size() < bytesNeeded)
        m_Data.resize(std::max(bytesNeeded, m_Data.size() * 2), 0);
}

inline void BitStream::WriteBit(bool value)
{
    ReserveBits(1);
    uint8_t& byte = m_Data[m_BitsUsed >> 3];
    const uint8_t mask = uint8_t(0x80u >> (m_BitsUsed & 7));
    byte = value ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
    ++m_BitsUsed;
}

inline bool BitStream::ReadBit()
{
    if (m_ReadOffset >= m_BitsUsed)
        return false;
    const bool bit = (m_Data[m_ReadOffset >> 3] & (0x80u >> (m_ReadOffset & 7))) != 0;
    ++m_ReadOffset;
    return bit;
}

inline void BitStream::WriteValueBits(uint64_t bits, unsigned count)
{
    if (count == 0)
        return;
    // Room for a whole 64-bit window at the write position; bits past the end are zero, so
    // the new bits are or-ed into the window in network order.
    const size_t at = m_BitsUsed >> 3;
    const unsigned offset = m_BitsUsed & 7;
    if (m_Data.size() < at + 9)
        m_Data.resize(std::max(at + 9, m_Data.size() * 2), 0);
    if (count + offset <= 64)
    {
        const uint64_t masked = count == 64 ? bits : bits & ((uint64_t(1) << count) - 1);
        uint64_t window = LoadBigEndian64(&m_Data[at]);
        window |= masked << (64 - offset - count);
        StoreBigEndian64(&m_Data[at], window);
        m_BitsUsed += count;
        return;
    }
    WriteValueBitsInTwo(bits, count);
}

inline bool BitStream::ReadValueBits(uint64_t& bits, unsigned count)
{
    bits = 0;
    if (count > GetNumberOfUnreadBits())
        return false;
    const size_t at = m_ReadOffset >> 3;
    const unsigned offset = m_ReadOffset & 7;
    if (count + offset <= 64 && at + 8 <= m_Data.size())
    {
        const uint64_t window = LoadBigEndian64(&m_Data[at]) << offset;
        bits = count == 0 ? 0 : window >> (64 - count);
        m_ReadOffset += count;
        return true;
    }
    while (count > 0)
    {
        const unsigned take = std::min(8u - (m_ReadOffset & 7), count);
        const unsigned chunk = (unsigned(m_Data[m_ReadOffset >> 3]) >> (8 - (m_ReadOffset & 7) - take)) & ((1u << take) - 1u);
        bits = bits << take | chunk;
        m_ReadOffset += take;
        count -= take;
    }
    return true;
}

inline bool BitStream::Read(bool& value)
{
    if (m_ReadOffset >= m_BitsUsed)
    {
        value = false;
        return false;
    }
    value = ReadBit();
    return true;
}
