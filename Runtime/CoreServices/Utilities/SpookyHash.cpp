/*
 * Computes a 128-bit hash of a byte buffer, with the seeds and the result passed through the same
 * two words. Hash128 sends messages under 192 bytes to Short, which keeps four 64-bit state words;
 * longer ones are mixed 96 bytes at a time into twelve state words and closed with a padded final
 * block. The helpers change the state in place, so altering their step order or rotation counts
 * alters the hashes. Message words are read in the machine's byte order.
 */
#include "Runtime/CoreServices/Utilities/SpookyHash.h"

#include <cstring>

namespace
{
// An arbitrary odd constant with irregular bits.
constexpr uint64_t kSpookyConstant = 0xdeadbeefdeadbeefull;

// k must lie between 1 and 63: with 0 the right shift would be by 64, which is undefined for a
// 64-bit value.
inline uint64_t SpookyRot64(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Going through memcpy permits any alignment; dereferencing a cast pointer would not.
uint64_t SpookyReadWord64(const uint8_t* bytes)
{
    uint64_t value;
    memcpy(&value, bytes, sizeof(value));
    return value;
}

uint32_t SpookyReadWord32(const uint8_t* bytes)
{
    uint32_t value;
    memcpy(&value, bytes, sizeof(value));
    return value;
}

// Consumes exactly twelve words, one 96-byte block. Each step uses words that earlier steps have
// changed, so the loop cannot be reordered.
void SpookyMix(const uint64_t* data, uint64_t* s)
{
    // The published twelve-line round, one line per state word (indices modulo 12).
    static const int kRotations[12] = {11, 32, 43, 31, 17, 28, 39, 57, 55, 54, 22, 46};
    for (int i = 0; i < 12; ++i)
    {
        s[i] += data[i];
        s[(i + 2) % 12] ^= s[(i + 10) % 12];
        s[(i + 11) % 12] ^= s[i];
        s[i] = SpookyRot64(s[i], kRotations[i]);
        s[(i + 11) % 12] += s[(i + 1) % 12];
    }
}

void SpookyEndPartial(uint64_t* h)
{
    // The published twelve-line partial end, one line per step (indices modulo 12).
    static const int kRotations[12] = {44, 15, 34, 21, 38, 33, 10, 13, 38, 53, 42, 54};
    for (int i = 0; i < 12; ++i)
    {
        h[(i + 11) % 12] += h[(i + 1) % 12];
        h[(i + 2) % 12] ^= h[(i + 11) % 12];
        h[(i + 1) % 12] = SpookyRot64(h[(i + 1) % 12], kRotations[i]);
    }
}

void SpookyEnd(const uint64_t* data, uint64_t* h)
{
    for (int i = 0; i < 12; ++i)
        h[i] += data[i];
    SpookyEndPartial(h);
    SpookyEndPartial(h);
    SpookyEndPartial(h);
}

void SpookyShortMix(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h2 = SpookyRot64(h2, 50); h2 += h3; h0 ^= h2;
    h3 = SpookyRot64(h3, 52); h3 += h0; h1 ^= h3;
    h0 = SpookyRot64(h0, 30); h0 += h1; h2 ^= h0;
    h1 = SpookyRot64(h1, 41); h1 += h2; h3 ^= h1;
    h2 = SpookyRot64(h2, 54); h2 += h3; h0 ^= h2;
    h3 = SpookyRot64(h3, 48); h3 += h0; h1 ^= h3;
    h0 = SpookyRot64(h0, 38); h0 += h1; h2 ^= h0;
    h1 = SpookyRot64(h1, 37); h1 += h2; h3 ^= h1;
    h2 = SpookyRot64(h2, 62); h2 += h3; h0 ^= h2;
    h3 = SpookyRot64(h3, 34); h3 += h0; h1 ^= h3;
    h0 = SpookyRot64(h0, 5);  h0 += h1; h2 ^= h0;
    h1 = SpookyRot64(h1, 36); h1 += h2; h3 ^= h1;
}

void SpookyShortEnd(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h3 ^= h2; h2 = SpookyRot64(h2, 15); h3 += h2;
    h0 ^= h3; h3 = SpookyRot64(h3, 52); h0 += h3;
    h1 ^= h0; h0 = SpookyRot64(h0, 26); h1 += h0;
    h2 ^= h1; h1 = SpookyRot64(h1, 51); h2 += h1;
    h3 ^= h2; h2 = SpookyRot64(h2, 28); h3 += h2;
    h0 ^= h3; h3 = SpookyRot64(h3, 9);  h0 += h3;
    h1 ^= h0; h0 = SpookyRot64(h0, 47); h1 += h0;
    h2 ^= h1; h1 = SpookyRot64(h1, 54); h2 += h1;
    h3 ^= h2; h2 = SpookyRot64(h2, 32); h3 += h2;
    h0 ^= h3; h3 = SpookyRot64(h3, 25); h0 += h3;
    h1 ^= h0; h0 = SpookyRot64(h0, 63); h1 += h0;
}
}

void SpookyHash::Short(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2)
{
    const uint8_t* p = static_cast<const uint8_t*>(message);
    // For 50 bytes the remainder starts at 18: one 32-byte pass, then one 16-byte pass, leaves 2
    // for the switch.
    size_t remainder = length % 32;
    uint64_t a = *hash1;
    uint64_t b = *hash2;
    uint64_t c = kSpookyConstant;
    uint64_t d = kSpookyConstant;

    if (length > 15)
    {
        const uint8_t* end = p + (length / 32) * 32;
        for (; p < end; p += 32)
        {
            c += SpookyReadWord64(p);
            d += SpookyReadWord64(p + 8);
            SpookyShortMix(a, b, c, d);
            // The second half of the block enters a and b after the mix; the next round or
            // SpookyShortEnd stirs it in.
            a += SpookyReadWord64(p + 16);
            b += SpookyReadWord64(p + 24);
        }
        if (remainder >= 16)
        {
            c += SpookyReadWord64(p);
            d += SpookyReadWord64(p + 8);
            SpookyShortMix(a, b, c, d);
            p += 16;
            remainder -= 16;
        }
    }

    // The length goes into the top byte, above the tail bytes, which reach bit 55 at most. The
    // shift keeps only its low 8 bits, enough for the lengths below 192 that Hash128 passes.
    d += static_cast<uint64_t>(length) << 56;
    switch (remainder)
    {
        case 15: d += static_cast<uint64_t>(p[14]) << 48; [[fallthrough]];
        case 14: d += static_cast<uint64_t>(p[13]) << 40; [[fallthrough]];
        case 13: d += static_cast<uint64_t>(p[12]) << 32; [[fallthrough]];
        // Tails of 12 to 15 bytes end here: bytes 8 to 11 and 0 to 7 are read as whole words, and
        // the cases above have already added the bytes beyond them.
        case 12: d += SpookyReadWord32(p + 8); c += SpookyReadWord64(p); break;
        case 11: d += static_cast<uint64_t>(p[10]) << 16; [[fallthrough]];
        case 10: d += static_cast<uint64_t>(p[9]) << 8; [[fallthrough]];
        case 9: d += static_cast<uint64_t>(p[8]); [[fallthrough]];
        case 8: c += SpookyReadWord64(p); break;
        case 7: c += static_cast<uint64_t>(p[6]) << 48; [[fallthrough]];
        case 6: c += static_cast<uint64_t>(p[5]) << 40; [[fallthrough]];
        case 5: c += static_cast<uint64_t>(p[4]) << 32; [[fallthrough]];
        case 4: c += SpookyReadWord32(p); break;
        case 3: c += static_cast<uint64_t>(p[2]) << 16; [[fallthrough]];
        case 2: c += static_cast<uint64_t>(p[1]) << 8; [[fallthrough]];
        case 1: c += static_cast<uint64_t>(p[0]); break;
        // An empty message lands here too, and p is then never read.
        case 0: c += kSpookyConstant; d += kSpookyConstant; break;
    }
    SpookyShortEnd(a, b, c, d);
    *hash1 = a;
    *hash2 = b;
}

void SpookyHash::Hash128(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2)
{
    if (length < kBufferSize)
    {
        Short(message, length, hash1, hash2);
        return;
    }
    uint64_t h[kVariableCount];
    h[0] = h[3] = h[6] = h[9] = *hash1;
    h[1] = h[4] = h[7] = h[10] = *hash2;
    h[2] = h[5] = h[8] = h[11] = kSpookyConstant;

    const uint8_t* p = static_cast<const uint8_t*>(message);
    const uint8_t* end = p + (length / kBlockSize) * kBlockSize;
    uint64_t block[kVariableCount];
    for (; p < end; p += kBlockSize)
    {
        memcpy(block, p, kBlockSize);
        SpookyMix(block, h);
    }

    // The last partial block, zero-padded, with its length in the final byte.
    const size_t remainder = length - static_cast<size_t>(end - static_cast<const uint8_t*>(message));
    uint8_t* blockBytes = reinterpret_cast<uint8_t*>(block);
    memcpy(blockBytes, end, remainder);
    memset(blockBytes + remainder, 0, kBlockSize - remainder);
    // The remainder is at most 95, so the last byte is always free for it. A 200-byte message
    // leaves 8 after two blocks: 8 bytes are copied, the rest zeroed and byte 95 set to 8.
    blockBytes[kBlockSize - 1] = static_cast<uint8_t>(remainder);
    SpookyEnd(block, h);
    *hash1 = h[0];
    *hash2 = h[1];
}
