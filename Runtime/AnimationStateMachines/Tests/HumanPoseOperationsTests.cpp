/*
 * Checks the whole-pose operations on HumanPose: reset, masked blend and add, weight, subtract,
 * mirror, accumulate and copy. BusyPose fills a pose with varied values from a seed, and each
 * operation's result is compared with its inputs or with hand-worked values. The look-at, weight,
 * hint and grab values that BusyPose sets act as markers, which most of these operations must
 * leave alone. Byte comparison is used where a value has to be carried over unchanged, and a
 * tolerance where arithmetic may round. Accumulation has a fixed order: HumanPoseZero, then
 * HumanPoseAccumulate, then HumanPoseAccumulateFinish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"

using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
// Index 0 is the root and 1 to 4 are goals 0 to 3, so one loop of five covers the animated
// transforms.
xform& PoseX(HumanPose& pose, int i) { return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X; }
const xform& PoseX(const HumanPose& pose, int i) { return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X; }

// Every animated part distinct and non-trivial; the parts no operation touches hold markers.
HumanPose BusyPose(float seed)
{
    HumanPose pose;
    for (int i = 0; i < 5; ++i)
    {
        xform& x = PoseX(pose, i);
        x.t = float4(seed + i, 2.0f * seed - i, 0.5f + i, 0.0f);
        // UnitQuaternion normalises the four values. The x part grows with i, so the root and the
        // goals have different rotations and a mix-up between them shows.
        x.q = UnitQuaternion(0.1f * (i + 1), seed * 0.2f, -0.3f, 0.9f);
        x.s = float4(1.0f + 0.1f * i, 1.0f, 1.2f, 1.0f);
    }
    // With seed 1 the values run from 0.01 to 0.52. None is zero for a non-zero seed, so a value
    // that was reset can be told from one that was kept.
    for (int i = 0; i < 52; ++i)
        pose.m_DoFArray[i] = seed * 0.01f * (i + 1);
    for (int i = 0; i < 20; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = seed + 0.02f * i;
        pose.m_RightHandPose.m_DoFArray[i] = -seed - 0.03f * i;
    }
    // The w lane is filled as well, so a byte comparison also notices an operation that drops it.
    for (int i = 0; i < 7; ++i)
        pose.m_TDoFArray[i] = float4(seed * i, 0.5f * i, -0.25f * i, 0.125f * i);
    // From here on the values do not depend on the seed; they are the markers.
    pose.m_LookAtPosition = float4(7, 8, 9, 0);
    pose.m_LookAtWeight = float4(0.5f, 0.25f, 0.125f, 1);
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_WeightT = 0.75f;
        goal.m_WeightR = 0.25f;
        goal.m_HintT = float4(1, 2, 3, 0);
        goal.m_HintWeightT = 0.5f;
    }
    pose.m_LeftHandPose.m_Grab = 0.5f;
    pose.m_RightHandPose.m_GrabX.t = float4(3, 3, 3, 0);
    return pose;
}

// Compares bytes, which is stricter than ==: 0.0 and -0.0 count as different, while a NaN equals a
// NaN with the same bits.
bool Same(const float4& a, const float4& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }
bool Same(const xform& a, const xform& b) { return Same(a.t, b.t) && Same(a.q, b.q) && Same(a.s, b.s); }
bool SamePose(const HumanPose& a, const HumanPose& b) { return std::memcmp(&a, &b, sizeof(HumanPose)) == 0; }

// Takes the pose as it was before the operation and compares the markers with no tolerance.
void ExpectUntouchedPartsOf(const HumanPose& pose, const HumanPose& original)
{
    EXPECT_TRUE(Same(pose.m_LookAtPosition, original.m_LookAtPosition));
    EXPECT_TRUE(Same(pose.m_LookAtWeight, original.m_LookAtWeight));
    for (int g = 0; g < 4; ++g)
    {
        EXPECT_EQ(pose.m_GoalArray[g].m_WeightT, original.m_GoalArray[g].m_WeightT);
        EXPECT_EQ(pose.m_GoalArray[g].m_HintWeightT, original.m_GoalArray[g].m_HintWeightT);
        EXPECT_TRUE(Same(pose.m_GoalArray[g].m_HintT, original.m_GoalArray[g].m_HintT));
    }
    EXPECT_EQ(pose.m_LeftHandPose.m_Grab, original.m_LeftHandPose.m_Grab);
    EXPECT_TRUE(Same(pose.m_RightHandPose.m_GrabX, original.m_RightHandPose.m_GrabX));
}

// Scales must be exactly 1, while translations, rotations and values may be off by rounding.
// Rotations are compared with their sign, so (0, 0, 0, -1) would fail.
void ExpectIdentityAndZeros(const HumanPose& pose)
{
    for (int i = 0; i < 5; ++i)
    {
        ExpectFloat4Near(PoseX(pose, i).t, float4(), 1e-6f, "translation");
        ExpectFloat4Near(PoseX(pose, i).q, float4(0, 0, 0, 1), 1e-6f, "rotation");
        EXPECT_TRUE(Same(PoseX(pose, i).s, float4(1, 1, 1, 1)));
    }
    for (float v : pose.m_DoFArray)
        EXPECT_NEAR(v, 0.0f, 1e-6f);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_NEAR(pose.m_LeftHandPose.m_DoFArray[i], 0.0f, 1e-6f);
        EXPECT_NEAR(pose.m_RightHandPose.m_DoFArray[i], 0.0f, 1e-6f);
    }
    for (const float4& t : pose.m_TDoFArray)
        ExpectFloat4Near(t, float4(), 1e-6f, "translation value");
}

// Picks one or two parts of each kind and leaves their neighbours clear: muscles 3 and 51 but not
// 4, goal 2 but not 0, the right hand but not the left. Tests can then look at both sides of the
// mask.
HumanPoseMask PartialMask()
{
    HumanPoseMask mask;
    for (uint32_t bit : {kMaskRootBit, kMaskFirstMuscleBit + 3, kMaskFirstMuscleBit + 51, kMaskFirstGoalBit + 2,
                         kMaskRightHandBit, kMaskFirstTDoFBit + 6})
        mask.Set(bit, true);
    return mask;
}
}  // namespace

TEST(HumanPoseOperations, InitIsTheNeutralPoseAndClearResetsOnlyAnimatedParts)
{
    HumanPose pose = BusyPose(1.0f);
    HumanPoseInit(pose);
    EXPECT_TRUE(SamePose(pose, HumanPose()));

    // The pose is filled again because HumanPoseInit wiped the markers that HumanPoseClear is
    // expected to keep.
    pose = BusyPose(1.0f);
    const HumanPose original = pose;
    HumanPoseClear(pose);
    ExpectIdentityAndZeros(pose);
    ExpectUntouchedPartsOf(pose, original);
}

TEST(HumanPoseOperations, BlendMaskedAtTheWeightEdges)
{
    const HumanPose a = BusyPose(1.0f);
    const HumanPose b = BusyPose(-2.0f);
    const HumanPoseMask mask = PartialMask();
    // NaN compares false with everything, so a plain test for weight <= 0 would let it through;
    // the blend has to treat it like 0 and leave the pose alone.
    for (float weight : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()})
    {
        HumanPose pose = a;
        HumanPoseBlendMasked(pose, b, mask, weight);
        EXPECT_TRUE(SamePose(pose, a)) << weight;
    }
    // From 1 upwards the selected parts must be exact copies of b, scale included, without the
    // rounding of an interpolation; 3 must not extrapolate past b.
    for (float weight : {1.0f, 3.0f})
    {
        HumanPose pose = a;
        HumanPoseBlendMasked(pose, b, mask, weight);
        EXPECT_TRUE(Same(pose.m_RootX, b.m_RootX));
        EXPECT_TRUE(Same(pose.m_GoalArray[2].m_X, b.m_GoalArray[2].m_X));
        EXPECT_TRUE(Same(pose.m_GoalArray[0].m_X, a.m_GoalArray[0].m_X));
        EXPECT_EQ(pose.m_DoFArray[3], b.m_DoFArray[3]);
        EXPECT_EQ(pose.m_DoFArray[51], b.m_DoFArray[51]);
        EXPECT_EQ(pose.m_DoFArray[4], a.m_DoFArray[4]);
        // One mask bit covers a whole hand, so a single index stands for its twenty values.
        EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[7], b.m_RightHandPose.m_DoFArray[7]);
        EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[7], a.m_LeftHandPose.m_DoFArray[7]);
        EXPECT_TRUE(Same(pose.m_TDoFArray[6], b.m_TDoFArray[6]));
        EXPECT_TRUE(Same(pose.m_TDoFArray[5], a.m_TDoFArray[5]));
        ExpectUntouchedPartsOf(pose, a);
    }
    HumanPose half = a;
    HumanPoseBlendMasked(half, b, mask, 0.5f);
    // Muscle 3 is 0.04 in a and -0.08 in b, so half way is -0.02.
    EXPECT_FLOAT_EQ(half.m_DoFArray[3], 0.5f * (a.m_DoFArray[3] + b.m_DoFArray[3]));
    ExpectFloat4Near(half.m_RootX.t, 0.5f * (a.m_RootX.t + b.m_RootX.t), 1e-6f, "half-way translation");
    // Interpolating two different unit quaternions lane by lane gives one shorter than 1, so the
    // blend has to normalise its result.
    EXPECT_NEAR(kinetra::math::Dot4(half.m_RootX.q, half.m_RootX.q), 1.0f, 1e-5f);
}

TEST(HumanPoseOperations, AddMaskedWithNothingToAddChangesNothing)
{
    const HumanPose a = BusyPose(1.0f);
    const HumanPoseMask full = HumanPoseMaskFull();
    HumanPose pose = a;
    // The added pose is far from neutral, so the weight of 0 alone must keep the bytes as they
    // are.
    HumanPoseAddMasked(pose, BusyPose(3.0f), full, 0.0f);
    EXPECT_TRUE(SamePose(pose, a));

    HumanPose identity;
    HumanPoseClear(identity);
    // Weighting an identity rotation and zero values changes nothing, even at a weight above 1.
    for (float weight : {0.25f, 1.0f, 4.0f})
    {
        HumanPose added = a;
        HumanPoseAddMasked(added, identity, full, weight);
        for (int i = 0; i < 5; ++i)
        {
            ExpectFloat4Near(PoseX(added, i).t, PoseX(a, i).t, 1e-6f, "translation");
            ExpectFloat4Near(PoseX(added, i).q, PoseX(a, i).q, 1e-6f, "rotation");
        }
        // Adding zero is exact for the muscles, so bytes are compared; rotations get a tolerance
        // because composing them may round.
        EXPECT_EQ(std::memcmp(added.m_DoFArray, a.m_DoFArray, sizeof(a.m_DoFArray)), 0);
    }

    // A delta translation is applied in the pose's own frame and scale.
    HumanPose base;
    base.m_RootX.q = UnitQuaternion(0, 1, 0, 1);  // a quarter turn about y
    base.m_RootX.s = float4(2, 2, 2, 1);
    HumanPose delta;
    delta.m_RootX.t = float4(1, 0, 0, 0);
    HumanPoseAddMasked(base, delta, full, 0.5f);
    // The delta of 1 along x is halved by the weight, doubled by the scale back to 1, and turned
    // by the quarter turn about y from +x to -z.
    ExpectFloat4Near(base.m_RootX.t, float4(0, 0, -1, 0), 1e-6f, "rotated, scaled delta");
}

TEST(HumanPoseOperations, WeightAndSubAtTheirNeutralPoints)
{
    const HumanPose a = BusyPose(1.5f);
    HumanPose zero;
    HumanPoseWeight(zero, a, 0.0f);
    ExpectIdentityAndZeros(zero);

    HumanPose one;
    HumanPoseWeight(one, a, 1.0f);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(Same(PoseX(one, i).t, PoseX(a, i).t));
        ExpectFloat4Near(PoseX(one, i).q, PoseX(a, i).q, 1e-6f, "rotation");
        // Scale is not carried over: a has scales such as (1, 1, 1.2), and the weighted pose still
        // holds 1.
        EXPECT_TRUE(Same(PoseX(one, i).s, float4(1, 1, 1, 1)));
    }
    EXPECT_EQ(std::memcmp(one.m_TDoFArray, a.m_TDoFArray, sizeof(a.m_TDoFArray)), 0);

    HumanPose difference;
    HumanPoseSub(difference, a, a);
    ExpectIdentityAndZeros(difference);

    // Add undoes Sub: (a - b) composed back on an unscaled b gives a.
    HumanPose b = BusyPose(-0.5f);
    for (int i = 0; i < 5; ++i)
        PoseX(b, i).s = float4(1, 1, 1, 1);
    HumanPose restored;
    // For muscle 10, a is 0.165 and b is -0.055, so the difference is 0.22 and adding it to b
    // gives 0.165 again.
    HumanPoseSub(difference, a, b);
    HumanPoseAdd(restored, b, difference);
    ExpectFloat4Near(restored.m_RootX.t, a.m_RootX.t, 1e-5f, "restored translation");
    ExpectFloat4Near(restored.m_RootX.q, a.m_RootX.q, 1e-5f, "restored rotation");
    EXPECT_NEAR(restored.m_DoFArray[10], a.m_DoFArray[10], 1e-6f);
}

TEST(HumanPoseOperations, MirrorTwiceRestoresThePose)
{
    const HumanPose a = BusyPose(0.75f);
    HumanPose pose = a;
    HumanPoseMirror(pose);
    // Paired muscles trade places with their sign kept, here 18 with 26 and 43 with 34. Unpaired
    // ones stay in place and are negated or kept: 1 and 13 change sign, 12 does not.
    EXPECT_EQ(pose.m_DoFArray[18], a.m_DoFArray[26]);
    EXPECT_EQ(pose.m_DoFArray[43], a.m_DoFArray[34]);
    EXPECT_EQ(pose.m_DoFArray[1], -a.m_DoFArray[1]);
    EXPECT_EQ(pose.m_DoFArray[12], a.m_DoFArray[12]);
    EXPECT_EQ(pose.m_DoFArray[13], -a.m_DoFArray[13]);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[3], a.m_RightHandPose.m_DoFArray[3]);
    // The mirror plane is x = 0, so x positions change sign. Goals 0 and 1 also trade places,
    // which is why goal 0 is compared with the negated x of goal 1.
    EXPECT_EQ(pose.m_RootX.t.x, -a.m_RootX.t.x);
    EXPECT_EQ(pose.m_TDoFArray[3].y, a.m_TDoFArray[4].y);
    EXPECT_EQ(pose.m_GoalArray[0].m_X.t.x, -a.m_GoalArray[1].m_X.t.x);

    HumanPoseMirror(pose);
    // Swapping and negating lose no precision, so two mirrors must bring back the same bytes.
    EXPECT_EQ(std::memcmp(pose.m_DoFArray, a.m_DoFArray, sizeof(a.m_DoFArray)), 0);
    EXPECT_EQ(std::memcmp(pose.m_LeftHandPose.m_DoFArray, a.m_LeftHandPose.m_DoFArray, sizeof(float) * 20), 0);
    EXPECT_EQ(std::memcmp(pose.m_RightHandPose.m_DoFArray, a.m_RightHandPose.m_DoFArray, sizeof(float) * 20), 0);
    EXPECT_EQ(std::memcmp(pose.m_TDoFArray, a.m_TDoFArray, sizeof(a.m_TDoFArray)), 0);
    EXPECT_TRUE(Same(pose.m_RootX, a.m_RootX));
    for (int g = 0; g < 4; ++g)
    {
        const float4& q = pose.m_GoalArray[g].m_X.q;
        const float4& expected = a.m_GoalArray[g].m_X.q;
        // A goal rotation may come back as -q, which is the same rotation, so it is flipped to the
        // expected side before comparing.
        const float sign = kinetra::math::Dot4(q, expected) < 0.0f ? -1.0f : 1.0f;
        ExpectFloat4Near(q * sign, expected, 1e-6f, "goal rotation up to sign");
        EXPECT_TRUE(Same(pose.m_GoalArray[g].m_X.t, a.m_GoalArray[g].m_X.t));
    }
    ExpectUntouchedPartsOf(pose, a);
}

TEST(HumanPoseOperations, AccumulationCompletesMissingWeightWithIdentity)
{
    HumanPose input;
    input.m_RootX.q = UnitQuaternion(0, 1, 0, 1);
    // The missing weight is 1 minus the sum, here 1 - 0.4 = 0.6, and is added to w as that much
    // identity. A sum above 1 has nothing missing and adds 0.
    for (const auto& [weightSum, expectedW] : {std::pair{0.4f, 0.6f}, std::pair{1.4f, 0.0f}})
    {
        HumanPose sum;
        // A default pose already holds identity rotations, which would count towards the sum, so
        // the accumulator must be zeroed first.
        HumanPoseZero(sum);
        HumanPoseAccumulate(sum, input, 0.4f);
        // Read before finishing, because the finish step completes and normalises the rotation in
        // place.
        const float4 raw = sum.m_RootX.q;
        HumanPoseAccumulateFinish(sum, weightSum);
        const float4 completed(raw.x, raw.y, raw.z, raw.w + expectedW);
        ExpectFloat4Near(sum.m_RootX.q, kinetra::math::QuaternionNormalize(completed), 1e-6f, "completed rotation");
        // The goals had no rotation at all: the completion alone gives them identity.
        if (weightSum < 1.0f)
            ExpectFloat4Near(sum.m_GoalArray[1].m_X.q, float4(0, 0, 0, 1), 1e-6f, "empty goal");
    }

    // Opposite hemispheres are aligned before summing, and an accumulator that received nothing
    // finishes as identity rather than as a non-finite rotation.
    HumanPose flipped;
    // This is identity with all its signs flipped. Summed as it stands, 0.5 and -0.5 would cancel
    // to a zero quaternion; aligned first, they add up to w = 1.
    flipped.m_RootX.q = float4(0, 0, 0, -1);
    HumanPose sum;
    HumanPoseZero(sum);
    HumanPoseAccumulate(sum, HumanPose(), 0.5f);
    HumanPoseAccumulate(sum, flipped, 0.5f);
    HumanPoseAccumulateFinish(sum, 1.0f);
    ExpectFloat4Near(sum.m_RootX.q, float4(0, 0, 0, 1), 1e-6f, "aligned sum");

    HumanPose nothing;
    HumanPoseZero(nothing);
    // A weight sum of 1 asks for no completion, so the rotation is still all zeros and cannot be
    // normalised; the result must be exact identity.
    HumanPoseAccumulateFinish(nothing, 1.0f);
    for (int i = 0; i < 5; ++i)
        ExpectFloat4Near(PoseX(nothing, i).q, float4(0, 0, 0, 1), 0.0f, "nothing accumulated");
}

TEST(HumanPoseOperations, CopiesByMaskAndFlags)
{
    const HumanPose source = BusyPose(2.0f);
    const HumanPose destination = BusyPose(-1.0f);

    HumanPose fullCopy = destination;
    HumanPoseCopyMasked(fullCopy, source, HumanPoseMaskFull());
    // Same covers the scale too, so a full copy takes complete transforms.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Same(PoseX(fullCopy, i), PoseX(source, i)));
    EXPECT_EQ(std::memcmp(fullCopy.m_DoFArray, source.m_DoFArray, sizeof(source.m_DoFArray)), 0);

    // word2 7 is not the full mask: the parts whose bits are clear are reset, not copied.
    HumanPose partial = destination;
    // The first word has its lowest bit clear, which is the root's, so the root falls back to a
    // default transform while goal 3 and translation value 6 are still copied.
    HumanPoseCopyMasked(partial, source, HumanPoseMask{0xFFFFFFFEu, 0xFFFFFFFFu, 7u});
    EXPECT_TRUE(Same(partial.m_RootX, xform()));
    EXPECT_TRUE(Same(partial.m_GoalArray[3].m_X, source.m_GoalArray[3].m_X));
    EXPECT_TRUE(Same(partial.m_TDoFArray[6], source.m_TDoFArray[6]));

    HumanPose selected = destination;
    // Unlike the masked blend, which keeps the destination where a bit is clear, the masked copy
    // resets those parts. Muscle 4 was -0.05 in the destination and becomes 0.
    HumanPoseCopyMasked(selected, source, PartialMask());
    EXPECT_EQ(selected.m_DoFArray[3], source.m_DoFArray[3]);
    EXPECT_EQ(selected.m_DoFArray[4], 0.0f);
    EXPECT_EQ(selected.m_LeftHandPose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(selected.m_RightHandPose.m_DoFArray[5], source.m_RightHandPose.m_DoFArray[5]);
    EXPECT_TRUE(Same(selected.m_GoalArray[0].m_X, xform()));
    EXPECT_TRUE(Same(selected.m_TDoFArray[0], float4()));
    ExpectUntouchedPartsOf(selected, destination);

    HumanPose reset = source;
    // The mask names the parts to keep: 51 is in it and stays, 50 is not and goes to 0.
    HumanPoseResetMasked(reset, PartialMask());
    EXPECT_EQ(reset.m_DoFArray[51], source.m_DoFArray[51]);
    EXPECT_EQ(reset.m_DoFArray[50], 0.0f);

    HumanPose valuesOnly = destination;
    // With flags of 1 the root and goal transforms stay as they were in the destination, while the
    // translation values are copied.
    HumanPoseCopy(valuesOnly, source, 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Same(PoseX(valuesOnly, i), PoseX(destination, i)));
    EXPECT_EQ(std::memcmp(valuesOnly.m_TDoFArray, source.m_TDoFArray, sizeof(source.m_TDoFArray)), 0);
}
