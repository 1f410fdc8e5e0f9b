/*
 * Checks the root motion taken from a muscle clip: how a time step maps to clip time, how far the
 * root moves and turns over it, and where the settings for height and orientation place the
 * result. Each test builds a clip from a few named curves, picks a previous and a current time
 * with Times, and runs EvaluateClipRootMotion through the Evaluate helper. Most curves are
 * straight lines over one second, so the expected values can be worked out by hand. The last tests
 * cover the composing of whole cycles and the transforms sampled at the previous time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"
#include "Runtime/AnimationStateMachines/Tests/MuscleClipFixture.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"

using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
// Sets the two times and the speed; everything else in the input keeps its default.
ClipMuscleInput Times(float previous, float current, float speed = 1.0f)
{
    ClipMuscleInput input;
    input.m_PreviousTime = previous;
    input.m_Time = current;
    input.m_Speed = speed;
    return input;
}

// Root motion of a step, with the output pre-filled so that a step that should write nothing
// shows it.
MotionOutput Evaluate(MuscleClipFixture& fixture, const ClipMuscleInput& input)
{
    MotionOutput output;
    output.m_Velocity = float4(9, 9, 9, 0);
    output.m_AngularVelocity = float4(9, 9, 9, 0);
    output.m_MotionX.t = float4(9, 9, 9, 0);
    EvaluateClipRootMotion(*fixture.constant, input, output, *fixture.memory);
    return output;
}

// A half turn about an axis, as frames of the four quaternion curves.
struct QuaternionFrames
{
    std::vector<float> x, y, z, w;
};
// The turn grows evenly from zero at the first frame to the given fraction of a whole turn at the
// last. The axis must have unit length, and at least two frames are needed because the step
// divides by frames - 1.
QuaternionFrames TurnFrames(float ax, float ay, float az, float turns, int frames)
{
    QuaternionFrames q;
    for (int f = 0; f < frames; ++f)
    {
        // A quaternion stores half the angle, hence the 0.5: a quarter turn ends at a half angle
        // of pi / 4. The work is done in double and rounded only when stored.
        const double half = 0.5 * turns * 2.0 * M_PI * f / (frames - 1);
        q.x.push_back(float(ax * std::sin(half)));
        q.y.push_back(float(ay * std::sin(half)));
        q.z.push_back(float(az * std::sin(half)));
        q.w.push_back(float(std::cos(half)));
    }
    return q;
}
}  // namespace

TEST(ClipRootMotion, ClipTimeFromNormalizedWrapsOrClamps)
{
    // The start and stop set below make the clip run from 1 to 3, so the length is 2 and an
    // effective 0.25 is time 1.5.
    MuscleClipFixture fixture({}, 1.0f);
    fixture.constant->m_StartTime = 1.0f;
    fixture.constant->m_StopTime = 3.0f;
    // Looping wraps and counts the cycles: 1.25 becomes 0.25 in cycle 1, and -0.25 becomes 0.75 in
    // cycle -1. A negative direction mirrors the position, 1 - 0.25 = 0.75. The cycle offset
    // counts only when looping: 0.75 + 0.5 wraps to 0.25, while the clip that does not loop stays
    // at 0.5 and is clamped at its ends.
    const struct
    {
        bool loop;
        float n, cycleOffset, direction;
        float effective, cycles;
    } cases[] = {
        {true, 1.25f, 0.0f, 1.0f, 0.25f, 1.0f},   {false, 1.3f, 0.0f, 1.0f, 1.0f, 1.0f},
        {true, 0.25f, 0.0f, -1.0f, 0.75f, 0.0f},  {false, 0.25f, 0.0f, -1.0f, 0.75f, 0.0f},
        {true, -0.25f, 0.0f, 1.0f, 0.75f, -1.0f}, {true, 0.75f, 0.5f, 1.0f, 0.25f, 1.0f},
        {false, 0.5f, 0.3f, 1.0f, 0.5f, 0.0f},    {false, -1.0f, 0.0f, 1.0f, 0.0f, -1.0f},
    };
    for (const auto& c : cases)
    {
        const ClipTime time = ClipTimeFromNormalized(*fixture.constant, c.loop, c.n, c.cycleOffset, c.direction);
        EXPECT_NEAR(time.effective, c.effective, 1e-6f) << c.loop << " " << c.n;
        EXPECT_NEAR(time.time, 1.0f + 2.0f * c.effective, 1e-6f) << c.n;
        EXPECT_EQ(time.length, 2.0f);
        // The cycle count is compared for looping clips only.
        if (c.loop)
            EXPECT_EQ(time.cycles, c.cycles) << c.n;
    }
}

TEST(ClipRootMotion, AClipWithoutRootOrMotionCurvesMovesNothing)
{
    // The clip does have a curve, but a foot goal is neither root nor motion. The nines filled in
    // by Evaluate must therefore be replaced by zeros and an identity rotation.
    MuscleClipFixture fixture({{"LeftFootT.x", {0.0f, 1.0f}}}, 1.0f);
    const MotionOutput output = Evaluate(fixture, Times(0.1f, 0.6f));
    EXPECT_TRUE(output.m_Velocity == float4());
    EXPECT_TRUE(output.m_AngularVelocity == float4());
    EXPECT_TRUE(output.m_MotionX.t == float4());
    EXPECT_TRUE(output.m_MotionX.q == float4(0, 0, 0, 1));

    // A row naming a curve the clip does not have is no curve either.
    fixture.constant->m_IndexArray[7] = 4;
    // Row 7 is "RootT.x", and index 4 lies past the clip's single curve.
    EXPECT_TRUE(Evaluate(fixture, Times(0.1f, 0.6f)).m_Velocity == float4());
}

TEST(ClipRootMotion, DisplacementFollowsTheUnwrappedTimeAcrossLoopPoints)
{
    // "RootT.x" from 0 to 1 over one second; the expected motion is the time covered, in double.
    MuscleClipFixture fixture({{"RootT.x", {0.0f, 1.0f}}}, 1.0f);
    fixture.constant->m_LoopTime = true;
    // Steps inside a cycle, over one loop point, over several at once and backwards. From 0.9 to
    // 3.05 three loop points are crossed and the root moves 2.15, not the 0.85 between the wrapped
    // times less a cycle.
    const struct
    {
        float previous, current;
    } steps[] = {{0.1f, 0.4f}, {0.9f, 1.1f}, {0.9f, 2.1f}, {0.9f, 3.05f}, {0.2f, 12.7f}, {1.1f, 0.9f}};
    for (const auto& step : steps)
    {
        const MotionOutput output = Evaluate(fixture, Times(step.previous, step.current));
        // The curve rises one unit per second, so distance and time covered are the same number,
        // negative for the step that goes backwards.
        const double expected = double(step.current) - double(step.previous);
        EXPECT_NEAR(output.m_DeltaTime, expected, 1e-5) << step.previous << " -> " << step.current;
        EXPECT_NEAR(VelocityDisplacement(output).x, expected, 1e-4) << step.previous << " -> " << step.current;
        EXPECT_NEAR(VelocityDisplacement(output).z, 0.0, 1e-6);
        // Only a translation curve: the rotation stays identity.
        EXPECT_TRUE(output.m_AngularVelocity == float4());
        // A tolerance of 0: the rotation has to be exactly the identity.
        ExpectFloat4Near(output.m_MotionX.q, float4(0, 0, 0, 1), 0.0f, "current rotation");
    }

    // Played backwards the clip runs from its stop towards its start.
    const MotionOutput reversed = Evaluate(fixture, Times(0.1f, 0.3f, -1.0f));
    // Times 0.1 to 0.3 read the clip from 0.9 to 0.7. The elapsed time stays positive and the
    // displacement carries the sign.
    EXPECT_NEAR(reversed.m_DeltaTime, 0.2f, 1e-6f);
    EXPECT_NEAR(VelocityDisplacement(reversed).x, -0.2f, 1e-5f);
    EXPECT_NEAR(reversed.m_MotionX.t.x, 0.7f, 1e-6f);
    const MotionOutput reversedAcrossStart = Evaluate(fixture, Times(0.9f, 1.2f, -1.0f));
    // The clip runs from 0.1 to 0 and on from its stop to 0.8, which is 0.3 backwards without a
    // jump at the seam.
    EXPECT_NEAR(VelocityDisplacement(reversedAcrossStart).x, -0.3f, 1e-5f);

    // A speed of 2 covers the same clip time in half the time.
    const MotionOutput fast = Evaluate(fixture, Times(0.1f, 0.3f, 2.0f));
    // The step covers 0.2 of clip time in 0.2 / 2 = 0.1 seconds, so the same distance gives a
    // velocity of 2.
    EXPECT_NEAR(fast.m_DeltaTime, 0.1f, 1e-6f);
    EXPECT_NEAR(fast.m_Velocity.x, 2.0f, 1e-4f);
}

TEST(ClipRootMotion, ANonLoopingClipStopsAtItsEndsAndEqualTimesDoNotMove)
{
    MuscleClipFixture fixture({{"RootT.x", {0.0f, 1.0f}}}, 1.0f);
    // With no elapsed time a velocity would be zero divided by zero; it has to come out as zero,
    // while the current transform is still sampled at 0.4.
    const MotionOutput still = Evaluate(fixture, Times(0.4f, 0.4f));
    EXPECT_EQ(still.m_DeltaTime, 0.0f);
    EXPECT_TRUE(still.m_Velocity == float4());
    EXPECT_NEAR(still.m_MotionX.t.x, 0.4f, 1e-6f);

    const MotionOutput pastTheEnd = Evaluate(fixture, Times(0.8f, 1.5f));
    // The loop flag is not set, so 1.5 is held at the end and only the way from 0.8 to 1.0 counts.
    EXPECT_NEAR(VelocityDisplacement(pastTheEnd).x, 0.2f, 1e-5f);
    EXPECT_NEAR(pastTheEnd.m_MotionStopX.t.x, 1.0f, 0.0f);
}

TEST(ClipRootMotion, RootCurvesArePlacedByTheHeightAndOrientationSettings)
{
    MuscleClipFixture fixture({{"RootT.x", {1.0f, 2.0f}}, {"RootT.y", {2.0f, 4.0f}}, {"RootT.z", {3.0f, 3.0f}}}, 1.0f);
    fixture.constant->m_KeepOriginalPositionY = true;
    fixture.constant->m_Level = 0.5f;
    MotionOutput output = Evaluate(fixture, Times(0.25f, 0.5f));
    // With this setting the start height of 2 is taken out and the level of 0.5 added, so at half
    // time 3 - 2 + 0.5 = 1.5. X and z keep the values of their curves.
    EXPECT_NEAR(output.m_MotionStartX.t.y, 2.0f - 2.0f + 0.5f, 1e-6f);
    EXPECT_NEAR(output.m_MotionStopX.t.y, 4.0f - 2.0f + 0.5f, 1e-6f);
    EXPECT_NEAR(output.m_MotionX.t.y, 3.0f - 2.0f + 0.5f, 1e-6f);
    EXPECT_NEAR(output.m_MotionX.t.x, 1.5f, 1e-6f);
    // A constant offset does not affect the movement: the curve goes from 2.5 to 3 during the
    // step.
    EXPECT_NEAR(VelocityDisplacement(output).y, 0.5f, 1e-5f);

    fixture.constant->m_KeepOriginalPositionXZ = true;
    fixture.constant->m_KeepOriginalPositionY = false;
    output = Evaluate(fixture, Times(0.25f, 0.5f));
    // The start position is taken out of x and z, 1.5 - 1 and 3 - 3. The height is no longer
    // reduced but still gets the level, 3 + 0.5.
    EXPECT_NEAR(output.m_MotionX.t.x, 0.5f, 1e-6f);
    EXPECT_NEAR(output.m_MotionX.t.y, 3.5f, 1e-6f);
    EXPECT_NEAR(output.m_MotionX.t.z, 0.0f, 1e-6f);

    // Loop blending holds the height at the start's.
    fixture.constant->m_LoopBlendPositionY = true;
    output = Evaluate(fixture, Times(0.25f, 0.5f));
    EXPECT_NEAR(output.m_MotionX.t.y, output.m_MotionStartX.t.y, 1e-6f);
    // With the height held there is no vertical movement left for the velocity to report.
    EXPECT_NEAR(output.m_Velocity.y, 0.0f, 1e-6f);
}

TEST(ClipRootMotion, OrientationOffsetTurnsTheRotationsButNotTheTranslations)
{
    // Supplies the zero y and z curves below; x and w are written out there as a constant tilt.
    const QuaternionFrames tilt = TurnFrames(1, 0, 0, 0.0f, 2);  // identity throughout
    MuscleClipFixture fixture({{"RootT.x", {0.0f, 1.0f}},
                               {"RootQ.x", {0.258819f, 0.258819f}},  // 30 degrees about x, constant
                               {"RootQ.y", tilt.y},
                               {"RootQ.z", tilt.z},
                               {"RootQ.w", {0.9659258f, 0.9659258f}}},
                              1.0f);
    fixture.constant->m_OrientationOffsetY = 90.0f;
    // Normalised, equal y and w parts are a quarter turn about y, which matches the offset of 90
    // degrees.
    const float4 quarterTurnY = UnitQuaternion(0, 1, 0, 1);
    const float4 tiltX(0.258819f, 0, 0, 0.9659258f);
    const MotionOutput output = Evaluate(fixture, Times(0.0f, 0.5f));
    // The current, start and stop transforms must all be turned alike, with the offset applied on
    // the outside of the tilt.
    for (const xform* x : {&output.m_MotionX, &output.m_MotionStartX, &output.m_MotionStopX})
        ExpectFloat4Near(x->q, kinetra::math::QuaternionMultiply(quarterTurnY, tiltX), 1e-5f, "turned rotation");
    EXPECT_NEAR(output.m_MotionX.t.x, 0.5f, 1e-6f);
    // Had the translation been turned as well, the 0.5 would have ended up on z.
    EXPECT_NEAR(output.m_MotionX.t.z, 0.0f, 1e-6f);
    // An offset past a whole turn wraps.
    fixture.constant->m_OrientationOffsetY = 450.0f;
    // 450 - 360 = 90, so the result is the same as before.
    ExpectFloat4Near(Evaluate(fixture, Times(0.0f, 0.5f)).m_MotionX.q,
                     kinetra::math::QuaternionMultiply(quarterTurnY, tiltX), 1e-5f, "wrapped offset");

    // Keeping the original orientation takes the start rotation out first.
    fixture.constant->m_OrientationOffsetY = 90.0f;
    fixture.constant->m_KeepOriginalOrientation = true;
    // The tilt is constant, so the start rotation is all of it, and only the offset's quarter turn
    // remains.
    ExpectFloat4Near(Evaluate(fixture, Times(0.0f, 0.5f)).m_MotionX.q, quarterTurnY, 1e-5f,
                     "original orientation kept");
}

TEST(ClipRootMotion, RootRotationGivesATurnAboutTheVerticalOnly)
{
    // A quarter turn about a tilted axis over one second: root curves keep only its vertical part.
    const float s = std::sqrt(0.5f);
    const QuaternionFrames q = TurnFrames(s, s, 0, 0.25f, 9);
    // Nine frames at a rate of 8 last one second, like the two frames at a rate of 1 elsewhere.
    MuscleClipFixture root({{"RootQ.x", q.x}, {"RootQ.y", q.y}, {"RootQ.z", q.z}, {"RootQ.w", q.w}}, 8.0f);
    const MotionOutput output = Evaluate(root, Times(0.25f, 0.5f));
    // Compared exactly: the tilted part must be removed, not merely be small.
    EXPECT_EQ(output.m_AngularVelocity.x, 0.0f);
    EXPECT_EQ(output.m_AngularVelocity.z, 0.0f);
    EXPECT_GT(output.m_AngularVelocity.y, 0.0f);

    // Motion curves give the whole rotation: a quarter turn about y per second.
    const QuaternionFrames turn = TurnFrames(0, 1, 0, 0.25f, 9);
    MuscleClipFixture motion({{"MotionQ.x", turn.x},
                              {"MotionQ.y", turn.y},
                              {"MotionQ.z", turn.z},
                              {"MotionQ.w", turn.w},
                              {"RootT.x", std::vector<float>(9, 5.0f)}},
                             8.0f);
    const MotionOutput turning = Evaluate(motion, Times(0.0f, 1.0f));
    // A quarter turn per second is pi / 2 = 1.5707963 radians about y.
    ExpectFloat4Near(turning.m_AngularVelocity, float4(0, 1.5707963f, 0, 0), 2e-4f, "angular velocity");
    EXPECT_TRUE(turning.m_Velocity == float4());  // the root curve is not the motion
}

TEST(ClipRootMotion, PowerAndCycleDeltaComposeWholeCycles)
{
    xform step;
    step.t = float4(1, 0, 0, 0);
    step.s = float4(2, 2, 2, 1);
    // No repetition at all is the identity, which has no translation.
    EXPECT_TRUE(PowerX(step, 0).t == float4());
    EXPECT_TRUE(PowerX(step, 1).t == step.t);
    // Only the first factor carries its scale: 1 + 2 * (n - 1).
    for (int64_t n : {2, 3, 7, 1000})
    {
        // The first step moves 1, and every later one is scaled by the 2 of the first: for n = 3
        // that is 1 + 2 * 2 = 5. The scale stays 2 and does not grow to 8.
        const xform power = PowerX(step, n);
        EXPECT_FLOAT_EQ(power.t.x, 1.0f + 2.0f * float(n - 1)) << n;
        EXPECT_TRUE(power.s == step.s);
    }

    xform start, stop, previous, current;
    stop.t = float4(10, 0, 0, 0);
    previous.t = float4(7, 0, 0, 0);
    current.t = float4(3, 0, 0, 0);
    // Without a loop point in between, the delta is simply current less previous, 3 - 7.
    EXPECT_FLOAT_EQ(CycleDeltaX(current, previous, start, stop, 0).t.x, -4.0f);
    for (int64_t n : {1, 2, 3})
        EXPECT_FLOAT_EQ(CycleDeltaX(current, previous, start, stop, n).t.x, 3.0f + 3.0f + 10.0f * float(n - 1)) << n;
}

TEST(ClipRootMotion, PreviousHumanTransformsAreSampledAtThePreviousTime)
{
    MuscleClipFixture fixture({{"MotionT.z", {0.0f, 2.0f}},
                               {"RootT.y", {1.0f, 3.0f}},
                               {"LeftFootT.x", {0.0f, -1.0f}},
                               {"RightFootQ.w", {1.0f, 1.0f}},
                               {"RightFootT.y", {4.0f, 4.0f}}},
                              1.0f);
    MotionOutput output;
    // The current time of 0.75 must play no part: it would give 1.5 for the motion and 2.5 for the
    // root, in place of 0.5 and 1.5.
    StorePreviousHumanX(*fixture.constant, Times(0.25f, 0.75f), output, *fixture.memory);
    EXPECT_NEAR(output.m_PreviousMotionX.t.z, 0.5f, 1e-6f);
    EXPECT_NEAR(output.m_PreviousRootX.t.y, 1.5f, 1e-6f);
    EXPECT_NEAR(output.m_LeftGoalX.t.x, -0.25f, 1e-6f);
    EXPECT_NEAR(output.m_RightGoalX.t.y, 4.0f, 1e-6f);
    // Only the w curve exists; the missing x, y and z count as zero, which leaves the identity.
    ExpectFloat4Near(output.m_RightGoalX.q, float4(0, 0, 0, 1), 0.0f, "goal rotation");
}
