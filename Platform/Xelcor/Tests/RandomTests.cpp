/*
 * Checks that generators built from one seed stay in step through mixed integer and fraction
 * draws, and that NextBytes copes with an odd length, an empty array and null.
 */
#include <set>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Random.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorRandomTest = XelcorTest;

namespace
{
System::Random* Seeded(int32_t seed)
{
    auto* random = xelcor::New<System::Random>();
    random->_ctor(seed);
    return random;
}
}

TEST_F(XelcorRandomTest, TheSameSeedGivesTheSameSequence)
{
    System::Random* a = Seeded(7);
    System::Random* b = Seeded(7);
    System::Random* other = Seeded(8);
    bool differs = false;
    for (int draw = 0; draw < 16; ++draw)
    {
        int32_t value = a->Next();
        EXPECT_EQ(value, b->Next());
        EXPECT_GE(value, 0);
        EXPECT_LT(value, INT32_MAX);
        // The compound |= does not short-circuit, so other draws on each pass, even once differs
        // is true.
        differs |= value != other->Next();
        double fraction = a->NextDouble();
        EXPECT_EQ(fraction, b->NextDouble());
        EXPECT_GE(fraction, 0.0);
        EXPECT_LT(fraction, 1.0);
        // Discarded; it keeps other at the same step as a and b.
        other->NextDouble();
    }
    EXPECT_TRUE(differs);
}

TEST_F(XelcorRandomTest, NextBytesFillsEveryByteAndRejectsNull)
{
    System::Random* random = Seeded(1);
    auto* bytes = System::SZArray<uint8_t>::New(13);  // not a multiple of the 8-byte step
    random->NextBytes(bytes);
    std::set<uint8_t> seen(bytes->Data(), bytes->Data() + 13);
    // Random bytes may repeat: nine distinct values out of 13 are enough here.
    EXPECT_GT(seen.size(), 8u);
    random->NextBytes(System::SZArray<uint8_t>::New(0));
    EXPECT_EQ(RaisedClassOf([&] { random->NextBytes(nullptr); }), "ArgumentNullException");
}
