/*
 * Pins the serialized bytes and type trees of gradients, colours, spherical harmonics and
 * animation curves. Gradient layouts are built by hand from shared key and time tables, to be
 * compared with the writer's output or fed to a reader whose repairs are then checked. Curves and
 * harmonics are written and read back instead. The type tree tests address nodes by index, so
 * adding or reordering a field shifts the indexes they use.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
// The casts keep the low eight bits, so only the order of the two halves changes: 0x1234 becomes
// 34 12, or 12 34 with bigEndian.
void PutU16(std::vector<uint8_t>& bytes, uint16_t value, bool bigEndian)
{
    bytes.push_back(uint8_t(bigEndian ? value >> 8 : value));
    bytes.push_back(uint8_t(bigEndian ? value : value >> 8));
}

// A stored gradient laid out by hand: keys as 32-bit words, colour times, alpha times, the
// two counts and two bytes of padding.
std::vector<uint8_t> StoredGradient(const uint32_t keys[8], const uint16_t ctimes[8], const uint16_t atimes[8],
                                    uint8_t colorCount, uint8_t alphaCount, bool bigEndian = false)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 8; ++i)
    {
        // The half that goes first depends on the byte order too, or the word would be only partly
        // swapped: 0x44332211 gives 11 22 33 44, or 44 33 22 11.
        PutU16(bytes, uint16_t(bigEndian ? keys[i] >> 16 : keys[i]), bigEndian);
        PutU16(bytes, uint16_t(bigEndian ? keys[i] : keys[i] >> 16), bigEndian);
    }
    for (int i = 0; i < 8; ++i)
        PutU16(bytes, ctimes[i], bigEndian);
    for (int i = 0; i < 8; ++i)
        PutU16(bytes, atimes[i], bigEndian);
    // Single bytes have no byte order, so this part is the same in both layouts. The total is 32 +
    // 16 + 16 + 2 + 2 = 68 bytes.
    bytes.push_back(colorCount);
    bytes.push_back(alphaCount);
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// Red is the lowest byte of a packed key and alpha the highest. The bytes of the first two keys
// all differ, so a misplaced one shows.
const uint32_t kKeys[8] = {0x44332211u, 0x88776655u, 0, 0, 0, 0, 0, 0};
const uint16_t kColorTimes[8] = {100, 200, 300, 0, 0, 0, 0, 0};
const uint16_t kAlphaTimes[8] = {0, 30000, 65535, 0, 0, 0, 0, 0};
}  // namespace

TEST(GradientStoredForm, WrittenAs68BytesInFieldOrder)
{
    Gradient gradient;
    for (int i = 0; i < 8; ++i)
    {
        gradient.key[i] = ColorRGBA32::FromPacked(kKeys[i]);
        gradient.ctime[i] = kColorTimes[i];
        gradient.atime[i] = kAlphaTimes[i];
    }
    gradient.m_NumColorKeys = 3;
    gradient.m_NumAlphaKeys = 3;
    EXPECT_EQ(WriteTransferBytes(gradient), StoredGradient(kKeys, kColorTimes, kAlphaTimes, 3, 3));
}

// A lone colour key becomes two, at the ends of the time range, which overwrites the stored times
// 100 and 200. Colour and alpha keys share one array, so the repair must copy only red, green and
// blue into key 1: its alpha 0x88 belongs to the three valid alpha keys.
TEST(GradientStoredForm, ReadingRepairsASingleColourKey)
{
    Gradient gradient;
    ReadTransferBytes<StreamReadTransfer>(gradient, StoredGradient(kKeys, kColorTimes, kAlphaTimes, 1, 3));
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.ctime[0], 0);
    EXPECT_EQ(gradient.ctime[1], 65535);
    EXPECT_EQ(gradient.key[1], ColorRGBA32(0x11, 0x22, 0x33, 0x88));  // colour from key 0, alpha its own
    EXPECT_EQ(gradient.m_NumAlphaKeys, 3);
    EXPECT_EQ(gradient.atime[1], 30000);
}

TEST(GradientStoredForm, StoredCountsAboveEightAreCutToEight)
{
    Gradient gradient;
    ReadTransferBytes<StreamReadTransfer>(gradient, StoredGradient(kKeys, kColorTimes, kAlphaTimes, 255, 9));
    EXPECT_EQ(gradient.m_NumColorKeys, 8);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 8);
    gradient.Evaluate(0.7f);  // stays inside the key arrays (AddressSanitizer watches)
}

TEST(GradientStoredForm, SwappedReaderSwapsKeysAndTimes)
{
    Gradient gradient;
    // Three colour keys need no repair, so they show the plain swap. The alpha count of 0 is
    // raised to 2, which replaces the stored alpha time 30000 with 65535.
    ReadTransferBytes<SwappedStreamReadTransfer>(gradient,
                                                 StoredGradient(kKeys, kColorTimes, kAlphaTimes, 3, 0, true));
    EXPECT_EQ(gradient.key[0].Packed(), kKeys[0]);
    EXPECT_EQ(gradient.ctime[2], 300);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.atime[1], 65535);
}

TEST(GradientStoredForm, CheckedReadOfTheSameLayoutRepairsToo)
{
    Gradient stored;
    stored.m_NumColorKeys = 0;
    stored.key[0] = ColorRGBA32(5, 6, 7, 8);
    Gradient current;
    CheckedReadTransferBytes(stored, current, 0, "GradientNEW");
    EXPECT_EQ(current.m_NumColorKeys, 2);
    EXPECT_EQ(current.key[1].r, 5);
}

TEST(GradientStoredForm, ColoursAndHarmonicsRoundTrip)
{
    ColorRGBA color(0.25f, 0.5f, 0.75f, 1.0f);
    ColorRGBA readColor;
    ReadTransferBytes<StreamReadTransfer>(readColor, WriteTransferBytes(color));
    EXPECT_EQ(readColor.b, 0.75f);

    SphericalHarmonicsL2 sh;
    // Multiples of one half are exact in a float, so comparing for equality is sound; the last is
    // 26 * 0.5 = 13.
    for (int i = 0; i < 27; ++i)
        sh.sh[i] = float(i) * 0.5f;
    std::vector<uint8_t> bytes = WriteTransferBytes(sh);
    EXPECT_EQ(bytes.size(), 27u * 4u);
    SphericalHarmonicsL2 read;
    ReadTransferBytes<StreamReadTransfer>(read, bytes);
    EXPECT_EQ(read.sh[26], 13.0f);
}

TEST(CurveStoredForm, KeysAndWrapModesRoundTripAndTheCacheIsReset)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0, 1, 2, 3));
    curve.AddKey(Keyframe(1, 4, 5, 6));
    curve.m_PreInfinity = kCurveWrapPingPong;
    curve.m_PostInfinity = kCurveWrapRepeat;
    std::vector<uint8_t> bytes = WriteTransferBytes(curve);
    // A count, two keys of four floats, then the three modes.
    ASSERT_EQ(bytes.size(), 4u + 2u * 16u + 12u);
    EXPECT_EQ(bytes[0], 2);

    AnimationCurve read;
    // Gives the target a key and an evaluation of its own first, so the test fails if reading
    // appends to the old keys or keeps cached data computed from them.
    read.AddKey(Keyframe(9, 9));
    read.Evaluate(9.0f);
    ReadTransferBytes<StreamReadTransfer>(read, bytes);
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKey(1).outSlope, 6.0f);
    EXPECT_EQ(read.m_PreInfinity, kCurveWrapPingPong);
    EXPECT_EQ(read.m_PostInfinity, kCurveWrapRepeat);
    EXPECT_EQ(read.m_RotationOrder, 4);
    EXPECT_EQ(read.GetCache().time, std::numeric_limits<float>::infinity());
}

TEST(GradientStoredForm, TypeTreeNamesEveryField)
{
    Gradient gradient;
    TypeTree tree;
    GenerateTypeTree(gradient, "GradientNEW", tree, 0);
    // Root, 8 keys of two nodes each, 16 times, 2 counts.
    ASSERT_EQ(tree.GetNodeCount(), 1u + 16u + 16u + 2u);
    TypeTreeIterator root(&tree, 0);
    EXPECT_STREQ(root.GetType(), "GradientNEW");
    // Nodes are numbered depth first: key i is node 1 + 2 * i with its rgba child right after it,
    // colour times start at 17, alpha times at 25, and the counts are 33 and 34.
    TypeTreeIterator key0(&tree, 1);
    EXPECT_STREQ(key0.GetName(), "key0");
    EXPECT_STREQ(key0.GetType(), "ColorRGBA");
    EXPECT_EQ(key0.GetNode().m_Version, 2);
    EXPECT_EQ(key0.GetNode().m_ByteSize, 4);
    TypeTreeIterator rgba(&tree, 2);
    EXPECT_STREQ(rgba.GetName(), "rgba");
    EXPECT_STREQ(rgba.GetType(), "unsigned int");
    TypeTreeIterator ctime0(&tree, 17);
    EXPECT_STREQ(ctime0.GetName(), "ctime0");
    EXPECT_STREQ(ctime0.GetType(), "UInt16");
    TypeTreeIterator last(&tree, 34);
    EXPECT_STREQ(last.GetName(), "m_NumAlphaKeys");
    EXPECT_STREQ(last.GetType(), "UInt8");
    EXPECT_EQ(last.GetNode().m_MetaFlag & 0x1u, 0x1u);
}

TEST(SphericalHarmonicsStoredForm, CoefficientNamesArePaddedToTwoDigits)
{
    SphericalHarmonicsL2 sh;
    TypeTree tree;
    GenerateTypeTree(sh, "SphericalHarmonicsL2", tree, 0);
    ASSERT_EQ(tree.GetNodeCount(), 28u);
    // The root is node 0, so coefficient i is node i + 1. The padding is a space, not a zero.
    EXPECT_STREQ(TypeTreeIterator(&tree, 1).GetName(), "sh[ 0]");
    EXPECT_STREQ(TypeTreeIterator(&tree, 10).GetName(), "sh[ 9]");
    EXPECT_STREQ(TypeTreeIterator(&tree, 11).GetName(), "sh[10]");
    EXPECT_STREQ(TypeTreeIterator(&tree, 27).GetName(), "sh[26]");
}
