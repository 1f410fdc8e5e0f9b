/*
 * Round-trips quaternion animation curves through CompressedAnimationCurve and checks both the
 * packed form and the decoded keys. Times are stored as whole-hundredth differences, and slopes
 * once per key when in and out slopes agree throughout the curve, otherwise twice. The last test
 * swaps packed vectors after compression to give counts that disagree. The helpers build curves
 * from times alone and unpack stored integers for comparison.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Curves/AnimationCurveVariants.h"
#include "Runtime/MeshesRenderers/CompressedAnimationCurve.h"

namespace
{
// Sets just the times; values and slopes keep the keyframe's defaults. Keys are appended as given
// and not sorted, so callers list times in ascending order.
AnimationCurveQuat CurveWithTimes(const std::vector<float>& times)
{
    AnimationCurveQuat curve;
    for (float time : times)
    {
        QuaternionKeyframe key;
        key.time = time;
        curve.m_Curve.push_back(key);
    }
    return curve;
}

std::vector<uint32_t> StoredDifferences(const CompressedAnimationCurve& compressed)
{
    // UnpackInts writes into caller memory without being told its size, so the buffer must hold
    // m_NumItems entries first.
    std::vector<uint32_t> out(compressed.m_Times.m_NumItems);
    compressed.m_Times.UnpackInts(out.data());
    return out;
}

std::vector<float> TimesOf(const AnimationCurveQuat& curve)
{
    std::vector<float> times;
    for (const QuaternionKeyframe& key : curve.m_Curve)
        times.push_back(key.time);
    return times;
}
}  // namespace

TEST(CompressedAnimationCurve, KeyTimesAreStoredAsHundredthDifferences)
{
    struct Case
    {
        std::vector<float> times;
        std::vector<uint32_t> differences;
        // Width needed by the largest difference: 75 lies in 64..127 and takes 7 bits, 50 takes 6
        // and 3 takes 2.
        int bits;
        std::vector<float> decoded;
    };
    const Case cases[] = {
        // h = 0, 50, 125.
        {{0.0f, 0.5f, 1.25f}, {0, 50, 75}, 7, {0.0f, 0.5f, 1.25f}},
        // Truncated in single precision: 0.035 s is 3 hundredths.
        {{0.0f, 0.035f}, {0, 3}, 2, {0.0f, 0.03f}},
        // Times are counted from the earliest below 0 and not shifted back.
        {{-0.5f, 0.0f}, {0, 50}, 6, {0.0f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        CompressedAnimationCurve compressed;
        compressed.CompressTimeKeys(CurveWithTimes(c.times));
        EXPECT_EQ(StoredDifferences(compressed), c.differences) << c.times.back();
        EXPECT_EQ(compressed.m_Times.m_BitSize, c.bits) << c.times.back();
        AnimationCurveQuat decoded;
        compressed.DecompressTimeKeys(decoded);
        EXPECT_EQ(TimesOf(decoded), c.decoded) << c.times.back();
    }
}

TEST(CompressedAnimationCurve, SlopesStoredOnceWhenEveryKeyHasEqualSlopes)
{
    AnimationCurveQuat curve = CurveWithTimes({0.0f, 1.0f, 2.0f});
    for (size_t i = 0; i < curve.m_Curve.size(); ++i)
    {
        // Slope components run from -0.5 to 0.5. At 6 bits that range of 1 has 63 steps, hence the
        // tolerance of 1/63 below.
        const float s = float(i) * 0.25f;
        curve.m_Curve[i].value = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        curve.m_Curve[i].inSlope = Quaternionf(s, -s, 0.5f, 0.0f);
        curve.m_Curve[i].outSlope = curve.m_Curve[i].inSlope;
    }
    curve.m_Path = "Root/Arm";
    curve.m_PreInfinity = 1;
    curve.m_PostInfinity = 0;

    CompressedAnimationCurve equal;
    equal.CompressQuatCurve(curve);
    // Three keys times four components; storing both slopes would give 24, as in the second half.
    EXPECT_EQ(equal.m_Slopes.m_NumItems, 12u);
    EXPECT_EQ(equal.m_Slopes.m_BitSize, 6);
    AnimationCurveQuat decoded;
    // A finite cached time is planted so that the reset to infinity can be seen; a cache left over
    // from before decoding would describe the old keys.
    decoded.cache.time = 1.0f;
    equal.DecompressQuatCurve(decoded);
    ASSERT_EQ(decoded.m_Curve.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const QuaternionKeyframe& key = decoded.m_Curve[i];
        EXPECT_NEAR(key.inSlope.x, curve.m_Curve[i].inSlope.x, 1.0 / 63) << i;
        EXPECT_NEAR(key.inSlope.y, curve.m_Curve[i].inSlope.y, 1.0 / 63) << i;
        EXPECT_EQ(key.outSlope.x, key.inSlope.x) << i;
        EXPECT_EQ(key.outSlope.w, key.inSlope.w) << i;
        EXPECT_NEAR(key.value.w, 1.0f, 1e-5) << i;
    }
    EXPECT_EQ(decoded.m_Path, "Root/Arm");
    EXPECT_EQ(decoded.m_PreInfinity, 1);
    EXPECT_EQ(decoded.m_PostInfinity, 0);
    EXPECT_EQ(decoded.cache.time, std::numeric_limits<float>::infinity());

    // One key whose slopes differ stores all eight floats of every key.
    curve.m_Curve[1].outSlope.z = -0.5f;
    // The new slope of -0.5 stays within the earlier range, so the 1/63 tolerance still holds.
    CompressedAnimationCurve different;
    different.CompressQuatCurve(curve);
    EXPECT_EQ(different.m_Slopes.m_NumItems, 24u);
    AnimationCurveQuat decodedDifferent;
    different.DecompressQuatCurve(decodedDifferent);
    EXPECT_NEAR(decodedDifferent.m_Curve[1].outSlope.z, -0.5f, 1.0 / 63);
    EXPECT_NEAR(decodedDifferent.m_Curve[1].inSlope.z, 0.5f, 1.0 / 63);
}

// Stored counts that disagree (more values than times, fewer slopes than values) are outside
// the format; decoding fills what exists and writes nothing past the keys.
TEST(CompressedAnimationCurve, DisagreeingCountsDecodeWithinTheKeys)
{
    CompressedAnimationCurve compressed;
    compressed.CompressQuatCurve(CurveWithTimes({0.0f, 1.0f, 2.0f}));
    const uint32_t oneTime[] = {0};
    // After these replacements the record holds one time, three values and no slopes. The number
    // of keys follows the times, so one key comes out, with its slope at 0.
    compressed.m_Times = PackedIntVector();
    compressed.m_Times.PackInts(oneTime, 1);
    compressed.m_Slopes = PackedFloatVector();
    AnimationCurveQuat decoded;
    compressed.DecompressQuatCurve(decoded);
    ASSERT_EQ(decoded.m_Curve.size(), 1u);
    EXPECT_EQ(decoded.m_Curve[0].inSlope.x, 0.0f);
    EXPECT_NEAR(decoded.m_Curve[0].value.w, 1.0f, 1e-5);
}
