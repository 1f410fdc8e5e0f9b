/*
 * Computes SHA-1 over data that may arrive in pieces of any size. Update gathers bytes in m_Block
 * and passes each full 64-byte block to ProcessBlock, which folds it into m_State. Finish sends
 * the padding and length through Update as well, then writes out the state, so one object serves
 * one digest. Sha1HexDigest wraps the whole sequence for data held in one buffer.
 */
#include "Runtime/CoreServices/Utilities/Sha1.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Strings/HexText.h"

namespace
{
// The bit count must be 1 to 31, since a shift by 32 is undefined; the callers use 1, 5 and 30.
inline uint32_t Sha1Rotate(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}
}

Sha1::Sha1()
    : m_State{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u},
      m_TotalBytes(0),
      m_Block{},
      m_BlockFill(0)
{
}

void Sha1::ProcessBlock(const uint8_t block[64])
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = ReadBigEndian32(block + 4 * i);
    // Stretches the 16 message words to 80, each new one depending on four earlier ones.
    for (int i = 16; i < 80; ++i)
        w[i] = Sha1Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3], e = m_State[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f, k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t next = Sha1Rotate(a, 5) + f + e + k + w[i];
        // The shift runs from e up to a, so each variable is read before it is overwritten.
        e = d;
        d = c;
        c = Sha1Rotate(b, 30);
        b = a;
        a = next;
    }
    // Adding to the old state, rather than replacing it, chains this block to the ones before it.
    m_State[0] += a;
    m_State[1] += b;
    m_State[2] += c;
    m_State[3] += d;
    m_State[4] += e;
}

void Sha1::Update(const void* data, size_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_TotalBytes += length;
    while (length > 0)
    {
        // With 60 bytes buffered and 10 arriving, the first pass takes 4 and processes the block,
        // and the second stores the remaining 6.
        const size_t take = std::min(length, sizeof(m_Block) - m_BlockFill);
        memcpy(m_Block + m_BlockFill, bytes, take);
        m_BlockFill += take;
        bytes += take;
        length -= take;
        if (m_BlockFill == sizeof(m_Block))
        {
            ProcessBlock(m_Block);
            m_BlockFill = 0;
        }
    }
}

void Sha1::Finish(uint8_t digest[kDigestSize])
{
    // Must be read before padding, because Update also counts the padding bytes in m_TotalBytes.
    const uint64_t bitLength = m_TotalBytes * 8;
    const uint8_t paddingStart = 0x80;
    const uint8_t zero = 0;
    Update(&paddingStart, 1);
    // Stops with 8 bytes left for the length. If 60 bytes were buffered, the 0x80 makes 61, three
    // zeros complete that block, and 56 more fill the next.
    while (m_BlockFill != 56)
        Update(&zero, 1);
    uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<uint8_t>(bitLength >> (56 - 8 * i));
    // These 8 bytes fill the block exactly, so the last ProcessBlock runs inside this call and
    // m_State is final afterwards.
    Update(lengthBytes, sizeof(lengthBytes));
    for (int i = 0; i < 5; ++i)
    {
        digest[4 * i] = static_cast<uint8_t>(m_State[i] >> 24);
        digest[4 * i + 1] = static_cast<uint8_t>(m_State[i] >> 16);
        digest[4 * i + 2] = static_cast<uint8_t>(m_State[i] >> 8);
        digest[4 * i + 3] = static_cast<uint8_t>(m_State[i]);
    }
}

std::string Sha1HexDigest(const void* data, size_t length)
{
    Sha1 sha;
    sha.Update(data, length);
    uint8_t digest[Sha1::kDigestSize];
    sha.Finish(digest);
    return BytesToHexString(digest, sizeof(digest));
}
