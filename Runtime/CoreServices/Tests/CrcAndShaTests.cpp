/*
 * Checks the CRC-32 and SHA-1 code against zlib, OpenSSL and fixed known results. Both hashes are
 * also fed in pieces, which has to give the same result as one update over the whole text.
 */
#include <gtest/gtest.h>

#include <openssl/sha.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "Runtime/CoreServices/Utilities/Crc32.h"
#include "Runtime/CoreServices/Utilities/Sha1.h"

namespace
{
// The letters alternate between a and n, since i * 13 mod 26 is 0 for even i and 13 for odd i.
std::string TextOfLength(size_t length)
{
    std::string text(length, '\0');
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('a' + (i * 13) % 26);
    return text;
}

std::string OpenSslSha1Hex(const std::string& data)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest)
    {
        // The high half goes first, so 0xa9 becomes "a9".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// Shows the required order: Begin gives the running state, Update carries it on, and only End
// turns it into the final value.
uint32_t Crc32Of(const std::string& data)
{
    return Crc32End(Crc32Update(Crc32Begin(), data.data(), data.size()));
}
}

TEST(Crc32, MatchesThePublishedCheckValueAndZlib)
{
    EXPECT_EQ(Crc32Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32Of(""), 0u);
    for (size_t length : {1, 3, 64, 1000, 65537})
    {
        std::string data = TextOfLength(length);
        const uLong expected = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        EXPECT_EQ(Crc32Of(data), expected) << length;
    }
}

TEST(Crc32, UpdatesInPiecesEqualOneUpdate)
{
    std::string data = TextOfLength(777);
    uint32_t crc = Crc32Begin();
    crc = Crc32Update(crc, data.data(), 100);
    // An empty piece in the middle must leave the running state as it was.
    crc = Crc32Update(crc, data.data() + 100, 0);
    crc = Crc32Update(crc, data.data() + 100, 677);
    EXPECT_EQ(Crc32End(crc), Crc32Of(data));
}

TEST(Sha1, MatchesOpenSsl)
{
    // Lengths around the padding boundaries of the 64-byte block.
    for (size_t length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 100000})
    {
        // 55 bytes are the most that fit one block with padding: 55 + 1 marker byte + 8 length
        // bytes = 64. From 56 on, a second block is needed.
        std::string data = TextOfLength(length);
        EXPECT_EQ(Sha1HexDigest(data.data(), data.size()), OpenSslSha1Hex(data)) << length;
    }
    EXPECT_EQ(Sha1HexDigest("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Sha1, PiecewiseUpdatesEqualOneUpdate)
{
    std::string data = TextOfLength(1000);
    Sha1 sha;
    // Pieces of 37 bytes do not line up with the 64-byte blocks, so updates end in mid-block and
    // cross block borders. The last piece is a single byte: 1000 = 27 * 37 + 1.
    for (size_t offset = 0; offset < data.size(); offset += 37)
        sha.Update(data.data() + offset, std::min<size_t>(37, data.size() - offset));
    uint8_t digest[Sha1::kDigestSize];
    sha.Finish(digest);
    unsigned char expected[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), expected);
    EXPECT_EQ(std::vector<uint8_t>(digest, digest + 20), std::vector<uint8_t>(expected, expected + 20));
}
