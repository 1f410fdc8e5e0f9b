/*
 * Turns one playback step of a humanoid clip into a pose, a root motion step, a match target and
 * foot speeds. Sampled values and stored start values fill a pose through the same slot reader.
 * ClipStep holds the state its phases share, and Run fixes their order: the previous body and feet
 * are read from the output before being overwritten, the motion transforms are found and adjusted,
 * the pose moves into the motion's frame, the step is measured, and mirroring comes just before
 * the results are written. Goals start relative to the body and end relative to the motion.
 */
#include "Runtime/AnimationStateMachines/Motion/HumanoidClipEvaluation.h"

#include <algorithm>
#include <cmath>

#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"
#include "Runtime/AnimationStateMachines/Math/ShortestArcRotation.h"

namespace kinetra
{
namespace animation
{
using math::float4;
using math::xform;

namespace
{
// Finger rows follow the muscle rows directly: kHandDoFCount rows for the left hand, then as many
// for the right.
constexpr int kFingerRow = int(kMuscleCurveRow) + kHumanMuscleCount;
// A power of two is exact as a float, so the clamp in WholeCycleCount has exact limits, and the
// difference of two clamped counts stays far inside int64_t.
constexpr int64_t kLargestCycleCount = int64_t(1) << 30;

// The value of slot row through the index array, or fallback when the slot has no curve or
// names a curve outside the array.
template <class Read>
float SlotValue(const ClipMuscleConstant& constant, uint32_t row, uint32_t count, float fallback, Read read)
{
    const int32_t curve = constant.m_IndexArray[row];
    return curve >= 0 && uint32_t(curve) < count ? read(uint32_t(curve)) : fallback;
}

template <class Read>
xform TransformFromSlots(const ClipMuscleConstant& constant, uint32_t row, uint32_t count, Read read)
{
    float lanes[kCurvesPerTransform];
    // Lanes run translation x, y, z, then rotation x, y, z, w. The last one falls back to 1, so a
    // transform without curves becomes zero translation with the identity rotation.
    for (uint32_t i = 0; i < kCurvesPerTransform; ++i)
        lanes[i] = SlotValue(constant, row + i, count, i == kCurvesPerTransform - 1 ? 1.0f : 0.0f, read);
    xform x;
    x.t = float4(lanes[0], lanes[1], lanes[2], 0.0f);
    x.q = QuaternionNormalizeOrIdentity(float4(lanes[3], lanes[4], lanes[5], lanes[6]));
    return x;
}

template <class Read>
void PoseFromSlots(const ClipMuscleConstant& constant, uint32_t count, HumanPose& pose, Read read)
{
    const xform body = TransformFromSlots(constant, kRootCurveRow, count, read);
    pose.m_RootX.t = body.t;
    pose.m_RootX.q = body.q;
    pose.m_RootX.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
    {
        // Goals sit kCurvesPerTransform rows apart. Copying t and q separately keeps the scale the
        // goal already had.
        const xform x = TransformFromSlots(constant, kGoalCurveRow + kCurvesPerTransform * goal, count, read);
        pose.m_GoalArray[goal].m_X.t = x.t;
        pose.m_GoalArray[goal].m_X.q = x.q;
    }
    for (uint32_t i = 0; i < uint32_t(kHumanMuscleCount); ++i)
        pose.m_DoFArray[i] = SlotValue(constant, kMuscleCurveRow + i, count, 0.0f, read);
    for (uint32_t i = 0; i < uint32_t(kHandDoFCount); ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = SlotValue(constant, kFingerRow + i, count, 0.0f, read);
        pose.m_RightHandPose.m_DoFArray[i] = SlotValue(constant, kFingerRow + kHandDoFCount + i, count, 0.0f, read);
    }
    for (uint32_t i = 0; i < uint32_t(kHumanTDoFCount); ++i)
    {
        // Three rows per value: i = 2 reads kTDoFCurveRow + 6 to kTDoFCurveRow + 8.
        const uint32_t row = kTDoFCurveRow + 3 * i;
        pose.m_TDoFArray[i] = float4(SlotValue(constant, row, count, 0.0f, read),
                                     SlotValue(constant, row + 1, count, 0.0f, read),
                                     SlotValue(constant, row + 2, count, 0.0f, read), 0.0f);
    }
}

// Translation and scale pass through unchanged; a zero or non-finite rotation becomes the
// identity, so one bad quaternion does not spread through the compositions that follow.
xform Sanitized(const xform& x)
{
    xform result = x;
    result.q = QuaternionNormalizeOrIdentity(x.q);
    return result;
}

// Relative(a, b) is b seen from the frame of a, and Compose(a, b) takes b out of that frame again;
// the phases below rely on the pair being inverse to each other.
xform Relative(const xform& a, const xform& b) { return math::XformRelative(a, b); }
xform Compose(const xform& a, const xform& b) { return math::XformMultiply(a, b); }

// a x b with b's scale ignored and a's taken as 1.
xform ComposeWithoutScale(const xform& a, const xform& b)
{
    // Starting from b carries its scale into the result unchanged, although that scale plays no
    // part in the translation or rotation.
    xform result = b;
    result.t = a.t + math::QuaternionRotate(a.q, b.t);
    result.q = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(a.q, b.q));
    return result;
}

// The heading of q: the shortest arc that brings the tilted up axis back to vertical is applied
// after q, which leaves a turn about y. Zeroing x and z then removes what rounding left there.
float4 Yaw(const float4& q)
{
    const float4 up(0.0f, 1.0f, 0.0f, 0.0f);
    const float4 level = math::ShortestArcRotation(math::QuaternionRotate(q, up), up);
    const float4 turned = math::QuaternionMultiply(level, q);
    return QuaternionNormalizeOrIdentity(float4(0.0f, turned.y, 0.0f, turned.w));
}

xform Grounded(const xform& x)
{
    xform result = x;
    result.q = Yaw(x.q);
    return result;
}

// Scales the vector part and keeps w, which scales the tangent of the half angle rather than the
// angle. A 90 degree turn at weight 0.5 has tangent 0.5 and so becomes about 53 degrees, not 45.
// Weight 0 gives no rotation and weight 1 the full one.
xform WeightX(const xform& x, float weight)
{
    xform result;
    result.t = x.t * weight;
    result.q = QuaternionNormalizeOrIdentity(float4(weight * x.q.x, weight * x.q.y, weight * x.q.z, x.q.w));
    return result;
}

// Mirror image across the plane x = 0: the x translation flips, and so do the rotation parts about
// y and z, while the part about x keeps its sense.
xform Reflected(const xform& x)
{
    xform result = x;
    result.t.x = -x.t.x;
    result.q = float4(x.q.x, -x.q.y, -x.q.z, x.q.w);
    return result;
}

// The turn is multiplied on the right, so it acts in the goal's own frame and re-orients the
// mirrored limb without moving it.
xform ReflectedGoal(const xform& x, const float4& turn)
{
    xform result = Reflected(x);
    result.q = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(result.q, turn));
    return result;
}

// Maps 0 to the start time and 1 to the stop time: a clip from 1 s to 3 s at 0.25 gives 1.5 s.
float ClipTimeAt(const ClipMuscleConstant& constant, float normalized)
{
    return constant.m_StartTime + (constant.m_StopTime - constant.m_StartTime) * normalized;
}

// Converting a float outside the range of int64_t is undefined, so infinities and NaN count as
// zero cycles and large counts are clamped first.
int64_t WholeCycleCount(float cycles)
{
    if (!std::isfinite(cycles))
        return 0;
    return int64_t(std::clamp(cycles, -float(kLargestCycleCount), float(kLargestCycleCount)));
}

float4 RotationAboutVertical(float degrees)
{
    // The remainder folds the angle into half a turn either way: 270 degrees becomes -90, and its
    // half angle -45. The clamp catches rounding just past pi, which keeps the half angle's cosine
    // from going negative beyond approximation error.
    const float angle = std::remainder(degrees * math::kRadiansPerDegree, 2.0f * math::kPi);
    const math::SineCosine half = math::FastSineCosine(std::clamp(angle, -math::kPi, math::kPi) * 0.5f);
    // (0, sine, 0, cosine) is (0, tan, 0, 1) scaled, without the division at a half turn.
    return QuaternionNormalizeOrIdentity(float4(0.0f, half.sine, 0.0f, std::fabs(half.cosine)));
}

// Everything the step computes, in the order of its phases.
struct ClipStep
{
    const ClipMuscleConstant& constant;
    const ClipMuscleInput& input;
    // Both input and result: it arrives holding the previous step's transforms and leaves with
    // this step's motion.
    MotionOutput& output;
    HumanPose& pose;
    ClipMemory& memory;

    ClipStep(const ClipMuscleConstant& inConstant, const ClipMuscleInput& inInput, MotionOutput& inOutput,
             HumanPose& inPose, ClipMemory& inMemory)
        : constant(inConstant), input(inInput), output(inOutput), pose(inPose), memory(inMemory)
    {
    }

    HumanPose delta;  // the constant's delta pose with normalised rotations
    // startX and stopBody are the body in clip space at both ends of the clip; the foot starts are
    // relative to the body.
    xform startX, leftFootStartX, rightFootStartX, stopBody;
    float cycleOffset = 0.0f;
    NormalizedClipTime previousTime, currentTime, targetTime;
    bool hasMotion = false;
    bool mirror = false;
    bool targetAtStop = false;
    // 0 matches the motion itself, 1 the body, and 2 to 5 one of the four goals, whose index goes
    // to targetGoal.
    int32_t target = 0;
    int32_t targetGoal = 0;
    // The motion transform at the clip's start and stop, at the previous and current times, and at
    // the target time, in clip space.
    xform start, stop, previous, current, targetMotion;
    xform currentBody, previousBody, targetBody, targetGoalX;
    xform previousLeftFoot, previousRightFoot;
    // The body seen from the motion transform of the same moment; this is the part of the movement
    // that stays in the pose.
    xform currentBodyInMotion, previousBodyInMotion, targetBodyInMotion;
    xform stepDelta;

    float targetClipTime() const { return ClipTimeAt(constant, targetTime.value); }

    void ReadConstant()
    {
        delta = constant.m_DeltaPose;
        delta.m_RootX = Sanitized(delta.m_RootX);
        for (HumanGoal& goal : delta.m_GoalArray)
            goal.m_X = Sanitized(goal.m_X);
        startX = Sanitized(constant.m_StartX);
        leftFootStartX = Sanitized(constant.m_LeftFootStartX);
        rightFootStartX = Sanitized(constant.m_RightFootStartX);
        // The delta pose leads from the clip's end back to its start (stop x delta = start), so
        // the end is recovered by composing the start with the inverse delta.
        stopBody = Compose(startX, XformInverse(delta.m_RootX));
        cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
        hasMotion = HasMotionCurves(constant);
        // Two mirror requests cancel out.
        mirror = constant.m_Mirror != input.m_Mirror;
        target = std::clamp(input.m_TargetIndex, 0, 5);
        // A mirrored step samples the opposite limb, because Mirror reflects it to the requested
        // side later: target 2 is goal 0, or goal 1 when mirrored, and target 5 is goal 3, or goal
        // 2.
        targetGoal = target >= 2 ? ((target - 2) ^ (mirror ? 1 : 0)) : 0;
        // These must be copied now, since WriteVelocities stores new feet in the same output
        // fields.
        previousBody = Sanitized(output.m_PreviousRootX);
        previousLeftFoot = Sanitized(output.m_LeftGoalX);
        previousRightFoot = Sanitized(output.m_RightGoalX);
    }

    void ComputeTimes()
    {
        // The previous time takes the sign of the current one, so both are shifted by the same
        // whole cycle and stay comparable.
        const bool negative = input.m_Time < 0.0f;
        previousTime = NormalizeClipTime(constant.m_LoopTime, input.m_PreviousTime, cycleOffset, negative, input.m_Speed);
        currentTime = NormalizeClipTime(constant.m_LoopTime, input.m_Time, cycleOffset, negative, input.m_Speed);
        // In a looping clip without an offset, 1 would wrap to 0 and mean the start, so a target
        // at exactly the end is flagged and taken from the stop transforms.
        targetAtStop = input.m_TargetTime == 1.0f;
        targetTime = NormalizeClipTime(constant.m_LoopTime, input.m_TargetTime, cycleOffset, input.m_TargetTime < 0.0f,
                                       input.m_Speed);
    }

    // A foot at the clip's end in clip space: its start relative to the body with the goal delta
    // undone, then placed on the end body.
    xform StopFoot(const xform& footStart, int goal) const
    {
        return Compose(stopBody, Compose(footStart, XformInverse(delta.m_GoalArray[goal].m_X)));
    }

    void ComputeMotions()
    {
        // Needs the pose already filled from the values, and keeps its own copy because WritePose
        // replaces the pose's root.
        currentBody = pose.m_RootX;
        if (hasMotion)
        {
            start = StartMotionX(constant);
            stop = StopMotionX(constant);
            previous = Sanitized(output.m_PreviousMotionX);
            current = SampleMotionX(constant, memory, ClipTimeAt(constant, currentTime.value));
        }
        else
        {
            // Without motion curves the motion follows the body, taking its position and heading;
            // pitch and roll remain in the pose.
            start = Grounded(startX);
            stop = Grounded(stopBody);
            previous = Grounded(previousBody);
            current = Grounded(currentBody);
        }
    }

    void ComputeTarget(xform& leftFoot, xform& rightFoot)
    {
        if (targetAtStop)
        {
            targetBody = stopBody;
            targetMotion = stop;
            leftFoot = StopFoot(leftFootStartX, 0);
            rightFoot = StopFoot(rightFootStartX, 1);
        }
        else
        {
            const float time = targetClipTime();
            targetBody = SampleRootX(constant, memory, time);
            // Sampled goals are relative to the body, so they are composed with it to compare
            // heights in clip space.
            leftFoot = Compose(targetBody, SampleGoalX(constant, memory, 0, time));
            rightFoot = Compose(targetBody, SampleGoalX(constant, memory, 1, time));
            targetMotion = hasMotion ? SampleMotionX(constant, memory, time) : Grounded(targetBody);
            if (!hasMotion)
                targetMotion.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
        }
        if (target >= 2)
        {
            const float time = targetAtStop ? constant.m_StopTime : targetClipTime();
            targetGoalX = SampleGoalX(constant, memory, uint32_t(targetGoal), time);
        }
    }

    // Brings the motion down to the lower foot when that is below it; it does not raise it.
    static void Lower(xform& motion, const xform& left, const xform& right)
    {
        motion.t.y = std::min({motion.t.y, left.t.y, right.t.y});
    }

    void ApplyHeightFromFeet(const xform& targetLeft, const xform& targetRight)
    {
        // Feet and motions must share clip space here, which is why this runs before WritePose
        // rewrites the pose's goals relative to the motion.
        Lower(start, Compose(startX, leftFootStartX), Compose(startX, rightFootStartX));
        Lower(stop, StopFoot(leftFootStartX, 0), StopFoot(rightFootStartX, 1));
        Lower(previous, Compose(previousBody, previousLeftFoot), Compose(previousBody, previousRightFoot));
        Lower(current, Compose(currentBody, pose.m_GoalArray[0].m_X), Compose(currentBody, pose.m_GoalArray[1].m_X));
        targetMotion.t.y = std::min(targetMotion.t.y, std::max(targetLeft.t.y, targetRight.t.y));
    }

    void ApplyBakeOptions()
    {
        // The shift is m_Level upwards unless the start height is taken off as well: level 0.5 and
        // start height 1.25 give -0.75, which puts the start exactly at 0.5.
        float4 offset(0.0f, constant.m_Level, 0.0f, 0.0f);
        if (constant.m_KeepOriginalPositionY)
            offset.y = constant.m_Level - start.t.y;
        if (constant.m_KeepOriginalPositionXZ)
        {
            offset.x = -start.t.x;
            offset.z = -start.t.z;
        }
        float4 turn = RotationAboutVertical(constant.m_OrientationOffsetY);
        // With the start's rotation undone first, the start motion ends up facing exactly along
        // the offset turn.
        if (constant.m_KeepOriginalOrientation)
            turn = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(turn, math::QuaternionConjugate(start.q)));
        xform* motions[] = {&start, &stop, &previous, &current, &targetMotion};
        // The same shift and turn go to all five motions, so their differences in position stay as
        // they were. The turn changes rotations and does not swing the positions around.
        for (xform* motion : motions)
        {
            motion->t = motion->t + offset;
            motion->q = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(turn, motion->q));
        }
        // Taken after the shift and turn, as the flattened axes must match the adjusted start.
        const xform startMotion = start;
        // An axis pinned to the start no longer changes between motions, so the step carries
        // nothing along it. The movement is not lost: Run measures the body against these motions
        // afterwards, and it stays in the pose.
        for (xform* motion : motions)
        {
            if (constant.m_LoopBlendOrientation)
                motion->q = startMotion.q;
            if (constant.m_LoopBlendPositionY)
                motion->t.y = startMotion.t.y;
            if (constant.m_LoopBlendPositionXZ)
            {
                motion->t.x = startMotion.t.x;
                motion->t.z = startMotion.t.z;
            }
        }
        output.m_PivotFactor = constant.m_LoopBlendPositionXZ ? 0.0f : 1.0f;
    }

    void ApplyLoopBlend()
    {
        // The delta closes the gap between the clip's end and start. Weighting it by normalised
        // time adds nothing at 0 and all of it at 1, where the pose then meets the start pose.
        HumanPose weighted = delta;
        HumanPoseWeight(weighted, delta, currentTime.value);
        HumanPoseAdd(pose, pose, weighted);
        previousLeftFoot = Compose(previousLeftFoot, WeightX(delta.m_GoalArray[0].m_X, previousTime.value));
        previousRightFoot = Compose(previousRightFoot, WeightX(delta.m_GoalArray[1].m_X, previousTime.value));

        // The same gap for the body relative to the motion: what leads from its value at the stop
        // to its value at the start.
        const xform closing = Relative(Relative(stop, stopBody), Relative(start, startX));
        currentBodyInMotion = Compose(currentBodyInMotion, WeightX(closing, currentTime.value));
        previousBodyInMotion = Compose(previousBodyInMotion, WeightX(closing, previousTime.value));
        targetBodyInMotion = Compose(targetBodyInMotion, WeightX(closing, previousTime.value));

        float targetCycles = 0.0f;
        if (!targetAtStop)
            std::modf(input.m_TargetTime + cycleOffset, &targetCycles);
        // Whole cycles between now and the target: a target at 2.3 seen from 0.8 is two loops
        // ahead, so the motion from start to stop is applied twice.
        const int64_t loops = WholeCycleCount(targetCycles) - WholeCycleCount(currentTime.cycles);
        targetMotion = Compose(targetMotion, PowerX(Relative(start, stop), loops));
        if (target >= 2)
            targetGoalX = Compose(targetGoalX, WeightX(delta.m_GoalArray[targetGoal].m_X, targetTime.value));
    }

    void WritePose()
    {
        // The root has to be written before the goals, which are composed with it to go from
        // body-relative to motion-relative.
        pose.m_RootX.t = currentBodyInMotion.t;
        pose.m_RootX.q = currentBodyInMotion.q;
        pose.m_RootX.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
        for (HumanGoal& goal : pose.m_GoalArray)
            goal.m_X = ComposeWithoutScale(pose.m_RootX, goal.m_X);
        // The previous feet go through the previous body, so they end in the previous motion's
        // frame, as FootSpeeds expects.
        previousLeftFoot = Compose(previousBodyInMotion, previousLeftFoot);
        previousRightFoot = Compose(previousBodyInMotion, previousRightFoot);
    }

    void ComputeDelta()
    {
        // A clip that does not loop has no seam to cross: equal times give exactly no motion, free
        // of rounding, and otherwise the two motions are compared directly.
        if (constant.m_LoopTime)
        {
            const int64_t crossings = WholeCycleCount(currentTime.cycles) - WholeCycleCount(previousTime.cycles);
            // Forward play leaves at the stop and re-enters at the start. Stepping back across the
            // seam or playing at negative speed reverses that, and both together restore it. From
            // 0.9 to 1.2 there is one crossing and no swap.
            const bool swap = (crossings < 0) != (input.m_Speed < 0.0f);
            stepDelta = CycleDeltaX(current, previous, swap ? stop : start, swap ? start : stop,
                                    crossings < 0 ? -crossings : crossings);
        }
        else if (input.m_PreviousTime == input.m_Time)
            stepDelta = xform();
        else
            stepDelta = Relative(previous, current);
        stepDelta.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
        // Motion derived from the body is limited to a heading, and pinned axes are set to exactly
        // zero so that rounding cannot build up into drift. Motion curves keep their full
        // rotation.
        if (!hasMotion)
        {
            stepDelta.q = float4(0.0f, stepDelta.q.y, 0.0f, stepDelta.q.w);
            if (constant.m_LoopBlendPositionY)
                stepDelta.t.y = 0.0f;
            if (constant.m_LoopBlendPositionXZ)
            {
                stepDelta.t.x = 0.0f;
                stepDelta.t.z = 0.0f;
            }
            if (constant.m_LoopBlendOrientation)
                stepDelta.q = math::QuaternionIdentity();
        }
        stepDelta.q = QuaternionNormalizeOrIdentity(stepDelta.q);
    }

    xform TargetInCurrentMotion() const { return Relative(current, targetMotion); }

    void Mirror(xform& targetRelative)
    {
        HumanPoseMirror(pose);
        // The step and the target offset are reflected as results; the clip-space motions they
        // came from stay unmirrored.
        stepDelta = Reflected(stepDelta);
        targetRelative = Reflected(targetRelative);
        // The feet trade sides as they are reflected, so the left one is saved before it is
        // overwritten.
        const xform left = previousLeftFoot;
        previousLeftFoot = ReflectedGoal(previousRightFoot, float4(0.0f, 1.0f, 0.0f, 0.0f));
        previousRightFoot = ReflectedGoal(left, float4(0.0f, 1.0f, 0.0f, 0.0f));
        // Goals 0 and 1 need a half turn about their y axis after reflection, goals 2 and 3 one
        // about z.
        if (target >= 2)
            targetGoalX = ReflectedGoal(targetGoalX, targetGoal < 2 ? float4(0.0f, 1.0f, 0.0f, 0.0f)
                                                                    : float4(0.0f, 0.0f, 1.0f, 0.0f));
        targetBodyInMotion = Reflected(targetBodyInMotion);
    }

    void WriteTarget(const xform& targetRelative)
    {
        // Builds the chain from motion to body to goal, as far as the target index asks: 0 stops
        // at the motion and 1 at the body.
        xform x = targetRelative;
        if (target >= 1)
            x = ComposeWithoutScale(x, targetBodyInMotion);
        if (target >= 2)
            x = Compose(x, targetGoalX);
        output.m_ExtraX = x;
    }

    void WriteVelocities()
    {
        output.m_MotionX = current;
        output.m_LeftGoalX = previousLeftFoot;
        output.m_RightGoalX = previousRightFoot;
        const float speed = std::fabs(input.m_Speed);
        // Normalised time becomes seconds: a step of 0.1 in a 2 s clip at speed 2 lasts 0.1 s. A
        // zero speed gives a zero step instead of a division by zero.
        const float dt = speed != 0.0f ? (input.m_Time - input.m_PreviousTime) *
                                             (constant.m_StopTime - constant.m_StartTime) / speed
                                       : 0.0f;
        output.m_DeltaTime = std::isfinite(dt) ? dt : 0.0f;
        // The time step must already be stored, because both setters and FootSpeeds divide by it.
        SetVelocityFromDisplacement(output, stepDelta.t);
        SetAngularVelocityFromRotation(output, stepDelta.q);
        const float4 left = FootSpeeds(previousLeftFoot, pose.m_GoalArray[0].m_X);
        const float4 right = FootSpeeds(previousRightFoot, pose.m_GoalArray[1].m_X);
        output.m_FootSpeedAllowances = float4(left.x, left.y, right.x, right.y);
    }

    // (linear, angular) speed of a foot over the step.
    float4 FootSpeeds(const xform& previousFoot, const xform& currentFoot) const
    {
        const float dt = output.m_DeltaTime;
        if (dt == 0.0f)
            return float4();
        // The step brings the current foot into the previous motion's frame, where the two can be
        // compared. A planted foot barely moves there, even while the character travels.
        const xform moved = Relative(previousFoot, Compose(stepDelta, currentFoot));
        // A half turn has w = 0; the tiny substitute avoids 0 / 0 for the axes that do not turn.
        const float w = moved.q.w == 0.0f ? 1e-6f : moved.q.w;
        const float4 angles(2.0f * std::atan(moved.q.x / w), 2.0f * std::atan(moved.q.y / w),
                            2.0f * std::atan(moved.q.z / w), 0.0f);
        return float4(math::Vector3Length(moved.t) / dt, math::Vector3Length(angles) / dt, 0.0f, 0.0f);
    }

    void Run(const float* values, uint32_t count)
    {
        ReadConstant();
        ComputeTimes();
        GetHumanPoseFromValues(constant, values, count, pose);
        ComputeMotions();
        xform targetLeft, targetRight;
        ComputeTarget(targetLeft, targetRight);
        if (!hasMotion && constant.m_HeightFromFeet)
            ApplyHeightFromFeet(targetLeft, targetRight);
        if (!hasMotion)
            ApplyBakeOptions();
        // Measured after the height and bake adjustments, so that whatever those took out of the
        // motion reappears in the body.
        currentBodyInMotion = Relative(current, currentBody);
        previousBodyInMotion = Relative(previous, previousBody);
        targetBodyInMotion = Relative(targetMotion, targetBody);
        if (constant.m_LoopTime && constant.m_LoopBlend)
            ApplyLoopBlend();
        WritePose();
        ComputeDelta();
        // Taken while both transforms are still unmirrored, since Mirror reflects the relative
        // result.
        xform targetRelative = TargetInCurrentMotion();
        if (mirror)
            Mirror(targetRelative);
        WriteTarget(targetRelative);
        WriteVelocities();
    }
};
}  // namespace

void GetHumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, uint32_t count, HumanPose& pose)
{
    // With a count of zero, no slot passes the range check, so the null array is not read and the
    // pose gets its fallbacks.
    if (values == nullptr)
        count = 0;
    PoseFromSlots(constant, count, pose, [values](uint32_t curve) { return values[curve]; });
}

void GetHumanPoseFromDeltaStart(const ClipMuscleConstant& constant, HumanPose& pose)
{
    const BlobArray<ValueDelta>& deltas = constant.m_ValueArrayDelta;
    const uint32_t count = deltas.data.IsNull() ? 0 : deltas.count;
    PoseFromSlots(constant, count, pose, [&deltas](uint32_t curve) { return deltas[curve].m_Start; });
}

NormalizedClipTime NormalizeClipTime(bool loop, float time, float cycleOffset, bool negativeReference, float speed)
{
    NormalizedClipTime result;
    // modf truncates towards zero and both parts keep the sign: -1.25 splits into -1 cycle and
    // -0.25, which the shift below turns into 0.75. Clamped clips leave the offset out of the
    // value, though it still counts in cycles.
    const float fraction = std::modf(time + cycleOffset, &result.cycles);
    result.value = loop ? fraction : std::min(std::max(time, 0.0f), 1.0f);
    if (loop && negativeReference)
        result.value += 1.0f;
    // Reversed play reads from the other end, so 0.3 becomes 0.7. The sign bit makes a speed of
    // -0.0 count as reversed too.
    if (std::signbit(speed))
        result.value = 1.0f - result.value;
    return result;
}

void EvaluateClipMuscle(const ClipMuscleConstant& constant, const ClipMuscleInput& input, const float* values,
                        uint32_t valueCount, MotionOutput& output, HumanPose& pose, ClipMemory& memory)
{
    ClipStep step(constant, input, output, pose, memory);
    step.Run(values, valueCount);
}
}  // namespace animation
}  // namespace kinetra
