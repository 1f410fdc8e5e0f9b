/*
 * Appends bits to a growing byte buffer at m_BitsUsed and takes them back from m_ReadOffset, so
 * one stream can be written and read independently. Whole bytes at a byte boundary are copied in
 * one go; everything else is shifted into place a byte at a time. The address, aligned and
 * stream-to-stream calls are built on these bit copies. Writers keep the bits past the end zero
 * within the last byte, because WriteValueBits in the header ors new bits in.
 */
#include "Platform/RakNet/BitStream.h"

#include <algorithm>

// Longer input is cut to 0x1FFFFFFF bytes, whose bit count 0xFFFFFFF8 still fits. The eight extra
// bytes are not counted in m_BitsUsed, so they are never returned as data.
BitStream::BitStream(const uint8_t* data, size_t length)
{
    if (length > 0x1FFFFFFFu)   // bit counts are 32-bit
        length = 0x1FFFFFFFu;
    m_Data.assign(data, data + length);
    m_Data.resize(length + 8, 0);   // a whole read window fits at the last byte
    m_BitsUsed = BitSize_t(length * 8);
}

void BitStream::Reset()
{
    // Emptying the vector, not just the counters, makes later growth fill with zeros again, which
    // the or-ing writers need.
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

// Reached when count plus the bit offset exceeds 64, so count is at least 58. A 60-bit value goes
// out as 28 bits, then 32; each part fits one window even at offset 7, so WriteValueBits does not
// come back here.
void BitStream::WriteValueBitsInTwo(uint64_t bits, unsigned count)
{
    WriteValueBits(bits >> 32, count - 32);
    WriteValueBits(bits & 0xFFFFFFFFu, 32);
}

void BitStream::WriteBits(const uint8_t* input, BitSize_t bits, bool rightAligned)
{
    if (bits == 0)
        return;
    ReserveBits(bits);
    if ((m_BitsUsed & 7) == 0 && (bits & 7) == 0)
    {
        std::memcpy(&m_Data[m_BitsUsed >> 3], input, bits >> 3);
        m_BitsUsed += bits;
        return;
    }
    BitSize_t remaining = bits;
    for (BitSize_t byteIndex = 0; remaining > 0; ++byteIndex)
    {
        const BitSize_t count = std::min<BitSize_t>(8, remaining);
        uint8_t byte = input[byteIndex];
        if (count < 8 && rightAligned)
            byte = uint8_t(byte << (8 - count));   // the low bits go first, from the top
        const BitSize_t shift = m_BitsUsed & 7;
        uint8_t* target = &m_Data[m_BitsUsed >> 3];
        // Three bits 101 at offset 6: the byte is 10100000, keep is 0xFC, and target[0] receives
        // 10 in its two lowest bits.
        const uint8_t keep = uint8_t(0xFF00u >> shift);   // bits already written in this byte
        target[0] = uint8_t((target[0] & keep) | (byte >> shift));
        // The rest spills over: in that example target[1] becomes 10000000. It is assigned, not
        // or-ed, and the other branch masks the tail, so stale bits after the end are cleared.
        if (shift + count > 8)
            target[1] = uint8_t(uint8_t(byte << (8 - shift)) & (0xFF00u >> (shift + count - 8)));
        else if (shift + count < 8)
            target[0] = uint8_t(target[0] & (0xFF00u >> (shift + count)));
        m_BitsUsed += count;
        remaining -= count;
    }
}

bool BitStream::ReadBits(uint8_t* output, BitSize_t bits, bool rightAligned)
{
    if (bits == 0)
        return true;
    if (bits > GetNumberOfUnreadBits())
    {
        std::memset(output, 0, (size_t(bits) + 7) / 8);
        return false;
    }
    if ((m_ReadOffset & 7) == 0 && (bits & 7) == 0)
    {
        std::memcpy(output, &m_Data[m_ReadOffset >> 3], bits >> 3);
        m_ReadOffset += bits;
        return true;
    }
    BitSize_t remaining = bits;
    for (BitSize_t byteIndex = 0; remaining > 0; ++byteIndex)
    {
        const BitSize_t count = std::min<BitSize_t>(8, remaining);
        const BitSize_t shift = m_ReadOffset & 7;
        const size_t at = m_ReadOffset >> 3;
        unsigned value = unsigned(m_Data[at]) << 8;
        // The second byte is touched only when the bits cross into it, so a read ending in the
        // last byte stays inside the buffer.
        if (shift + count > 8)
            value |= m_Data[at + 1];
        uint8_t byte = uint8_t((value << shift) >> 8);        // the next bits, from the top
        byte = uint8_t(byte & (0xFF00u >> count));
        if (count < 8 && rightAligned)
            byte = uint8_t(byte >> (8 - count));
        output[byteIndex] = byte;
        m_ReadOffset += count;
        remaining -= count;
    }
    return true;
}

bool BitStream::Read(char* bytes, uint32_t length)
{
    // The second test catches counts that wrap: 0x20000000 * 8 is 0 in 32 bits and would pass the
    // first.
    if (BitSize_t(length) * 8 > GetNumberOfUnreadBits() || length > 0x1FFFFFFFu)
    {
        std::memset(bytes, 0, length);
        return false;
    }
    return ReadBits(reinterpret_cast<uint8_t*>(bytes), length * 8);
}

void BitStream::Write(const SystemAddress& address)
{
    // The complement is copied in memory order, without the byte swap that the typed port write
    // makes.
    const uint32_t complemented = ~address.binaryAddress;
    WriteBits(reinterpret_cast<const uint8_t*>(&complemented), 32);
    Write(address.port);
}

bool BitStream::Read(SystemAddress& address)
{
    // Address and port, 32 + 16 bits, are checked together so neither is read alone. Unlike the
    // other reads, a short one uses up the remaining bits.
    if (GetNumberOfUnreadBits() < 48)
    {
        address = SystemAddress(0u, uint16_t(0));
        IgnoreBits(GetNumberOfUnreadBits());
        return false;
    }
    uint32_t complemented = 0;
    ReadBits(reinterpret_cast<uint8_t*>(&complemented), 32);
    address.binaryAddress = ~complemented;
    Read(address.port);
    // The index is not carried in the stream, so the caller's old value is replaced.
    address.systemIndex = 0xFFFF;
    return true;
}

void BitStream::AlignWriteToByteBoundary()
{
    // With 13 bits used the pad is 3; the outer mask turns 8 into 0 when already aligned.
    const BitSize_t pad = (8 - (m_BitsUsed & 7)) & 7;
    for (BitSize_t i = 0; i < pad; ++i)
        WriteBit(false);
}

void BitStream::AlignReadToByteBoundary()
{
    IgnoreBits((8 - (m_ReadOffset & 7)) & 7);
}

void BitStream::WriteAlignedBytes(const uint8_t* bytes, uint32_t length)
{
    AlignWriteToByteBoundary();
    WriteBits(bytes, length * 8);
}

bool BitStream::ReadAlignedBytes(uint8_t* bytes, uint32_t length)
{
    // Kept so that a failed read also gives back the skipped padding.
    const BitSize_t saved = m_ReadOffset;
    AlignReadToByteBoundary();
    if (length > 0x1FFFFFFFu || BitSize_t(length) * 8 > GetNumberOfUnreadBits())
    {
        m_ReadOffset = saved;
        std::memset(bytes, 0, length);
        return false;
    }
    return ReadBits(bytes, length * 8);
}

bool BitStream::Write(BitStream& source, BitSize_t bits)
{
    if (bits > source.GetNumberOfUnreadBits())
        return false;
    while (bits >= 8)
    {
        uint8_t chunk[256];
        // Only whole bytes go through the chunk: 2053 bits move as 2048, then 5 single bits.
        const BitSize_t take = std::min<BitSize_t>(bits & ~BitSize_t(7), sizeof(chunk) * 8);
        source.ReadBits(chunk, take);
        WriteBits(chunk, take);
        bits -= take;
    }
    for (; bits > 0; --bits)
        WriteBit(source.ReadBit());
    return true;
}
