/*
 * Checks the operations that clear, copy, blend and sum MotionOutput values, and the conversion
 * between steps and velocities. Two flags and a pose mask select the groups of fields an operation
 * may touch, so the tests compare selected fields with the source and the rest with the earlier
 * state. A weighted sum runs in a fixed order: ResetMotionAccumulator, AddWeightedMotionOutput for
 * each source, then NormaliseMotionOutput with the total weight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"

using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
// Stricter than comparing floats: 0.0 and -0.0 differ here, and padding counts too.
bool SameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

// Fills an output with values unlike the defaults, so a field that was wrongly reset or skipped
// can be seen. The transforms differ by position as well as by seed: with seed 2 the second one,
// m_MotionX, has the translation (3, 1, 0.5).
MotionOutput BusyOutput(float seed)
{
    MotionOutput output;
    output.m_DeltaTime = 0.5f * seed;
    output.m_Velocity = float4(seed, 2 * seed, 3 * seed, 0);
    output.m_AngularVelocity = float4(0, seed, 0, 0);
    xform* all[] = {&output.m_PreviousMotionX, &output.m_MotionX,   &output.m_MotionStartX, &output.m_MotionStopX,
                    &output.m_PreviousRootX,   &output.m_LeftGoalX, &output.m_RightGoalX,   &output.m_ExtraX};
    int i = 0;
    for (xform* x : all)
    {
        x->t = float4(seed + i, seed - i, 0.5f * i, 0);
        x->q = UnitQuaternion(0.1f * i, seed, 0.2f, 1.0f);
        x->s = float4(1.0f + 0.1f * i, 1, 1, 1);
        ++i;
    }
    output.m_GravityWeight = 0.25f * seed;
    output.m_PivotFactor = 0.5f;
    output.m_FootSpeedAllowances = float4(seed, -seed, 2 * seed, 0.5f);
    return output;
}

HumanPoseMask MaskWith(std::initializer_list<uint32_t> bits)
{
    HumanPoseMask mask;
    for (uint32_t bit : bits)
        mask.Set(bit, true);
    return mask;
}
}  // namespace

TEST(MotionOutput, ClearKeepsThePreviousMotionAndTheFootAllowances)
{
    const MotionOutput busy = BusyOutput(2.0f);
    MotionOutput output = busy;
    ClearMotionOutput(output);
    EXPECT_EQ(output.m_DeltaTime, 0.0f);
    EXPECT_TRUE(output.m_Velocity == float4());
    // The previous motion has to outlive the clear because it describes an earlier step, not the
    // one being reset.
    EXPECT_TRUE(SameBytes(&output.m_PreviousMotionX, &busy.m_PreviousMotionX, sizeof(xform)));
    EXPECT_TRUE(output.m_FootSpeedAllowances == busy.m_FootSpeedAllowances);
    const xform identity;
    for (const xform* x : {&output.m_MotionX, &output.m_RightGoalX, &output.m_ExtraX})
        EXPECT_TRUE(SameBytes(x, &identity, sizeof(xform)));
    EXPECT_EQ(output.m_GravityWeight, 0.0f);
    EXPECT_EQ(output.m_PivotFactor, 0.0f);
}

TEST(MotionOutput, NormaliseCompletesMissingWeightWithIdentity)
{
    const float4 turn = UnitQuaternion(0, 1, 0, 1);
    MotionOutput source;
    source.m_MotionX.q = turn;
    source.m_GravityWeight = 1.0f;
    MotionOutput sum;
    ResetMotionAccumulator(sum);
    // Only a quarter of the weight is supplied, so the sum is still incomplete when it is
    // normalised.
    AddWeightedMotionOutput(sum, source, true, false, HumanPoseMask(), 0.25f);
    NormaliseMotionOutput(sum, true, false, HumanPoseMask(), 0.25f);
    // The missing 0.75 goes to the identity, which adds to w alone. A quarter of the 90-degree
    // turn is (0, 0.177, 0, 0.177); with 0.75 added to w and the length restored, about 21.6
    // degrees remain.
    ExpectFloat4Near(sum.m_MotionX.q,
                     UnitQuaternion(0.25f * turn.x, 0.25f * turn.y, 0.25f * turn.z, 0.25f * turn.w + 0.75f), 1e-6f,
                     "completed rotation");
    // Scalars are divided by the total weight and not completed: 0.25 * 1 / 0.25 = 1.
    EXPECT_FLOAT_EQ(sum.m_GravityWeight, 1.0f);
    // The start and stop transforms received nothing: completion alone makes them identity.
    ExpectFloat4Near(sum.m_MotionStartX.q, float4(0, 0, 0, 1), 0.0f, "empty rotation");

    // No weight at all, or weights that cancel, never leave a non-finite rotation.
    for (float total : {0.0f, -1.0f, 1.0f})
    {
        MotionOutput empty;
        ResetMotionAccumulator(empty);
        if (total == 1.0f)
        {
            MotionOutput opposite;
            opposite.m_MotionX.q = float4(0, 0, 0, 0);
            AddWeightedMotionOutput(empty, opposite, true, false, HumanPoseMask(), 1.0f);
        }
        NormaliseMotionOutput(empty, true, true, HumanPoseMaskFull(), total);
        for (const xform* x : {&empty.m_MotionX, &empty.m_PreviousRootX, &empty.m_LeftGoalX})
            ExpectFloat4Near(x->q, float4(0, 0, 0, 1), 0.0f, "identity");
        EXPECT_TRUE(std::isfinite(empty.m_GravityWeight));
        EXPECT_TRUE(std::isfinite(empty.m_PivotFactor));
    }
}

TEST(MotionOutput, WeightedSumAlignsRotationsAndKeepsTheLargestAllowances)
{
    MotionOutput a;
    a.m_MotionX.q = UnitQuaternion(0, 0.2f, 0, 1);
    a.m_MotionX.s = float4(5, 5, 5, 1);
    a.m_DeltaTime = 0.1f;
    a.m_FootSpeedAllowances = float4(1, 0, 3, 0);
    MotionOutput b = a;
    // Adding q and -q at equal weights without aligning them first would give zero and lose the
    // rotation.
    b.m_MotionX.q = -a.m_MotionX.q;  // the same rotation in the other hemisphere
    b.m_FootSpeedAllowances = float4(0, 2, 1, 4);
    MotionOutput sum;
    ResetMotionAccumulator(sum);
    // The root flag stays false below, so the motion transform is summed through the human flag
    // and this bit alone.
    const HumanPoseMask root = MaskWith({kMaskRootBit});
    AddWeightedMotionOutput(sum, a, false, true, root, 0.5f);
    AddWeightedMotionOutput(sum, b, false, true, root, 0.5f);
    NormaliseMotionOutput(sum, false, true, root, 1.0f);
    ExpectFloat4Near(sum.m_MotionX.q, a.m_MotionX.q, 1e-6f, "aligned");
    EXPECT_TRUE(sum.m_MotionX.s == float4(1, 1, 1, 1));  // scales are not accumulated
    EXPECT_FLOAT_EQ(sum.m_DeltaTime, 0.1f);
    // Takes the larger value in each lane, unweighted: (1, 0, 3, 0) and (0, 2, 1, 4) give (1, 2,
    // 3, 4), although each weight is 0.5.
    EXPECT_TRUE(sum.m_FootSpeedAllowances == float4(1, 2, 3, 4));
}

TEST(MotionOutput, GroupsFollowTheFlagsAndTheMask)
{
    const MotionOutput source = BusyOutput(3.0f);
    const MotionOutput before = BusyOutput(-1.0f);
    MotionOutput copied = before;
    // With both flags off nothing may change, even under a full mask: the mask only narrows what
    // the human flag allows.
    CopyMotionOutput(copied, source, false, false, HumanPoseMaskFull());
    EXPECT_TRUE(SameBytes(&copied, &before, sizeof(MotionOutput)));

    MotionOutput leftOnly = before;
    // The human flag with a single goal bit brings that foot's transform, but neither the other
    // foot nor the motion and velocity, which need the root bit or the root flag.
    CopyMotionOutput(leftOnly, source, false, true, MaskWith({kMaskFirstGoalBit + kLeftFootGoal}));
    EXPECT_TRUE(SameBytes(&leftOnly.m_LeftGoalX, &source.m_LeftGoalX, sizeof(xform)));
    EXPECT_TRUE(SameBytes(&leftOnly.m_RightGoalX, &before.m_RightGoalX, sizeof(xform)));
    EXPECT_TRUE(SameBytes(&leftOnly.m_MotionX, &before.m_MotionX, sizeof(xform)));
    EXPECT_TRUE(leftOnly.m_Velocity == before.m_Velocity);
    EXPECT_EQ(leftOnly.m_PivotFactor, source.m_PivotFactor);

    MotionOutput generic = before;
    CopyMotionOutput(generic, source, true, false, HumanPoseMask());
    EXPECT_TRUE(generic.m_Velocity == source.m_Velocity);
    EXPECT_TRUE(SameBytes(&generic.m_MotionStopX, &source.m_MotionStopX, sizeof(xform)));
    // The previous root and the foot allowances belong to the human part, so the root flag alone
    // leaves them as they were.
    EXPECT_TRUE(SameBytes(&generic.m_PreviousRootX, &before.m_PreviousRootX, sizeof(xform)));
    EXPECT_TRUE(generic.m_FootSpeedAllowances == before.m_FootSpeedAllowances);
}

TEST(MotionOutput, InterpolateToTheEndIsACopy)
{
    const MotionOutput source = BusyOutput(3.0f);
    const MotionOutput before = BusyOutput(-1.0f);
    // These are the three flag pairs that select something; the pair with neither flag is tested
    // after the loop.
    for (const auto& [root, human] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}})
    {
        MotionOutput interpolated = before;
        MotionOutput copied = before;
        InterpolateMotionOutput(interpolated, source, root, human, HumanPoseMaskFull(), 1.0f);
        CopyMotionOutput(copied, source, root, human, HumanPoseMaskFull());
        // Byte equality is more than blending with a factor of 1 would ensure, since interpolating
        // and renormalising can change the last bits.
        EXPECT_TRUE(SameBytes(&interpolated, &copied, sizeof(MotionOutput)));
    }
    MotionOutput untouched = before;
    InterpolateMotionOutput(untouched, source, false, false, HumanPoseMaskFull(), 0.5f);
    EXPECT_TRUE(SameBytes(&untouched, &before, sizeof(MotionOutput)));

    MotionOutput half = before;
    InterpolateMotionOutput(half, source, true, false, HumanPoseMask(), 0.5f);
    // Halfway between (-1, -2, -3) and (3, 6, 9) lies (1, 2, 3).
    ExpectFloat4Near(half.m_Velocity, 0.5f * (before.m_Velocity + source.m_Velocity), 1e-6f, "velocity");
    ExpectFloat4Near(half.m_MotionX.t, 0.5f * (before.m_MotionX.t + source.m_MotionX.t), 1e-6f, "translation");
    // Mixing two unit quaternions shortens them, so the result has to be normalised again.
    EXPECT_NEAR(kinetra::math::Dot4(half.m_MotionX.q, half.m_MotionX.q), 1.0f, 1e-5f);
}

TEST(MotionOutput, VelocitiesFromSteps)
{
    MotionVelocity velocity;
    velocity.m_DeltaTime = 1.0f;
    // The normalised (0, 1, 0, 1) is a turn of 90 degrees about y, which over one second is pi / 2
    // radians per second.
    SetAngularVelocityFromRotation(velocity, UnitQuaternion(0, 1, 0, 1));
    ExpectFloat4Near(velocity.m_AngularVelocity, float4(0, 1.5707963f, 0, 0), 2e-4f, "quarter turn per second");
    // The same rotation given in the other hemisphere turns the same way.
    SetAngularVelocityFromRotation(velocity, -UnitQuaternion(0, 1, 0, 1));
    ExpectFloat4Near(velocity.m_AngularVelocity, float4(0, 1.5707963f, 0, 0), 2e-4f, "negated quaternion");

    xform step;
    step.t = float4(1, 0, -2, 0);
    step.q = UnitQuaternion(0.3f, -0.2f, 0.1f, 1);
    velocity.m_DeltaTime = 0.5f;
    SetVelocityFromStep(velocity, step);
    // The displacement is divided by the time: (1, 0, -2) / 0.5 = (2, 0, -4). VelocityStep
    // multiplies by the same time to get the step back.
    ExpectFloat4Near(velocity.m_Velocity, float4(2, 0, -4, 0), 1e-6f, "velocity");
    const xform back = VelocityStep(velocity);
    ExpectFloat4Near(back.t, step.t, 1e-6f, "displacement");
    // The half angle comes from a polynomial of its sine, good to about 1e-3 for small turns.
    ExpectFloat4Near(back.q, step.q, 1e-3f, "rotation");

    // With no elapsed time the velocities must become zero, replacing the nonzero ones left from
    // the step above.
    velocity.m_DeltaTime = 0.0f;
    SetVelocityFromStep(velocity, step);
    EXPECT_TRUE(velocity.m_Velocity == float4());
    EXPECT_TRUE(velocity.m_AngularVelocity == float4());
    // A zero quaternion has no axis or angle, so it must count as no turn; the rotation rebuilt
    // from that is the identity.
    SetAngularVelocityFromRotation(velocity, float4());
    EXPECT_TRUE(velocity.m_AngularVelocity == float4());
    EXPECT_TRUE(VelocityRotation(velocity) == float4(0, 0, 0, 1));
}
