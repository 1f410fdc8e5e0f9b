#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/PackedBitVector.h"
#include "Runtime/MeshesRenderers/Tests/MeshTransferFixtures.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
std::vector<uint8_t> DataOf(const dynamic_array<uint8_t>& data)
{
    return std::vector<uint8_t>(data.begin(), data.end());
}

std::vector<float> Unpacked(const PackedFloatVector& vector)
{
    std::vector<float> out(vector.m_NumItems, -99.0f);
    vector.UnpackFloats(out.data(), 1, sizeof(float), 0, -1);
    return out;
}

std::vector<uint32_t> Unpacked(const PackedIntVector& vector)
{
    std::vector<uint32_t> out(vector.m_NumItems, 0xDEADBEEFu);
    vector.UnpackInts(out.data());
    return out;
}

PackedFloatVector PackedOf(const std::vector<float>& values, int32_t bits, bool adjust = false)
{
    PackedFloatVector vector;
    vector.PackFloats(values.data(), 1, sizeof(float), int32_t(values.size()), bits, adjust);
    return vector;
}
}  // namespace

TEST(PackedFloatVector, QuantisesOverTheRangeOfTheData)
{
    // q = truncate(3 * v + 0.5): 0, 2, 3 in two bits each, least significant bit first.
    PackedFloatVector vector = PackedOf({0.0f, 0.5f, 1.0f}, 2);
    EXPECT_EQ(vector.m_NumItems, 3u);
    EXPECT_EQ(vector.m_Start, 0.0f);
    EXPECT_EQ(vector.m_Range, 1.0f);
    EXPECT_EQ(vector.m_BitSize, 2);
    EXPECT_EQ(DataOf(vector.m_Data), std::vector<uint8_t>{0x38});
    EXPECT_EQ(Unpacked(vector), (std::vector<float>{0.0f, float(2.0 / 3.0), 1.0f}));

    // Equal values need no bits at all and come back exactly.
    PackedFloatVector equal = PackedOf({2.5f, 2.5f, 2.5f}, 8);
    EXPECT_EQ(equal.m_BitSize, 0);
    EXPECT_TRUE(equal.m_Data.empty());
    EXPECT_EQ(Unpacked(equal), (std::vector<float>{2.5f, 2.5f, 2.5f}));

    // A NaN never moves the range and packs as the smallest value.
    PackedFloatVector withNaN = PackedOf({0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f}, 8);
    EXPECT_EQ(withNaN.m_Range, 1.0f);
    EXPECT_EQ(Unpacked(withNaN), (std::vector<float>{0.0f, 0.0f, 1.0f}));
}

TEST(PackedFloatVector, AdjustedBitCountsFollowTheRange)
{
    struct Case
    {
        std::vector<float> values;
        int32_t bits;
        int expected;
    };
    const Case cases[] = {
        {{0.25f, 0.75f}, 16, 15},  // ceil(log2(0.5)) = -1
        {{0.0f, 4.0f}, 16, 18},    // ceil(log2(4)) = 2
        {{0.0f, 0.001f}, 8, 1},    // 8 - 9 would leave no bits: clamped to one
        {{0.0f, 1.0f}, 40, 32},    // never beyond 32
    };
    for (const Case& c : cases)
    {
        PackedFloatVector vector = PackedOf(c.values, c.bits, true);
        EXPECT_EQ(vector.m_BitSize, c.expected) << c.values[1];
        EXPECT_EQ(vector.m_Data.size(), (c.values.size() * size_t(c.expected) + 7) / 8);
        const std::vector<float> back = Unpacked(vector);
        EXPECT_EQ(back.front(), c.values.front());
        EXPECT_EQ(back.back(), c.values.back());
    }
}

TEST(PackedFloatVector, ThirtyTwoBitsReachTheTopWithoutOverflow)
{
    // In single precision 2^32 - 1 rounds up to 2^32; the top value must still be 2^32 - 1.
    PackedFloatVector vector = PackedOf({0.0f, 0.25f, 1.0f}, 32);
    ASSERT_EQ(vector.m_Data.size(), 12u);
    uint32_t top = 0;
    std::memcpy(&top, vector.m_Data.data() + 8, 4);
    EXPECT_EQ(top, 0xFFFFFFFFu);
    EXPECT_EQ(Unpacked(vector), (std::vector<float>{0.0f, 0.25f, 1.0f}));
}

TEST(PackedFloatVector, UnpacksChunksFromAnItemIntoStridedSlots)
{
    // Eight values over a range of 7 in three bits are exact.
    const std::vector<float> values = {0, 1, 2, 3, 4, 5, 6, 7};
    PackedFloatVector vector = PackedOf(values, 3);
    // Two floats per chunk, chunks 12 bytes apart, from item 2: the third float of each chunk is
    // never written.
    std::vector<float> out(9, -1.0f);
    vector.UnpackFloats(out.data(), 2, 12, 2, 3);
    EXPECT_EQ(out, (std::vector<float>{2, 3, -1, 4, 5, -1, 6, 7, -1}));

    // Chunks read from strided sources the same way.
    const float strided[] = {1.0f, 99.0f, 3.0f, 99.0f};
    PackedFloatVector fromStrided;
    fromStrided.PackFloats(strided, 1, 8, 2, 4, false);
    EXPECT_EQ(Unpacked(fromStrided), (std::vector<float>{1.0f, 3.0f}));
}

TEST(PackedFloatVector, DataShortOfItsItemsIsToldAndReadsAsZeroBits)
{
    PackedFloatVector vector = PackedOf({0.0f, 1.0f, 1.0f, 1.0f}, 8);
    EXPECT_TRUE(vector.HoldsItsItems());
    vector.m_Data.resize(2);
    EXPECT_FALSE(vector.HoldsItsItems());
    // Unpacking still stays inside the data: the missing items read as the start.
    EXPECT_EQ(Unpacked(vector), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}));
    vector.m_Data.resize(4);
    vector.m_BitSize = 33;
    EXPECT_FALSE(vector.HoldsItsItems());
    vector.m_BitSize = 0;
    vector.m_Data.clear();
    EXPECT_TRUE(vector.HoldsItsItems());
}

TEST(PackedIntVector, StoresEachValueInTheBitsOfTheLargest)
{
    const uint32_t values[] = {5, 0, 3};
    PackedIntVector vector;
    vector.PackInts(values, 3);
    EXPECT_EQ(vector.m_BitSize, 3);
    EXPECT_EQ(DataOf(vector.m_Data), (std::vector<uint8_t>{0xC5, 0x00}));
    EXPECT_EQ(Unpacked(vector), (std::vector<uint32_t>{5, 0, 3}));

    const uint32_t zeros[] = {0, 0};
    PackedIntVector empty;
    empty.PackInts(zeros, 2);
    EXPECT_EQ(empty.m_BitSize, 0);
    EXPECT_TRUE(empty.m_Data.empty());
    EXPECT_EQ(Unpacked(empty), (std::vector<uint32_t>{0, 0}));

    const uint32_t full[] = {0xFFFFFFFFu, 1};
    PackedIntVector wide;
    wide.PackInts(full, 2);
    EXPECT_EQ(wide.m_BitSize, 32);
    EXPECT_EQ(Unpacked(wide), (std::vector<uint32_t>{0xFFFFFFFFu, 1}));

    const uint16_t shorts[] = {65535, 1, 300};
    PackedIntVector sixteen;
    sixteen.PackInts(shorts, 3);
    EXPECT_EQ(sixteen.m_BitSize, 16);
    uint16_t back[3] = {};
    sixteen.UnpackInts(back);
    EXPECT_EQ(std::vector<uint16_t>(back, back + 3), (std::vector<uint16_t>{65535, 1, 300}));
}

TEST(PackedQuatVector, DropsTheLargestComponentAndTruncatesTheOthers)
{
    const float identity[] = {0, 0, 0, 1};
    PackedQuatVector vector;
    vector.PackQuats(identity, 1);
    // Flags 3 (w dropped, positive), x = 255 in 9 bits, y = z = 511 in 10 bits.
    EXPECT_EQ(DataOf(vector.m_Data), (std::vector<uint8_t>{0xFB, 0xF7, 0xDF, 0x7F}));
    float q[4] = {};
    vector.UnpackQuats(q);
    EXPECT_NEAR(q[0], -0.001957, 1e-6);
    EXPECT_NEAR(q[1], -0.000978, 1e-6);
    EXPECT_NEAR(q[2], -0.000978, 1e-6);
    EXPECT_NEAR(q[3], 0.999997, 1e-6);

    // Equal magnitudes: the first wins, and its sign is positive.
    const float tied[] = {0.5f, -0.5f, 0.5f, -0.5f};
    PackedQuatVector tie;
    tie.PackQuats(tied, 1);
    EXPECT_EQ(tie.m_Data[0] & 0x7, 0);

    const float negative[] = {0.1f, -0.9f, 0.3f, 0.3f};
    PackedQuatVector minus;
    minus.PackQuats(negative, 1);
    EXPECT_EQ(minus.m_Data[0] & 0x7, 1 | 4);
    float back[4] = {};
    minus.UnpackQuats(back);
    const float length = std::sqrt(0.01f + 0.81f + 0.09f + 0.09f);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(back[k], negative[k] / length, 2.5 / 511) << k;
}

TEST(PackedBitVectorStoredForm, FieldsFollowTheLayoutInEveryReader)
{
    PackedFloatVector floats = PackedOf({1.0f, 2.0f, 4.0f}, 5);
    const std::vector<uint8_t> written = WriteTransferBytes(floats);
    StoredBytesWriter expected;
    expected.PackedFloats(3, 3.0f, 1.0f, DataOf(floats.m_Data), 5);
    EXPECT_EQ(written, expected.Bytes());

    const uint32_t values[] = {7, 1, 6, 2, 5};
    PackedIntVector ints;
    ints.PackInts(values, 5);
    StoredBytesWriter intBytes;
    intBytes.PackedInts(5, DataOf(ints.m_Data), 3);
    EXPECT_EQ(WriteTransferBytes(ints), intBytes.Bytes());

    StoredBytesWriter bigEndian(true);
    bigEndian.PackedInts(5, DataOf(ints.m_Data), 3);
    PackedIntVector swapped;
    ReadTransferBytes<SwappedStreamReadTransfer>(swapped, bigEndian.Bytes(), kTransferOptionSwapEndianess);
    EXPECT_EQ(Unpacked(swapped), (std::vector<uint32_t>{7, 1, 6, 2, 5}));

    PackedFloatVector checked;
    CheckedReadTransferBytes(floats, checked);
    EXPECT_EQ(checked.m_BitSize, 5);
    EXPECT_EQ(Unpacked(checked), Unpacked(floats));

    // The stream aligns after the bytes of "m_Data" and after "m_BitSize"; the tree marks both.
    TypeTree tree;
    GenerateTypeTree(floats, "PackedBitVector", tree, 0);
    TypeTreeIterator data = tree.Root().FirstChild().NextSibling().NextSibling().NextSibling();
    ASSERT_STREQ(data.GetName(), "m_Data");
    EXPECT_NE(data.FirstChild().GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
    EXPECT_EQ(data.GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
    EXPECT_NE(data.NextSibling().GetNode().m_MetaFlag & kMetaFlagAlignBytes, 0u);
}
