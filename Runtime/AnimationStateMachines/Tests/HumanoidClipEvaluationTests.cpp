/*
 * Checks EvaluateClipMuscle and NormalizeClipTime on a clip built in memory, without sampling any
 * curves. BodyClip maps eight plain floats to the body transform and one spine muscle, so a test
 * sets the body, describes a time step with Step() and calls Evaluate(). The output object is also
 * input: the previous body has to be stored in it before the call, since velocities are measured
 * from there. Expected motions are built separately from the clip's start and stop transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"
#include "Runtime/AnimationStateMachines/Math/Vector3.h"
#include "Runtime/AnimationStateMachines/Motion/HumanoidClipEvaluation.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
xform Placed(float x, float yawRadians = 0.0f)
{
    xform result;
    result.t = float4(x, 0, 0, 0);
    // A turn about y alone, so the yaw angles of multiplied transforms simply add up.
    result.q = float4(0, std::sin(yawRadians * 0.5f), 0, std::cos(yawRadians * 0.5f));
    return result;
}

// A clip without motion curves whose body transform comes from values 0-6 and whose spine
// left-right muscle comes from value 7; its stop body is 2 units along x from its start,
// turned by a quarter radian.
struct BodyClip
{
    // Declared before constant, whose initialiser allocates from it.
    TestBlob blob;
    ClipMuscleConstant* constant = blob.New<ClipMuscleConstant>();
    ClipMemory memory;
    MotionOutput output;
    HumanPose pose;
    // Eight entries: 0-6 for the body and 7 for the muscle, which makes 8 the first index out of
    // range.
    std::vector<float> values = std::vector<float>(8, 0.0f);

    BodyClip()
    {
        for (uint32_t i = 0; i < kCurvesPerTransform; ++i)
            constant->m_IndexArray[kRootCurveRow + i] = int32_t(i);
        constant->m_IndexArray[kMuscleCurveRow + 1] = 7;
        // The clip stores the inverse of the start-to-stop step, which is why Stop() inverts it
        // again.
        constant->m_DeltaPose.m_RootX = XformInverse(Placed(2.0f, 0.25f));
        constant->m_LoopTime = true;
        // Needed because the values start as zeros, and a body rotation of all zeros is not a
        // rotation; this puts 1 into its w.
        SetBody(xform());
    }
    void SetBody(const xform& body)
    {
        // The lane order has to match the curve order set in the constructor: translation x, y, z,
        // then quaternion x, y, z, w.
        const float lanes[] = {body.t.x, body.t.y, body.t.z, body.q.x, body.q.y, body.q.z, body.q.w};
        for (int i = 0; i < 7; ++i)
            values[uint32_t(i)] = lanes[i];
    }
    void Evaluate(const ClipMuscleInput& input)
    {
        EvaluateClipMuscle(*constant, input, values.data(), uint32_t(values.size()), output, pose, memory);
    }
    xform Stop() const { return math::XformMultiply(constant->m_StartX, XformInverse(constant->m_DeltaPose.m_RootX)); }
};

// Sets only the times and the speed; the other inputs keep their defaults until a test changes
// them.
ClipMuscleInput Step(float previous, float time, float speed = 1.0f)
{
    ClipMuscleInput input;
    input.m_PreviousTime = previous;
    input.m_Time = time;
    input.m_Speed = speed;
    return input;
}

xform ChainWithoutScale(std::initializer_list<xform> factors)
{
    xform result;
    // Multiplies from left to right starting at identity, so {a, b, c} gives a * b * c. The order
    // matters as soon as a factor turns.
    for (const xform& x : factors)
        result = math::XformMultiply(result, x);
    return result;
}
}  // namespace

TEST(HumanoidClipEvaluation, NormalisedTimesClampWrapAndReverse)
{
    // Without looping the time is clamped to 0..1. With looping, 2.4 leaves 0.4, and the negative
    // flag shows as one added: -0.25 gives 0.75, while 0.1 gives 1.1, so a result can lie above 1.
    // A negative speed then mirrors the time: 0.3 becomes 0.7, and -0.25 becomes 1 - 0.75 = 0.25.
    // The size of the speed does not count, as the case with -2 shows.
    const struct
    {
        bool loop;
        float time;
        bool negative;
        float speed;
        float expected;
    } cases[] = {
        {false, 1.3f, false, 1.0f, 1.0f}, {false, -0.2f, true, 1.0f, 0.0f},  {true, -0.25f, true, 1.0f, 0.75f},
        {true, 0.1f, true, 1.0f, 1.1f},   {true, 2.4f, false, 1.0f, 0.4f},   {true, 0.3f, false, -1.0f, 0.7f},
        {false, 0.3f, false, -2.0f, 0.7f}, {true, -0.25f, true, -1.0f, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NormalizeClipTime(c.loop, c.time, 0.0f, c.negative, c.speed).value, c.expected, 1e-6f)
            << c.loop << " " << c.time << " " << c.speed;
    EXPECT_EQ(NormalizeClipTime(true, 1.2f, 0.0f, false, 1.0f).cycles, 1.0f);
    // The offset is added before wrapping: 0.5 + 0.7 = 1.2, which leaves 0.2.
    EXPECT_NEAR(NormalizeClipTime(true, 0.5f, 0.7f, false, 1.0f).value, 0.2f, 1e-6f) << "cycle offset";
    EXPECT_NEAR(NormalizeClipTime(false, 0.5f, 0.7f, false, 1.0f).value, 0.5f, 1e-6f) << "no offset without loop";
}

TEST(HumanoidClipEvaluation, DeltaAcrossTheLoopPointDependsOnDirectionAndSpeed)
{
    const xform previous = Placed(1.8f, 0.2f);
    const xform current = Placed(0.4f, 0.05f);
    const struct
    {
        float previousTime, time, speed;
        // Says which way the loop point is crossed. True means the motion runs on to the stop body
        // and continues from the start body; false means the reverse.
        bool startToStop;
    } cases[] = {{0.9f, 1.2f, 1.0f, true}, {1.2f, 0.9f, 1.0f, false}, {1.2f, 0.9f, -1.0f, true}};
    for (const auto& c : cases)
    {
        BodyClip clip;
        clip.output.m_PreviousRootX = previous;
        clip.SetBody(current);
        clip.Evaluate(Step(c.previousTime, c.time, c.speed));
        const xform start = clip.constant->m_StartX;
        const xform stop = clip.Stop();
        // Joins two partial steps, previous to one end of the clip and the other end to current.
        // For the yaw, start-to-stop gives (0.25 - 0.2) + 0.05 = 0.1, and the reverse gives -0.2 -
        // 0.25 + 0.05 = -0.4. A direct step from previous to current would give -0.15.
        const xform expected =
            c.startToStop
                ? ChainWithoutScale({XformInverse(previous), stop, XformInverse(start), current})
                : ChainWithoutScale({XformInverse(previous), start, XformInverse(stop), current});
        const float dt = clip.output.m_DeltaTime;
        // The elapsed time keeps its sign, since only the size of the speed divides it: from 1.2
        // to 0.9 it is -0.3 at either speed. Multiplying a velocity by it therefore gives back the
        // displacement in the right direction.
        EXPECT_NEAR(dt, (c.time - c.previousTime) / std::fabs(c.speed), 1e-6f);
        ExpectFloat4Near(clip.output.m_Velocity * dt, math::Vector3(expected.t), 1e-4f, "delta translation");
        const float angle = clip.output.m_AngularVelocity.y * dt;
        // For a turn about y alone, twice the arctangent of y over w is the signed yaw.
        EXPECT_NEAR(angle, 2.0f * std::atan2(expected.q.y, expected.q.w), 2e-3f) << c.previousTime << " " << c.speed;
    }
}

TEST(HumanoidClipEvaluation, EqualTimesWithoutLoopGiveNoMotion)
{
    BodyClip clip;
    clip.constant->m_LoopTime = false;
    // The body jumps from 0.7 to 1.5 while no time passes; dividing that step by the elapsed time
    // would give infinity, so the velocity must be exactly zero.
    clip.output.m_PreviousRootX = Placed(0.7f);
    clip.SetBody(Placed(1.5f));
    clip.Evaluate(Step(0.4f, 0.4f));
    ExpectFloat4Near(clip.output.m_Velocity, float4(), 0.0f, "velocity");
    ExpectFloat4Near(clip.output.m_AngularVelocity, float4(), 0.0f, "angular velocity");
    ExpectFloat4Near(clip.output.m_FootSpeedAllowances, float4(), 0.0f, "foot speeds");
}

TEST(HumanoidClipEvaluation, TargetAtTimeOneTakesTheStopBody)
{
    BodyClip clip;
    clip.constant->m_LoopTime = false;
    // Puts the current body away from the stop body, so a target taken from the current sample
    // would fail the check.
    clip.SetBody(Placed(0.5f, 0.1f));
    ClipMuscleInput input = Step(0.2f, 0.3f);
    input.m_TargetIndex = 1;
    input.m_TargetTime = 1.0f;
    clip.Evaluate(input);
    // The clip has no curves to sample, so only the stop body can put the target there.
    const xform expected = math::XformRelative(clip.output.m_MotionX, clip.Stop());
    ExpectFloat4Near(clip.output.m_ExtraX.t, expected.t, 1e-5f, "target position");
    ExpectFloat4Near(math::QuaternionAlignHemisphere(expected.q, clip.output.m_ExtraX.q), expected.q, 1e-5f,
                     "target rotation");
}

TEST(HumanoidClipEvaluation, MirrorInClipAndInputCancel)
{
    // Mirroring negates the left-right muscle. Either flag alone gives -0.3, while both together
    // cancel and give 0.3 again.
    const struct
    {
        bool clipMirror, inputMirror;
        float sign;
    } cases[] = {{false, false, 1.0f}, {true, false, -1.0f}, {false, true, -1.0f}, {true, true, 1.0f}};
    for (const auto& c : cases)
    {
        BodyClip clip;
        clip.values[7] = 0.3f;
        clip.constant->m_Mirror = c.clipMirror;
        ClipMuscleInput input = Step(0.1f, 0.2f);
        input.m_Mirror = c.inputMirror;
        clip.Evaluate(input);
        EXPECT_FLOAT_EQ(clip.pose.m_DoFArray[1], 0.3f * c.sign) << c.clipMirror << " " << c.inputMirror;
    }
}

TEST(HumanoidClipEvaluation, SlotsOutsideTheSampledValuesCountAsMissing)
{
    BodyClip clip;
    clip.constant->m_IndexArray[kMuscleCurveRow + 4] = 8;        // one past the array
    // With 4-byte floats this index is 2^32 bytes in, which would wrap to 0 in 32-bit arithmetic
    // and seem valid.
    clip.constant->m_IndexArray[kMuscleCurveRow + 5] = 1 << 30;  // far past it
    clip.constant->m_IndexArray[kRootCurveRow + 6] = 99;         // body w
    clip.values[7] = 0.5f;
    clip.Evaluate(Step(0.1f, 0.2f));
    EXPECT_EQ(clip.pose.m_DoFArray[4], 0.0f);
    EXPECT_EQ(clip.pose.m_DoFArray[5], 0.0f);
    // The neighbouring muscle still reads slot 7, so a bad index affects only its own channel.
    EXPECT_EQ(clip.pose.m_DoFArray[1], 0.5f);
    // Other missing lanes become 0, but a quaternion with w = 0 here would have no length; 1 makes
    // it the identity.
    EXPECT_EQ(clip.pose.m_RootX.q.w, 1.0f) << "a missing w is 1";
}

TEST(HumanoidClipEvaluation, DegenerateConstantRotationsGiveFiniteOutput)
{
    BodyClip clip;
    // Normalising a zero quaternion divides by zero, and one NaN would spread through each later
    // multiplication. The flags below switch on more of the evaluation that uses these transforms.
    clip.constant->m_DeltaPose.m_RootX.q = float4();
    clip.constant->m_StartX.q = float4();
    clip.constant->m_LoopBlend = true;
    clip.constant->m_HeightFromFeet = true;
    clip.constant->m_OrientationOffsetY = 180.0f;
    for (HumanGoal& goal : clip.constant->m_DeltaPose.m_GoalArray)
        goal.m_X.q = float4();
    clip.SetBody(xform());
    // Must follow SetBody(), which has just written 1 to this slot.
    clip.values[6] = 0.0f;  // a zero body rotation
    // The step passes the loop point, which brings the zero start and stop rotations into the
    // motion as well.
    ClipMuscleInput input = Step(0.9f, 1.3f);
    input.m_TargetIndex = 4;
    input.m_TargetTime = 0.5f;
    clip.Evaluate(input);
    const float4* checked[] = {&clip.output.m_Velocity, &clip.output.m_AngularVelocity, &clip.output.m_ExtraX.t,
                               &clip.output.m_ExtraX.q, &clip.output.m_MotionX.q, &clip.output.m_FootSpeedAllowances,
                               &clip.pose.m_RootX.q, &clip.pose.m_GoalArray[0].m_X.q};
    for (const float4* v : checked)
        EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z) && std::isfinite(v->w));
}
