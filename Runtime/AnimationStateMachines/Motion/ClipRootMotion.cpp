/*
 * Turns one step of a clip's playback into a displacement and rotation, from which the output's
 * velocities are set. Normalised times are first mapped to clip seconds and whole cycles, then
 * four transforms (start, stop, previous, current) are read from the motion curves, or from the
 * root curves when there are no motion curves. Root transforms are placed by the clip's settings
 * before use. The previous-to-current difference is then taken, crossing loop points through the
 * start and stop transforms. Curve lookups go through one row check, so an unmapped row falls back
 * to a default lane and not to a bad index.
 */
#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"

#include <algorithm>
#include <cmath>

#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"

namespace kinetra
{
namespace animation
{
using math::float4;
using math::xform;

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// Just under pi / 2, so the cosine of a clamped half angle stays positive and a half turn keeps a
// small positive w.
constexpr float kHalfAngleLimit = 1.5707954f;
// More loop points than this in one step cannot come from a real time step; the count is cut
// so that corrupt times cannot make the cycle motion compose for ever.
constexpr double kMaximumCycleCount = double(1 << 30);

// Reads the seven curves of one transform (t.x, t.y, t.z, q.x, q.y, q.z, q.w): a missing
// translation or rotation lane gives 0, a missing w 1; the rotation is normalised.
template <class ReadCurve>
xform TransformFromRows(const ClipMuscleConstant& constant, uint32_t firstRow, ReadCurve read)
{
    float lanes[kCurvesPerTransform];
    for (uint32_t i = 0; i < kCurvesPerTransform; ++i)
    {
        const int32_t curve = GetClipCurveForRow(constant, firstRow + i);
        lanes[i] = curve < 0 ? (i == kCurvesPerTransform - 1 ? 1.0f : 0.0f) : read(uint32_t(curve), lanes[i]);
    }
    xform x;
    x.t = float4(lanes[0], lanes[1], lanes[2], 0.0f);
    // Each lane is sampled on its own, so the four rotation values need not have unit length.
    // XformInverse uses the conjugate as the inverse, which holds only for unit quaternions.
    x.q = QuaternionNormalizeOrIdentity(float4(lanes[3], lanes[4], lanes[5], lanes[6]));
    return x;
}

xform SampleRows(const ClipMuscleConstant& constant, ClipMemory& memory, uint32_t firstRow, float clipTime)
{
    // The pointer may be null here. It is dereferenced only in the lambda, which runs only for
    // curves that GetClipCurveForRow accepted, and that check refuses a null clip.
    const Clip* clip = constant.m_Clip.Get();
    return TransformFromRows(
        constant, firstRow, [&](uint32_t curve, float) { return EvaluateClipAtIndex(*clip, clipTime, memory, curve); });
}

// The stored start (or stop) values of a transform's curves; a curve without a stored entry
// takes the missing curve's default.
xform BoundaryRows(const ClipMuscleConstant& constant, uint32_t firstRow, bool stop)
{
    const BlobArray<ValueDelta>& deltas = constant.m_ValueArrayDelta;
    uint32_t lane = 0;
    return TransformFromRows(constant, firstRow, [&](uint32_t curve, float) {
        const float missing = lane++ == kCurvesPerTransform - 1 ? 1.0f : 0.0f;
        if (curve >= deltas.count || deltas.data.IsNull())
            return missing;
        return stop ? deltas[curve].m_Stop : deltas[curve].m_Start;
    });
}

// One usable row of the seven is enough; the others then take their default lanes. A row mapped to
// a curve the clip does not have counts as not animated.
bool AnyRowAnimated(const ClipMuscleConstant& constant, uint32_t firstRow)
{
    for (uint32_t i = 0; i < kCurvesPerTransform; ++i)
    {
        if (GetClipCurveForRow(constant, firstRow + i) >= 0)
            return true;
    }
    return false;
}

float4 RotationAboutY(float degrees)
{
    // The remainder lies in [-180, 180], so the shorter way round is taken: 270 degrees becomes
    // -90, the half angle about -0.785, and the result about (0, -0.707, 0, 0.707).
    const float wrapped = std::remainder(degrees, 360.0f);
    const float half = std::clamp(0.5f * wrapped * kDegreesToRadians, -kHalfAngleLimit, kHalfAngleLimit);
    return float4(0.0f, std::sin(half), 0.0f, std::cos(half));
}

// Zero and NaN both give 0, which RootMotionDelta compares as a direction of its own.
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

// Loop points crossed between two times, without their direction; RootMotionDelta works that out
// separately. NaN fails the comparison and gives 0, and an infinite difference is cut before the
// conversion to an integer, which could not hold it.
int64_t CycleCount(float previousCycles, float currentCycles)
{
    const double difference = std::fabs(double(currentCycles) - double(previousCycles));
    if (!(difference >= 0.0))
        return 0;
    return int64_t(std::min(difference, kMaximumCycleCount));
}

// All transforms of one evaluation come from the same set of curves, so that their differences are
// meaningful.
struct RootMotionTransforms
{
    xform start;
    xform stop;
    xform previous;
    xform current;
};

// Root curves describe the body rather than a motion track: the clip's height and orientation
// settings place them before they give a motion.
void ApplyRootCurveSettings(const ClipMuscleConstant& constant, RootMotionTransforms& x)
{
    xform* const all[] = {&x.start, &x.stop, &x.previous, &x.current};
    // A copy, because the loop below moves x.start too. With m_Level 0.5, m_KeepOriginalPositionY
    // set and a start height of 1.2, the offset is -0.7 and the start ends at height 0.5.
    const float4 startT = x.start.t;
    const float4 offset(constant.m_KeepOriginalPositionXZ ? -startT.x : 0.0f,
                        constant.m_Level - (constant.m_KeepOriginalPositionY ? startT.y : 0.0f),
                        constant.m_KeepOriginalPositionXZ ? -startT.z : 0.0f, 0.0f);
    for (xform* transform : all)
        transform->t = transform->t + offset;

    // With m_KeepOriginalOrientation the start rotation is cancelled first, so the start ends up
    // facing exactly along the offset rotation. The product is complete before the loop overwrites
    // x.start.q.
    float4 rotation = RotationAboutY(constant.m_OrientationOffsetY);
    if (constant.m_KeepOriginalOrientation)
        rotation =
            QuaternionNormalizeOrIdentity(math::QuaternionMultiply(rotation, math::QuaternionConjugate(x.start.q)));
    for (xform* transform : all)
        transform->q = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(rotation, transform->q));

    // Runs after the placement above, so the values copied are the placed ones. A component made
    // equal to the start's no longer changes between samples or over a whole cycle.
    for (xform* transform : {&x.stop, &x.previous, &x.current})
    {
        if (constant.m_LoopBlendOrientation)
            transform->q = x.start.q;
        if (constant.m_LoopBlendPositionY)
            transform->t.y = x.start.t.y;
        if (constant.m_LoopBlendPositionXZ)
        {
            transform->t.x = x.start.t.x;
            transform->t.z = x.start.t.z;
        }
    }
}

xform RootMotionDelta(const ClipMuscleConstant& constant, const ClipMuscleInput& input, const RootMotionTransforms& x,
                      const ClipTime& previous, const ClipTime& current)
{
    if (!constant.m_LoopTime)
        return input.m_Time == input.m_PreviousTime ? xform()
                                                    : math::XformMultiply(XformInverse(x.previous), x.current);
    // A step crosses the clip's ends in reverse when the cycle count and the speed have opposite
    // signs, so start and stop trade places. At speed -1, going from 0.9 to 1.1 plays the clip
    // from 0.1 down to its start, then from its stop down to 0.9. Without a crossing the exchange
    // has no effect, since CycleDeltaX ignores both ends for n = 0.
    const float countDirection = Sign(current.cycles - previous.cycles);
    const bool exchange = countDirection != Sign(input.m_Speed);
    const xform& start = exchange ? x.stop : x.start;
    const xform& stop = exchange ? x.start : x.stop;
    return CycleDeltaX(x.current, x.previous, start, stop, CycleCount(previous.cycles, current.cycles));
}

// The delta rotation as a motion about the vertical only where the clip gives root curves,
// with the loop settings taking out what they keep fixed.
void SetRootMotionVelocities(const ClipMuscleConstant& constant, bool rootCurvesOnly, xform delta, MotionOutput& output)
{
    const float w = delta.q.w == 0.0f ? 0.000001f : delta.q.w;
    float4 tangent(delta.q.x / w, delta.q.y / w, delta.q.z / w, 1.0f);
    if (rootCurvesOnly)
    {
        tangent.x = 0.0f;
        tangent.z = 0.0f;
        // Equal heights in the samples are not enough: the delta is expressed in the previous
        // rotation's frame, where a tilt can turn sideways movement into height. The same holds
        // for x and z below.
        if (constant.m_LoopBlendPositionY)
            delta.t.y = 0.0f;
        if (constant.m_LoopBlendPositionXZ)
        {
            delta.t.x = 0.0f;
            delta.t.z = 0.0f;
        }
        if (constant.m_LoopBlendOrientation)
            tangent.y = 0.0f;
    }
    SetVelocityFromDisplacement(output, delta.t);
    SetAngularVelocityFromRotation(output, QuaternionNormalizeOrIdentity(tangent));
}
}  // namespace

// For a loop, time 2.25 with offset 0.5 gives cycles 2 and effective 0.75; on a clip from 1 s to 3
// s that is 2.5 s, or 1.5 s when reversed. The reversal comes after wrapping and leaves the cycle
// count alone. Without looping, the offset affects only the cycle count.
ClipTime ClipTimeFromNormalized(const ClipMuscleConstant& constant, bool loop, float normalizedTime, float cycleOffset,
                                float direction)
{
    ClipTime result;
    const float looped = normalizedTime + cycleOffset;
    // Whole cycles count down from zero for negative times, so that a time crossing zero
    // crosses a loop point like any other.
    result.cycles = std::floor(looped);
    result.effective = loop ? looped - result.cycles : std::clamp(normalizedTime, 0.0f, 1.0f);
    if (loop && result.effective >= 1.0f)  // a tiny negative time rounds up to a whole cycle
        result.effective = 0.0f;
    if (direction < 0.0f)
        result.effective = 1.0f - result.effective;
    result.length = constant.m_StopTime - constant.m_StartTime;
    result.time = constant.m_StartTime + result.length * result.effective;
    return result;
}

int32_t GetClipCurveForRow(const ClipMuscleConstant& constant, uint32_t row)
{
    // The row is checked before it indexes the array, and the curve's sign before its conversion
    // to unsigned.
    if (row >= kBuiltInBindingCount)
        return -1;
    const int32_t curve = constant.m_IndexArray[row];
    const Clip* clip = constant.m_Clip.Get();
    if (curve < 0 || clip == nullptr || uint32_t(curve) >= GetClipCurveCount(*clip))
        return -1;
    return curve;
}

bool HasMotionCurves(const ClipMuscleConstant& constant) { return AnyRowAnimated(constant, kMotionCurveRow); }
bool HasRootCurves(const ClipMuscleConstant& constant) { return AnyRowAnimated(constant, kRootCurveRow); }

xform SampleMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    return SampleRows(constant, memory, kMotionCurveRow, clipTime);
}

xform SampleRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    return SampleRows(constant, memory, kRootCurveRow, clipTime);
}

xform SampleGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, uint32_t goal, float clipTime)
{
    // Each goal takes seven consecutive rows, so goal 2 begins 14 rows after the first. Larger
    // numbers than 3 read the last goal.
    return SampleRows(constant, memory, kGoalCurveRow + kCurvesPerTransform * std::min(goal, 3u), clipTime);
}

xform StartMotionX(const ClipMuscleConstant& constant) { return BoundaryRows(constant, kMotionCurveRow, false); }
xform StopMotionX(const ClipMuscleConstant& constant) { return BoundaryRows(constant, kMotionCurveRow, true); }
xform StartRootX(const ClipMuscleConstant& constant) { return BoundaryRows(constant, kRootCurveRow, false); }
xform StopRootX(const ClipMuscleConstant& constant) { return BoundaryRows(constant, kRootCurveRow, true); }

xform XformInverse(const xform& x)
{
    auto reciprocal = [](float s) { return s == 0.0f ? 1.0f : 1.0f / s; };
    xform inverse;
    inverse.s = float4(reciprocal(x.s.x), reciprocal(x.s.y), reciprocal(x.s.z), reciprocal(x.s.w));
    inverse.q = math::QuaternionConjugate(x.q);
    // XformMultiply scales a child's translation before rotating it, so the inverse rotates first
    // and then divides by the scale.
    inverse.t = math::QuaternionRotate(inverse.q, -x.t) * inverse.s;
    inverse.t.w = 0.0f;
    return inverse;
}

xform PowerX(const xform& x, int64_t n)
{
    if (n < 1)
        return xform();
    // The factors after the first carry no scale; squaring composes them in log n steps.
    xform factor = x;
    factor.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    xform rest;
    // Binary powering over the n - 1 remaining factors. For n = 6, remaining is 5: rest takes the
    // first power, then the fourth, and x times the fifth power makes six. The order of rest and
    // factor does not matter, as powers of one unscaled transform commute.
    for (int64_t remaining = n - 1; remaining > 0; remaining >>= 1)
    {
        if ((remaining & 1) != 0)
            rest = math::XformMultiply(rest, factor);
        factor = math::XformMultiply(factor, factor);
    }
    return math::XformMultiply(x, rest);
}

xform CycleDeltaX(const xform& current, const xform& previous, const xform& start, const xform& stop, int64_t n)
{
    const xform previousInverse = XformInverse(previous);
    if (n < 1)
        return math::XformMultiply(previousInverse, current);
    const xform startInverse = XformInverse(start);
    const xform toStop = math::XformMultiply(previousInverse, stop);
    const xform fromStart = math::XformMultiply(startInverse, current);
    if (n == 1)
        return math::XformMultiply(toStop, fromStart);
    // For n = 3 this joins previous to stop, two whole cycles, and start to current. The order
    // matters, since each part is expressed in the frame where the one before it ended.
    const xform cycle = math::XformMultiply(startInverse, stop);
    return math::XformMultiply(math::XformMultiply(toStop, PowerX(cycle, n - 1)), fromStart);
}

void EvaluateClipRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& output,
                            ClipMemory& memory)
{
    // Cleared before the curve check, so a clip with neither kind of curve reports no motion.
    output.m_Velocity = float4();
    output.m_AngularVelocity = float4();
    output.m_MotionX = xform();
    const bool motionCurves = HasMotionCurves(constant);
    if (!motionCurves && !HasRootCurves(constant))
        return;
    // Both times use the same offset, so the difference of their cycle counts is the number of
    // loop points crossed.
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    const ClipTime previous =
        ClipTimeFromNormalized(constant, constant.m_LoopTime, input.m_PreviousTime, cycleOffset, input.m_Speed);
    const ClipTime current =
        ClipTimeFromNormalized(constant, constant.m_LoopTime, input.m_Time, cycleOffset, input.m_Speed);

    RootMotionTransforms x;
    if (motionCurves)
    {
        x.start = StartMotionX(constant);
        x.stop = StopMotionX(constant);
        x.previous = SampleMotionX(constant, memory, previous.time);
        x.current = SampleMotionX(constant, memory, current.time);
    }
    else
    {
        x.start = StartRootX(constant);
        x.stop = StopRootX(constant);
        x.previous = SampleRootX(constant, memory, previous.time);
        x.current = SampleRootX(constant, memory, current.time);
        ApplyRootCurveSettings(constant, x);
    }
    // Stored after the root settings are applied, so root-driven clips report placed transforms,
    // not raw samples.
    output.m_MotionX = x.current;
    output.m_MotionStartX = x.start;
    output.m_MotionStopX = x.stop;

    const xform delta = RootMotionDelta(constant, input, x, previous, current);
    const float speed = std::fabs(input.m_Speed);
    // Normalised time back to seconds: a step of 0.25 on a 2 s clip at speed 2 lasts 0.25 s. Time
    // running down gives a negative step.
    output.m_DeltaTime = speed == 0.0f ? 0.0f : (input.m_Time - input.m_PreviousTime) * current.length / speed;
    SetRootMotionVelocities(constant, !motionCurves, delta, output);
}

void StorePreviousHumanX(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& output,
                         ClipMemory& memory)
{
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    // The same mapping as in EvaluateClipRootMotion, so both sample the previous pose at the same
    // clip time. The root stored here is the raw sample, without the clip's placement settings.
    const float time =
        ClipTimeFromNormalized(constant, constant.m_LoopTime, input.m_PreviousTime, cycleOffset, input.m_Speed).time;
    output.m_PreviousMotionX = SampleMotionX(constant, memory, time);
    output.m_PreviousRootX = SampleRootX(constant, memory, time);
    output.m_LeftGoalX = SampleGoalX(constant, memory, kLeftFootGoal, time);
    output.m_RightGoalX = SampleGoalX(constant, memory, kRightFootGoal, time);
}
}  // namespace animation
}  // namespace kinetra
