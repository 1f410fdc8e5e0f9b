/*
 * Moves a three-node limb towards a goal or a hint and computes the turn for looking at a target.
 * The limb functions measure lengths and directions on the global pose and write their result to
 * the local pose, so the globals of the limb must be current on entry. StretchLimb changes
 * translations only, while SolveTwoBone sets the bend of the middle node first and then aims the
 * top node, because the aim depends on where the bend has put the end. ApplyLimbHint turns the top
 * node about the line from top to end, which leaves the end where it is. After a change the caller
 * recomputes the globals from the top down before it measures again.
 */
#include "Runtime/AnimationStateMachines/Human/LimbSolvers.h"

#include <algorithm>

#include "Runtime/AnimationStateMachines/Human/MuscleSpace.h"
#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"
#include "Runtime/AnimationStateMachines/Math/ShortestArcRotation.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"

namespace kinetra
{
namespace animation
{
using math::float4;

namespace
{
float ClampUnit(float weight) { return std::clamp(weight, 0.0f, 1.0f); }

// The smaller count bounds the indices, so that a node accepted here can be read and written in
// both poses without another check.
bool LimbInPoses(const SkeletonPose& localPose, const SkeletonPose& globalPose, int32_t top, int32_t middle,
                 int32_t end)
{
    const uint32_t count = std::min(localPose.m_Count, globalPose.m_Count);
    return top >= 0 && middle >= 0 && end >= 0 && uint32_t(top) < count && uint32_t(middle) < count &&
           uint32_t(end) < count;
}

float4 GlobalPosition(const SkeletonPose& globalPose, int32_t node) { return globalPose.m_X[uint32_t(node)].t; }

// The angle at the middle joint by the law of cosines: segments 3 and 4 with distance 5 give
// cosine 0, a right angle. The clamp covers distances the limb cannot take: 8 gives -1.625,
// clamped to -1, a straight limb. Both lengths must be above 0.
float LimbInteriorAngle(float upper, float lower, float distance)
{
    const float cosine = (upper * upper + lower * lower - distance * distance) / (2.0f * upper * lower);
    return math::FastAcos(std::clamp(cosine, -1.0f, 1.0f));
}

// The axis must have unit length, or the result is not a unit rotation.
float4 AxisAngleRotation(const float4& unitAxis, float angle)
{
    const math::SineCosine half = math::FastSineCosine(angle * 0.5f);
    return float4(unitAxis.x * half.sine, unitAxis.y * half.sine, unitAxis.z * half.sine, half.cosine);
}

// The nlerp from a to b, both unit rotations. At the ends, where the blend would only normalise
// a unit rotation again, the end itself (b aligned to a's hemisphere), sparing a square root
// and a division on each limb at full weight.
float4 BlendUnitRotations(const float4& a, const float4& b, float weight)
{
    if (weight == 0.0f)
        return a;
    if (weight == 1.0f)
        return math::QuaternionAlignHemisphere(a, b);
    return math::QuaternionNlerp(a, b, weight);
}

// Turns node's global rotation by rotation (applied after it) and recomputes its local rotation.
void TurnGlobal(const Skeleton& skeleton, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t node,
                const float4& rotation)
{
    float4& q = globalPose.m_X[uint32_t(node)].q;
    // The node turns in place: its position stays, and the nodes below it keep their old globals
    // until the chain is recomputed.
    q = math::QuaternionNormalize(math::QuaternionMultiply(rotation, q));
    SkeletonPoseComputeLocalQ(skeleton, globalPose, localPose, node, node);
}

// Prepares the middle node for the bend: the twist stays, the y swing is dropped and the z swing
// shrinks to 0.9 of its value, so muscles (0.2, 0.1, -0.5) become (0.2, 0, -0.45).
void ReduceMiddleBend(const Skeleton& skeleton, SkeletonPose& localPose, int32_t middle)
{
    // Without a joint frame the muscles would read as zero and writing them back would wipe out
    // the rotation.
    if (GetNodeAxes(skeleton, middle) == nullptr)
        return;
    const float4 muscles = LocalRotationToMuscles(skeleton, localPose, middle);
    MusclesToLocalRotation(skeleton, localPose, muscles * float4(1.0f, 0.0f, 0.9f, 0.0f), middle);
}

// Bends the middle node so that the top-to-end distance becomes the goal distance; false for
// a limb with no bend axis.
bool BendMiddle(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goalPosition,
                SkeletonPose& localPose, SkeletonPose& globalPose)
{
    const float4 pa = GlobalPosition(globalPose, top);
    const float4 pb = GlobalPosition(globalPose, middle);
    const float4 pc = GlobalPosition(globalPose, end);
    const float upper = math::Vector3Length(pb - pa);
    const float lower = math::Vector3Length(pc - pb);
    const float4 bendNormal = math::Vector3Cross(pb - pa, pc - pb);
    const float bendLength = math::Vector3Length(bendNormal);
    // The cross product's length is upper * lower * sine of the bend, so this asks for a sine
    // above 1e-6. It also turns away a zero-length segment, which keeps the divisions below
    // finite.
    if (!(bendLength > upper * lower * 1e-6f))
        return false;
    const float current = LimbInteriorAngle(upper, lower, math::Vector3Length(pc - pa));
    const float wanted = LimbInteriorAngle(upper, lower, math::Vector3Length(goalPosition - pa));
    // A positive turn about the normal bends the limb further and so lowers the interior angle.
    // With both segments 1, a right angle and a goal at distance 1, current is 90 degrees, wanted
    // is 60, and the middle bends by 30 more.
    TurnGlobal(skeleton, localPose, globalPose, middle, AxisAngleRotation(bendNormal * (1.0f / bendLength), current - wanted));
    return true;
}
}  // namespace

bool StretchLimb(const Skeleton&, int32_t top, int32_t middle, int32_t end, const float4& goalPosition, float stretch,
                 SkeletonPose& localPose, const SkeletonPose& globalPose)
{
    // Written as a negated comparison so that a NaN stretch returns here too.
    if (!LimbInPoses(localPose, globalPose, top, middle, end) || !(stretch > 0.0f))
        return false;
    const float4 pa = GlobalPosition(globalPose, top);
    const float upper = math::Vector3Length(GlobalPosition(globalPose, middle) - pa);
    const float lower = math::Vector3Length(GlobalPosition(globalPose, end) - GlobalPosition(globalPose, middle));
    if (!(upper > 0.0f) || !(lower > 0.0f))
        return false;
    const float length = upper + lower;
    const float ratio = math::Vector3Length(goalPosition - pa) / length;
    if (!(ratio > 1.0f - stretch))
        return false;
    // k runs from 0 at a ratio of 1 - stretch to 1 at 1 + stretch, and its square lets the
    // lengthening set in smoothly. With stretch 0.1, a ratio of 1.0 gives k 0.5 and factor 1.025;
    // from a ratio of 1.1 on, the factor stays at 1.1.
    const float k = std::clamp((ratio - (1.0f - stretch)) / (2.0f * stretch), 0.0f, 1.0f);
    const float factor = 1.0f + stretch * k * k;
    localPose.m_X[uint32_t(middle)].t = math::Vector3(localPose.m_X[uint32_t(middle)].t * factor);
    localPose.m_X[uint32_t(end)].t = math::Vector3(localPose.m_X[uint32_t(end)].t * factor);
    return true;
}

// Only the position of the goal is read; the rotation of the end node towards the goal is not
// handled here.
void SolveTwoBone(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const math::xform& goal,
                  SkeletonPose& localPose, SkeletonPose& globalPose, float weight)
{
    const float w = ClampUnit(weight);
    if (!(w > 0.0f) || !LimbInPoses(localPose, globalPose, top, middle, end))
        return;
    // Both starting rotations are kept, because the solve overwrites them and the weight blends
    // against them at the end.
    const float4 topRest = localPose.m_X[uint32_t(top)].q;
    const float4 middleRest = localPose.m_X[uint32_t(middle)].q;
    const math::xform middleGlobal = globalPose.m_X[uint32_t(middle)];
    const math::xform endGlobal = globalPose.m_X[uint32_t(end)];

    ReduceMiddleBend(skeleton, localPose, middle);
    // BendMiddle measures on the globals, so they have to follow the reduced bend first.
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, end, middle);
    if (!BendMiddle(skeleton, top, middle, end, goal.t, localPose, globalPose))
    {
        // The reduced bend is already written at this point, so the saved values are put back to
        // leave the limb as it was.
        localPose.m_X[uint32_t(middle)].q = middleRest;
        globalPose.m_X[uint32_t(middle)] = middleGlobal;
        globalPose.m_X[uint32_t(end)] = endGlobal;
        return;
    }
    float4& solved = localPose.m_X[uint32_t(middle)].q;
    solved = BlendUnitRotations(middleRest, solved, w);
    // At full weight the middle keeps the global rotation it was just turned to (its local one
    // was derived from it), so only the end below it follows.
    const bool middleCurrent = w == 1.0f && SkeletonIsParentOf(skeleton, middle, end);
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, end, middleCurrent ? end : middle);

    const float4 pa = GlobalPosition(globalPose, top);
    // The aim uses the end position after the weighted bend. At full weight the end is already at
    // the goal's distance, as far as the limb reaches, so turning its direction onto the goal's
    // places it there.
    TurnGlobal(skeleton, localPose, globalPose, top,
               math::ShortestArcRotation(GlobalPosition(globalPose, end) - pa, goal.t - pa));
    float4& aimed = localPose.m_X[uint32_t(top)].q;
    // The rest rotation gets the share (1 - w)^4: at weight 0.5 that is 0.0625, so the top is
    // already close to its full aim. Only the local rotation is blended; the global one keeps the
    // full aim until it is recomputed.
    aimed = BlendUnitRotations(aimed, topRest, math::FastFourthPower(1.0f - w));
}

void ApplyLimbHint(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& hint,
                   SkeletonPose& localPose, SkeletonPose& globalPose, float weight, float thresholdFactor)
{
    const float w = ClampUnit(weight);
    if (!(w > 0.0f) || !LimbInPoses(localPose, globalPose, top, middle, end))
        return;
    const float4 pa = GlobalPosition(globalPose, top);
    const float4 pb = GlobalPosition(globalPose, middle);
    const float4 pc = GlobalPosition(globalPose, end);
    const float4 axis = pc - pa;
    const float distance = math::Vector3Length(axis);
    if (!(distance > 0.0f))
        return;
    const float4 n = axis * (1.0f / distance);
    // Only the parts perpendicular to the limb axis count. If either is zero, the middle or the
    // hint lies on the axis and gives no direction to turn to.
    const float4 bend = math::Vector3RejectFrom(pb - pa, n);
    const float4 towardsHint = math::Vector3RejectFrom(hint - pa, n);
    const float bendLength = math::Vector3Length(bend);
    if (!(bendLength > 0.0f) || !(math::Vector3Length(towardsHint) > 0.0f))
        return;
    const float limit = (math::Vector3Length(pb - pa) + math::Vector3Length(pc - pb)) * thresholdFactor;
    if (!(bendLength > limit))
        return;
    // Fades the hint in between one and two times the limit, so that it does not snap on as a limb
    // begins to bend. With limit 0.1, a bend of 0.15 gives 0.5 before the weight. A limit of 0
    // takes the first branch and is never divided by.
    const float k = (bendLength > 2.0f * limit ? 1.0f : 1.0f - (2.0f * limit - bendLength) / limit) * w;
    // Both directions are perpendicular to n, so the turn between them is about the limb axis.
    const float4 turn = math::QuaternionScaleAngle(math::ShortestArcRotation(bend, towardsHint, n), k);
    TurnGlobal(skeleton, localPose, globalPose, top, turn);
}

float4 LookAtRotation(const float4& origin, const float4& eyePosition, const float4& eyeRotation,
                      const float4& lookAxis, const float4& target, const float4& weight)
{
    const float distance = math::Vector3Length(target - eyePosition);
    // The point looked at now, at the target's distance from the eye. It lies against lookAxis,
    // hence the minus: an unrotated eye at (0, 1, 0) with lookAxis (0, 0, -1) and distance 2 looks
    // at (0, 1, 2). It is taken relative to origin because the turn pivots there and not at the
    // eye.
    const float4 current = eyePosition - math::QuaternionRotate(eyeRotation, lookAxis * distance) - origin;
    const float4 wanted = target - origin;
    return math::QuaternionScaleAngle(math::ShortestArcRotation(current, wanted), weight.x);
}
}  // namespace animation
}  // namespace kinetra
