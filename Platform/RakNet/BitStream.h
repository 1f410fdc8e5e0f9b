#pragma once

#include <cstddef>
#include <cstdint>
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

    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    void Write(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        ReverseToNetworkOrder(bytes, sizeof(T));
        WriteBits(bytes, sizeof(T) * 8, true);
    }

    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    bool Read(T& value)
    {
        uint8_t bytes[sizeof(T)] = {};
        if (!ReadBits(bytes, sizeof(T) * 8, true))
        {
            value = T(0);
            return false;
        }
        ReverseToNetworkOrder(bytes, sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }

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

private:
    void WriteBit(bool value);
    void ReserveBits(BitSize_t bits);
    static void ReverseToNetworkOrder(uint8_t* bytes, size_t count);

    std::vector<uint8_t> m_Data;
    BitSize_t m_BitsUsed = 0;
    BitSize_t m_ReadOffset = 0;
};
