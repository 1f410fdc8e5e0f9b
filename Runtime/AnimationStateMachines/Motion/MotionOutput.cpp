/*
 * Clears, copies, blends and interpolates root motion results, and converts between a movement
 * over a step and velocities. Blending runs in a fixed order: ResetMotionAccumulator, then
 * AddWeightedMotionOutput for the sources, then NormaliseMotionOutput with their total weight. The
 * root and human flags and the mask pick groups of fields, and the same choice should be passed
 * throughout, as unselected groups are left untouched. The velocity setters divide by the stored
 * time step, so that has to be set first.
 */
#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"

#include <algorithm>
#include <cmath>

namespace kinetra
{
namespace animation
{
using math::float4;
using math::xform;

namespace
{
using MotionTransform = xform MotionOutput::*;

// The seven transforms from the current one on, in field order.
constexpr MotionTransform kClearedTransforms[] = {&MotionOutput::m_MotionX,     &MotionOutput::m_MotionStartX,
                                                  &MotionOutput::m_MotionStopX, &MotionOutput::m_PreviousRootX,
                                                  &MotionOutput::m_LeftGoalX,   &MotionOutput::m_RightGoalX,
                                                  &MotionOutput::m_ExtraX};

struct AppliedGroups
{
    bool rootGroup;  // velocities, time step, gravity weight, current, start and stop transforms
    bool humanRoot;  // previous root and extra transforms
    bool leftGoal;
    bool rightGoal;
    bool human;  // pivot factor and foot speed allowances
};

AppliedGroups GroupsFor(bool root, bool human, const HumanPoseMask& mask)
{
    // The human root brings the whole root group with it, even when root is false; a mask without
    // the root bit leaves just the feet and the human values.
    const bool humanRoot = human && mask.Test(kMaskRootBit);
    return AppliedGroups{root || humanRoot, humanRoot, human && HumanPoseMaskHasLeftFootGoal(mask),
                         human && HumanPoseMaskHasRightFootGoal(mask), human};
}

// Calls visit(transform of a, transform of b) for every transform the groups select.
template <class A, class B, class Visit>
inline __attribute__((always_inline)) void ForEachAppliedTransform(const AppliedGroups& groups, A& a, B& b, Visit visit)
{
    if (groups.rootGroup)
    {
        visit(a.m_MotionX, b.m_MotionX);
        visit(a.m_MotionStartX, b.m_MotionStartX);
        visit(a.m_MotionStopX, b.m_MotionStopX);
    }
    if (groups.humanRoot)
    {
        visit(a.m_PreviousRootX, b.m_PreviousRootX);
        visit(a.m_ExtraX, b.m_ExtraX);
    }
    if (groups.leftGoal)
        visit(a.m_LeftGoalX, b.m_LeftGoalX);
    if (groups.rightGoal)
        visit(a.m_RightGoalX, b.m_RightGoalX);
}

// sum += w q, q negated first when it lies in the other hemisphere; the sign is applied as a
// factor, since which hemisphere a blended rotation lands in is not predictable.
inline float4 AddAligned(const float4& sum, const float4& q, float weight)
{
    // Without this, q and -q, which are the same rotation, would cancel: adding (0, 0, 0, -1) at
    // weight 0.5 to (0, 0, 0, 0.5) gives w = 1 instead of 0.
    const float factor = std::signbit(math::Dot4(sum, q)) ? -weight : weight;
    return sum + factor * q;
}

float4 Lerp(const float4& a, const float4& b, float t) { return a + t * (b - a); }
float Lerp(float a, float b, float t) { return a + t * (b - a); }

float4 LaneMaximum(const float4& a, const float4& b)
{
    return float4(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w));
}

// The asin of the rotation's half angle, as the vector units approximate it.
float HalfAngleFromSine(float sine)
{
    // Expects a sine from 0 to 1; above 1 the square root is NaN, so the caller clamps. Zero gives
    // exactly 0, and 0.5 gives about 0.5233 where pi / 6 is 0.5236.
    return 1.57046f + std::sqrt(1.0f - sine) * (-1.57046f + 0.202755f * sine - 0.0472596f * sine * sine);
}
}  // namespace

float4 QuaternionNormalizeOrIdentity(const float4& q)
{
    const float lengthSquared = math::Dot4(q, q);
    // The negated comparison also catches NaN. Components so large that their squares overflow, or
    // so small that they vanish, end as the identity too.
    if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared))
        return math::QuaternionIdentity();
    // The exact reciprocal square root: what the estimate and its refinement approximate, and it
    // keeps an identity rotation exactly the identity.
    return q * (1.0f / std::sqrt(lengthSquared));
}

void ClearMotionOutput(MotionOutput& output)
{
    output.m_DeltaTime = 0.0f;
    output.m_Velocity = float4();
    output.m_AngularVelocity = float4();
    for (MotionTransform member : kClearedTransforms)
        output.*member = xform();
    output.m_GravityWeight = 0.0f;
    output.m_PivotFactor = 0.0f;
}

// Rotations start at zero, not at the identity, because they are summed by weight and an identity
// would pull the blend towards no rotation. Such an output is not usable as a pose until
// NormaliseMotionOutput has run. Scales start at 1 since the blend does not add them.
void ResetMotionAccumulator(MotionOutput& output)
{
    output.m_DeltaTime = 0.0f;
    output.m_Velocity = float4();
    output.m_AngularVelocity = float4();
    for (MotionTransform member : kClearedTransforms)
    {
        xform& x = output.*member;
        x.t = float4();
        x.q = float4();
        x.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    output.m_GravityWeight = 0.0f;
    output.m_PivotFactor = 0.0f;
    output.m_FootSpeedAllowances = float4();
}

void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool root, bool human,
                      const HumanPoseMask& mask)
{
    const AppliedGroups groups = GroupsFor(root, human, mask);
    if (groups.rootGroup)
    {
        destination.m_DeltaTime = source.m_DeltaTime;
        destination.m_Velocity = source.m_Velocity;
        destination.m_AngularVelocity = source.m_AngularVelocity;
        destination.m_GravityWeight = source.m_GravityWeight;
    }
    // Whole transforms are assigned, scale included.
    ForEachAppliedTransform(groups, destination, source, [](xform& to, const xform& from) { to = from; });
    if (groups.human)
    {
        destination.m_PivotFactor = source.m_PivotFactor;
        destination.m_FootSpeedAllowances = source.m_FootSpeedAllowances;
    }
}

void AddWeightedMotionOutput(MotionOutput& accumulator, const MotionOutput& source, bool root, bool human,
                             const HumanPoseMask& mask, float weight)
{
    const AppliedGroups groups = GroupsFor(root, human, mask);
    if (groups.rootGroup)
    {
        // The time step is blended like the velocities so that the mixed step still spans the
        // mixed motion (a mixer's velocities times a zero step would move nothing).
        accumulator.m_DeltaTime += weight * source.m_DeltaTime;
        accumulator.m_Velocity = accumulator.m_Velocity + weight * source.m_Velocity;
        accumulator.m_AngularVelocity = accumulator.m_AngularVelocity + weight * source.m_AngularVelocity;
        accumulator.m_GravityWeight += weight * source.m_GravityWeight;
    }
    // Rotations are left as unnormalised sums, whose length carries the weight gathered so far.
    // The scale keeps its value from the reset.
    ForEachAppliedTransform(groups, accumulator, source, [weight](xform& sum, const xform& x) {
        sum.t = sum.t + weight * x.t;
        sum.q = AddAligned(sum.q, x.q, weight);
    });
    if (groups.human)
    {
        accumulator.m_PivotFactor += weight * source.m_PivotFactor;
        // The largest allowance among the sources wins, whatever its weight.
        accumulator.m_FootSpeedAllowances =
            LaneMaximum(accumulator.m_FootSpeedAllowances, source.m_FootSpeedAllowances);
    }
}

void NormaliseMotionOutput(MotionOutput& accumulator, bool root, bool human, const HumanPoseMask& mask,
                           float totalWeight)
{
    const AppliedGroups groups = GroupsFor(root, human, mask);
    const bool weighted = totalWeight > 0.0f;
    // The gravity weight becomes an average, whereas velocities, translations and the time step
    // stay weighted sums, so a total below 1 yields proportionally less motion.
    if (groups.rootGroup && weighted)
        accumulator.m_GravityWeight /= totalWeight;
    // Weight missing from 1 is filled with the identity rotation. A quarter turn blended at 0.25
    // sums to about (0, 0.177, 0, 0.177); adding 0.75 to w leaves a turn of about 22 degrees.
    // Totals above 1 add nothing, and a total of zero gives the identity.
    const float missing = weighted ? 1.0f - std::min(totalWeight, 1.0f) : 1.0f;
    // The accumulator is passed twice because the visitor needs a single transform; its second
    // argument is ignored.
    ForEachAppliedTransform(groups, accumulator, accumulator, [missing](xform& x, const xform&) {
        x.q.w += missing;
        x.q = QuaternionNormalizeOrIdentity(x.q);
    });
    if (groups.human && weighted)
        accumulator.m_PivotFactor /= totalWeight;
}

void InterpolateMotionOutput(MotionOutput& destination, const MotionOutput& source, bool root, bool human,
                             const HumanPoseMask& mask, float t)
{
    // A full step is an exact copy, free of rounding, and replaces the foot speed allowances
    // instead of taking the larger ones.
    if (t >= 1.0f)
    {
        CopyMotionOutput(destination, source, root, human, mask);
        return;
    }
    const AppliedGroups groups = GroupsFor(root, human, mask);
    if (groups.rootGroup)
    {
        destination.m_DeltaTime = Lerp(destination.m_DeltaTime, source.m_DeltaTime, t);
        destination.m_Velocity = Lerp(destination.m_Velocity, source.m_Velocity, t);
        destination.m_AngularVelocity = Lerp(destination.m_AngularVelocity, source.m_AngularVelocity, t);
        destination.m_GravityWeight = Lerp(destination.m_GravityWeight, source.m_GravityWeight, t);
    }
    ForEachAppliedTransform(groups, destination, source, [t](xform& x, const xform& target) {
        x.t = Lerp(x.t, target.t, t);
        x.s = Lerp(x.s, target.s, t);
        // The target is flipped into the current rotation's hemisphere first, so the interpolation
        // takes the short way round.
        const float4 aligned = math::QuaternionAlignHemisphere(x.q, target.q);
        x.q = QuaternionNormalizeOrIdentity(Lerp(x.q, aligned, t));
    });
    if (groups.human)
    {
        destination.m_PivotFactor = Lerp(destination.m_PivotFactor, source.m_PivotFactor, t);
        // Not scaled by t: for t below 1 the larger allowance applies at once.
        destination.m_FootSpeedAllowances =
            LaneMaximum(destination.m_FootSpeedAllowances, source.m_FootSpeedAllowances);
    }
}

float4 VelocityDisplacement(const MotionVelocity& velocity) { return velocity.m_Velocity * velocity.m_DeltaTime; }

// Angular velocity times the time step is the axis scaled by the angle. Pi radians per second
// about y for 0.5 s is a quarter turn, (0, 0.707, 0, 0.707). No turn, or a non-finite one, gives
// the identity and avoids dividing by zero.
float4 VelocityRotation(const MotionVelocity& velocity)
{
    const float4 rotation = velocity.m_AngularVelocity * velocity.m_DeltaTime;
    const float angle = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z);
    if (!(angle > 0.0f) || !std::isfinite(angle))
        return math::QuaternionIdentity();
    const float scale = std::sin(0.5f * angle) / angle;
    return float4(rotation.x * scale, rotation.y * scale, rotation.z * scale, std::cos(0.5f * angle));
}

xform VelocityStep(const MotionVelocity& velocity)
{
    xform step;
    step.t = VelocityDisplacement(velocity);
    step.q = VelocityRotation(velocity);
    return step;
}

// The inverse of VelocityDisplacement for a non-zero time step; a zero step gives zero velocity,
// and the w lane is dropped.
void SetVelocityFromDisplacement(MotionVelocity& velocity, const float4& displacement)
{
    velocity.m_Velocity = velocity.m_DeltaTime != 0.0f ? float4(displacement.x, displacement.y, displacement.z, 0.0f) *
                                                             (1.0f / velocity.m_DeltaTime)
                                                       : float4();
}

// The inverse of VelocityRotation, up to the approximated arcsine and for turns of at most half a
// circle.
void SetAngularVelocityFromRotation(MotionVelocity& velocity, const float4& rotation)
{
    float4 q = QuaternionNormalizeOrIdentity(rotation);
    // q and -q are one rotation; the short way round has a non-negative w.
    if (q.w < 0.0f)
        q = -q;
    // Rounding can push the length slightly past 1, which HalfAngleFromSine cannot take.
    const float length = std::min(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), 1.0f);
    if (length == 0.0f || velocity.m_DeltaTime == 0.0f)
    {
        velocity.m_AngularVelocity = float4();
        return;
    }
    // Dividing by the length turns the vector part into a unit axis, and twice the half angle over
    // the time step is the rate: a quarter turn in 0.5 s gives about 3.14 radians per second.
    const float factor = 2.0f * HalfAngleFromSine(length) / (length * velocity.m_DeltaTime);
    velocity.m_AngularVelocity = float4(q.x * factor, q.y * factor, q.z * factor, 0.0f);
}

// The time step must be stored in velocity beforehand; a zero one clears both velocities.
void SetVelocityFromStep(MotionVelocity& velocity, const xform& step)
{
    SetVelocityFromDisplacement(velocity, step.t);
    SetAngularVelocityFromRotation(velocity, step.q);
}
}  // namespace animation
}  // namespace kinetra
