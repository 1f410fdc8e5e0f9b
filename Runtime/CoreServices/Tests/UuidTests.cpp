#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Runtime/CoreServices/Utilities/FileTimestamp.h"
#include "Runtime/CoreServices/Utilities/GUID.h"
#include "Runtime/CoreServices/Utilities/Rand.h"

TEST(GUID, HexTextWritesEachWordMostSignificantFirst)
{
    GUID guid;
    const uint8_t bytes[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                               0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
    memcpy(guid.data, bytes, 16);
    // Each group of four bytes appears reversed (the words are little-endian in memory).
    EXPECT_EQ(GUIDToHexString(guid), "67452301efcdab8976543210fedcba98");
    ClearGUID(guid);
    EXPECT_EQ(GUIDToHexString(guid), std::string(32, '0'));
}

TEST(GUID, NewGUIDsAreVersion4AndDistinct)
{
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
    {
        GUID guid = NewGUID();
        uint8_t bytes[16];
        memcpy(bytes, guid.data, 16);
        EXPECT_EQ(bytes[6] >> 4, 4);
        EXPECT_EQ(bytes[8] & 0xC0, 0x80);
        seen.insert(GUIDToHexString(guid));
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(FileTimestamp, SplitsFortyEightBitSeconds)
{
    FileTimestamp timestamp = FileTimestampFromTime(0x0000ABCD12345678LL);
    EXPECT_EQ(timestamp.highBits, 0xABCDu);
    EXPECT_EQ(timestamp.zero, 0u);
    EXPECT_EQ(timestamp.lowBits, 0x12345678u);
    ClearFileTimestamp(timestamp);
    EXPECT_EQ(timestamp.highBits, 0u);
    EXPECT_EQ(timestamp.lowBits, 0u);
    EXPECT_GT(FileTimestampNow().lowBits, 1600000000u);
}

TEST(Rand, SeedsAndStepsAsXorshift128)
{
    Rand random;
    random.SetSeed(1);
    // Independent computation of the seeding and of two steps.
    uint64_t x = 1;
    uint64_t y = (1812433253ull * x + 1) & 0xFFFFFFFFull;
    uint64_t z = (1812433253ull * y + 1) & 0xFFFFFFFFull;
    uint64_t w = (1812433253ull * z + 1) & 0xFFFFFFFFull;
    EXPECT_EQ(random.y, y);
    EXPECT_EQ(random.z, z);
    EXPECT_EQ(random.w, w);
    for (int step = 0; step < 2; ++step)
    {
        uint64_t s = (x ^ (x << 11)) & 0xFFFFFFFFull;
        x = y;
        y = z;
        z = w;
        w = (w ^ (w >> 19) ^ s ^ (s >> 8)) & 0xFFFFFFFFull;
        EXPECT_EQ(random.Get(), w) << step;
    }
    for (int i = 0; i < 1000; ++i)
    {
        float value = random.GetFloat();
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
    EXPECT_NE(GetGlobalRandom().x, 0u);
}

TEST(Rand, RangesMapOneStepOntoTheirBounds)
{
    Rand random{0u, 0u, 0u, 0x007FFFF0u};  // with x = 0 the next output is w ^ (w >> 19) = 0x7FFFFF
    EXPECT_EQ(random.GetFloat(), 1.0f);     // the top of the float range is reachable
    random = Rand{0u, 0u, 0u, 0x007FFFF0u};
    EXPECT_EQ(RandomRange(random, 2.0f, 6.0f), 2.0f);  // f * min + (1 - f) * max with f = 1

    random = Rand{0u, 0u, 0u, 0x007FFFF0u};
    EXPECT_EQ(RandomRangeInt(random, 10, 20), 10 + 0x7FFFFF % 10);
    random = Rand{0u, 0u, 0u, 0x007FFFF0u};
    EXPECT_EQ(RandomRangeInt(random, 20, 10), 20 - 0x7FFFFF % 10);
    random = Rand{0u, 0u, 0u, 0x007FFFF0u};
    EXPECT_EQ(RandomRangeInt(random, 5, 5), 5);
    EXPECT_EQ(random.w, 0x007FFFF0u);  // an empty range takes no step
    // The full span wraps in unsigned arithmetic instead of overflowing.
    random = Rand{0u, 0u, 0u, 0x007FFFF0u};
    EXPECT_EQ(RandomRangeInt(random, INT32_MIN, INT32_MAX), INT32_MIN + 0x7FFFFF);
}
