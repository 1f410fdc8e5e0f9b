/*
 * Checks MurmurHash, HashString32 and SpookyHash bit for bit against independent results. These
 * come from the standard library, from reference functions written out in this file, or from a
 * list of published values. Tested and reference functions get the same bytes and seeds, so any
 * mismatch points at the hash code. The reference code is kept in its plain published form and
 * shares nothing with the code under test.
 */
#include <gtest/gtest.h>

#include <bits/functional_hash.h>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Utilities/HashString32.h"
#include "Runtime/CoreServices/Utilities/MurmurHash.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"

namespace
{
// Bytes rise by 7, with one more added after every eighth, so neighbouring words differ: from
// start 3 they run 3, 10, 17, and byte 8 is 3 + 56 + 1 = 60. For length 0 the vector's data() may
// be null, so a hash must not read from it.
std::vector<uint8_t> PatternBytes(size_t length, uint8_t start)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(start + i * 7 + (i >> 3));
    return bytes;
}

// The published MurmurHash2A in its original macro form, as an independent computation.
#define HASH_TESTS_MMIX(h, k) { k *= m; k ^= k >> r; k *= m; h *= m; h ^= k; }
uint32_t ReferenceMurmurHash2A(const void* key, int len, uint32_t seed)
{
    const uint32_t m = 0x5bd1e995;
    const int r = 24;
    // Kept apart because the loop counts len down, while the full length is mixed in at the end.
    uint32_t l = static_cast<uint32_t>(len);
    const unsigned char* data = static_cast<const unsigned char*>(key);
    uint32_t h = seed;
    while (len >= 4)
    {
        uint32_t k;
        // Copied rather than read through a cast, since data need not be aligned for a 32-bit
        // read. The word takes the machine's byte order.
        memcpy(&k, data, 4);
        HASH_TESTS_MMIX(h, k);
        data += 4;
        len -= 4;
    }
    uint32_t t = 0;
    // The cases fall through on purpose, so a tail of three bytes becomes data[0] | data[1] << 8 |
    // data[2] << 16.
    switch (len)
    {
        case 3: t ^= data[2] << 16; [[fallthrough]];
        case 2: t ^= data[1] << 8; [[fallthrough]];
        case 1: t ^= data[0];
    }
    // The tail is mixed in even when it is empty and t is 0; skipping it would change the hash of
    // every length divisible by four.
    HASH_TESTS_MMIX(h, t);
    HASH_TESTS_MMIX(h, l);
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}
#undef HASH_TESTS_MMIX
}

TEST(MurmurHash, Murmur64AMatchesTheStandardLibrarysByteHash)
{
    // libstdc++ hashes bytes with MurmurHash64A on 64-bit targets.
    for (size_t length : {0, 1, 7, 8, 9, 15, 16, 31, 100, 1000})
    {
        // The lengths lie on both sides of 8 and 16, which covers whole words with and without
        // leftover bytes.
        std::vector<uint8_t> bytes = PatternBytes(length, 3);
        for (uint64_t seed : {0ull, 0xc70f6907ull, 0x0123456789abcdefull})
            EXPECT_EQ(MurmurHash64A(bytes.data(), length, seed), std::_Hash_bytes(bytes.data(), length, seed))
                << length << " " << seed;
    }
}

TEST(MurmurHash, Murmur2AMatchesThePublishedForm)
{
    for (size_t length : {0, 1, 2, 3, 4, 5, 8, 13, 64, 255})
    {
        std::vector<uint8_t> bytes = PatternBytes(length, 200);
        for (uint32_t seed : {0u, 1u, 0x9747b28cu})
            EXPECT_EQ(MurmurHash2A(bytes.data(), length, seed),
                      ReferenceMurmurHash2A(bytes.data(), static_cast<int>(length), seed))
                << length << " " << seed;
    }
}

TEST(HashString32, SignExtendsHighBytes)
{
    // Computes the hash with or without sign extension of bytes from 0x80 up. With it, 0xE9 enters
    // the xor as 0xFFFFFFE9, as a signed char would, so the expected result does not depend on
    // whether char is signed on the platform.
    auto reference = [](const char* text, bool signExtend) {
        uint32_t h = 2166136261u;
        for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
        {
            uint32_t b = *c;
            if (signExtend && b >= 0x80)
                b |= 0xFFFFFF00u;
            h = (h ^ b) * 16777619u;
        }
        h += h << 13;
        h ^= h >> 7;
        h += h << 3;
        h ^= h >> 17;
        h += h << 5;
        return h;
    };
    for (const char* text : {"", "a", "_MainTex", "Caf\xE9", "\xFF\xFE"})
        EXPECT_EQ(HashString32(text), reference(text, true)) << text;
    // Shows that the extension really alters the hash of this text, so the match above means
    // something.
    EXPECT_NE(HashString32("Caf\xE9"), reference("Caf\xE9", false));
}

namespace
{
// SpookyHash V2 long-message path written out line by line as published.
inline uint64_t RefRot64(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Mixes one block of twelve 64-bit words, 96 bytes, into the twelve state words. Each line uses
// values changed by the lines before it, so neither the lines nor the statements within them can
// be reordered. The rotation counts have to stay between 1 and 63, because RefRot64 would
// otherwise shift by 64 bits, which is undefined.
void RefMix(const uint64_t* d, uint64_t& s0, uint64_t& s1, uint64_t& s2, uint64_t& s3, uint64_t& s4, uint64_t& s5,
            uint64_t& s6, uint64_t& s7, uint64_t& s8, uint64_t& s9, uint64_t& s10, uint64_t& s11)
{
    s0 += d[0];   s2 ^= s10;  s11 ^= s0;  s0 = RefRot64(s0, 11);   s11 += s1;
    s1 += d[1];   s3 ^= s11;  s0 ^= s1;   s1 = RefRot64(s1, 32);   s0 += s2;
    s2 += d[2];   s4 ^= s0;   s1 ^= s2;   s2 = RefRot64(s2, 43);   s1 += s3;
    s3 += d[3];   s5 ^= s1;   s2 ^= s3;   s3 = RefRot64(s3, 31);   s2 += s4;
    s4 += d[4];   s6 ^= s2;   s3 ^= s4;   s4 = RefRot64(s4, 17);   s3 += s5;
    s5 += d[5];   s7 ^= s3;   s4 ^= s5;   s5 = RefRot64(s5, 28);   s4 += s6;
    s6 += d[6];   s8 ^= s4;   s5 ^= s6;   s6 = RefRot64(s6, 39);   s5 += s7;
    s7 += d[7];   s9 ^= s5;   s6 ^= s7;   s7 = RefRot64(s7, 57);   s6 += s8;
    s8 += d[8];   s10 ^= s6;  s7 ^= s8;   s8 = RefRot64(s8, 55);   s7 += s9;
    s9 += d[9];   s11 ^= s7;  s8 ^= s9;   s9 = RefRot64(s9, 54);   s8 += s10;
    s10 += d[10]; s0 ^= s8;   s9 ^= s10;  s10 = RefRot64(s10, 22); s9 += s11;
    s11 += d[11]; s1 ^= s9;   s10 ^= s11; s11 = RefRot64(s11, 46); s10 += s0;
}

// Stirs the state without taking in any message data. As in RefMix, the order of the steps is part
// of the result.
void RefEndPartial(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3, uint64_t& h4, uint64_t& h5,
                   uint64_t& h6, uint64_t& h7, uint64_t& h8, uint64_t& h9, uint64_t& h10, uint64_t& h11)
{
    h11 += h1;  h2 ^= h11;  h1 = RefRot64(h1, 44);
    h0 += h2;   h3 ^= h0;   h2 = RefRot64(h2, 15);
    h1 += h3;   h4 ^= h1;   h3 = RefRot64(h3, 34);
    h2 += h4;   h5 ^= h2;   h4 = RefRot64(h4, 21);
    h3 += h5;   h6 ^= h3;   h5 = RefRot64(h5, 38);
    h4 += h6;   h7 ^= h4;   h6 = RefRot64(h6, 33);
    h5 += h7;   h8 ^= h5;   h7 = RefRot64(h7, 10);
    h6 += h8;   h9 ^= h6;   h8 = RefRot64(h8, 13);
    h7 += h9;   h10 ^= h7;  h9 = RefRot64(h9, 38);
    h8 += h10;  h11 ^= h8;  h10 = RefRot64(h10, 53);
    h9 += h11;  h0 ^= h9;   h11 = RefRot64(h11, 42);
    h10 += h0;  h1 ^= h10;  h0 = RefRot64(h0, 54);
}

// Takes the seeds in hash1 and hash2 and overwrites them with the result. It has no branch for
// short messages, so it matches Hash128 only from 192 bytes up.
void ReferenceSpookyLong(const uint8_t* message, size_t length, uint64_t* hash1, uint64_t* hash2)
{
    const uint64_t c = 0xdeadbeefdeadbeefull;
    // The two seeds and the constant are dealt out in turn over the twelve state words.
    uint64_t h0 = *hash1, h3 = *hash1, h6 = *hash1, h9 = *hash1;
    uint64_t h1 = *hash2, h4 = *hash2, h7 = *hash2, h10 = *hash2;
    uint64_t h2 = c, h5 = c, h8 = c, h11 = c;
    uint64_t buf[12];
    size_t offset = 0;
    // Takes whole blocks only: 193 bytes give two rounds and leave a remainder of 1.
    for (; offset + 96 <= length; offset += 96)
    {
        memcpy(buf, message + offset, 96);
        RefMix(buf, h0, h1, h2, h3, h4, h5, h6, h7, h8, h9, h10, h11);
    }
    const size_t remainder = length - offset;
    // The buffer still holds the previous block, so it is cleared before the remainder is copied
    // in. The remainder is at most 95 bytes, which keeps byte 95 free for its length: 287 = 2 * 96
    // + 95 just fits.
    memset(buf, 0, sizeof(buf));
    memcpy(buf, message + offset, remainder);
    reinterpret_cast<uint8_t*>(buf)[95] = static_cast<uint8_t>(remainder);
    // The last block is added straight to the state and does not go through RefMix.
    h0 += buf[0]; h1 += buf[1]; h2 += buf[2];   h3 += buf[3];   h4 += buf[4];   h5 += buf[5];
    h6 += buf[6]; h7 += buf[7]; h8 += buf[8];   h9 += buf[9];   h10 += buf[10]; h11 += buf[11];
    for (int i = 0; i < 3; ++i)
        RefEndPartial(h0, h1, h2, h3, h4, h5, h6, h7, h8, h9, h10, h11);
    *hash1 = h0;
    *hash2 = h1;
}
}

TEST(SpookyHash, ShortMessagesMatchThePublishedTestValues)
{
    // The reference test suite hashes message[i] = i + 128 for each length with seed 0 and
    // compares the low 32 bits of the first word.
    const uint32_t kExpected[] = {0x6bf50919, 0x70de1d26, 0xa2b37298, 0x35bc5fbf,
                                  0x8223b279, 0x5bcb315e, 0x53fe88a1, 0xf9f1a233};
    uint8_t message[8];
    for (size_t i = 0; i < 8; ++i)
        message[i] = static_cast<uint8_t>(i + 128);
    for (size_t length = 0; length < 8; ++length)
    {
        // Reset for each length, because Hash128 reads them as seeds before it writes the result.
        uint64_t hash1 = 0, hash2 = 0;
        SpookyHash::Hash128(message, length, &hash1, &hash2);
        EXPECT_EQ(static_cast<uint32_t>(hash1), kExpected[length]) << length;
    }
}

TEST(SpookyHash, LongMessagesMatchThePublishedRound)
{
    // 192 is the shortest long message; 287 and 288 are the fullest remainder and an empty one.
    for (size_t length : {192, 193, 287, 288, 1000, 4099})
    {
        std::vector<uint8_t> bytes = PatternBytes(length, 11);
        // Two different seeds reveal a mix-up between the two words.
        uint64_t hash1 = 0x1234, hash2 = 0x5678;
        uint64_t expected1 = 0x1234, expected2 = 0x5678;
        SpookyHash::Hash128(bytes.data(), length, &hash1, &hash2);
        ReferenceSpookyLong(bytes.data(), length, &expected1, &expected2);
        EXPECT_EQ(hash1, expected1) << length;
        EXPECT_EQ(hash2, expected2) << length;
    }
}

TEST(SpookyHash, SeedsAndLengthsChangeTheHash)
{
    // 191 bytes is the longest message on the short path, so Hash128 must agree with a direct call
    // of Short below.
    std::vector<uint8_t> bytes = PatternBytes(191, 0);
    uint64_t a1 = 0, a2 = 0, b1 = 1, b2 = 0, c1 = 0, c2 = 0;
    SpookyHash::Hash128(bytes.data(), 191, &a1, &a2);
    SpookyHash::Hash128(bytes.data(), 191, &b1, &b2);
    SpookyHash::Hash128(bytes.data(), 190, &c1, &c2);
    EXPECT_NE(a1, b1);
    EXPECT_NE(a1, c1);
    uint64_t s1 = 0, s2 = 0;
    SpookyHash::Short(bytes.data(), 191, &s1, &s2);
    EXPECT_EQ(s1, a1);
    EXPECT_EQ(s2, a2);
}
