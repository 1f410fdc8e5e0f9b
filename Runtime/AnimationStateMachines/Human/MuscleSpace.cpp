/*
 * Converts between three muscle values and a node's local rotation by way of the node's joint
 * frame. For the tangent types, a muscle value is scaled by the limit on its side to an angle, the
 * angle becomes a half-angle tangent, and the three tangents are put together as one rotation; the
 * way back takes these steps in reverse. The limits, signs, type and the rotations before and
 * after the joint come from the Axes record that GetNodeAxes finds, and a node without one gets a
 * plain fallback in each function. The functions keep no state and write only to the rotation they
 * are given.
 */
#include "Runtime/AnimationStateMachines/Human/MuscleSpace.h"

#include <cmath>

#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"
#include "Runtime/AnimationStateMachines/Math/ShortestArcRotation.h"

namespace kinetra
{
namespace animation
{
using math::float4;

namespace
{
// Compared with the squared sine of the y angle. Beyond it the angle is within about 0.002 radians
// of a quarter turn.
constexpr float kGimbalSineSquared = 0.99999595f;

float Lane(const float4& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

float4 AxisRotation(int axis, float angle)
{
    const math::SineCosine half = math::FastSineCosine(angle * 0.5f);
    float4 q(0.0f, 0.0f, 0.0f, half.cosine);
    (axis == 0 ? q.x : (axis == 1 ? q.y : q.z)) = half.sine;
    return q;
}

// The x rotation is applied first, then y, then z. EulerAnglesOfRotation takes the angles apart in
// this same order, so the two must change together.
float4 EulerRotation(const float4& angles)
{
    return math::QuaternionMultiply(math::QuaternionMultiply(AxisRotation(2, angles.z), AxisRotation(1, angles.y)),
                                    AxisRotation(0, angles.x));
}

float MuscleToAngle(const Axes& axes, float muscle, int axis)
{
    // The sign of the muscle picks the side, and each side has its own range. With limits -0.7 and
    // 1.2 and sign 1, muscle -0.5 gives -0.35 and muscle 0.5 gives 0.6.
    const float limit = muscle < 0.0f ? -Lane(axes.m_LimitMin, axis) : Lane(axes.m_LimitMax, axis);
    return muscle * limit * Lane(axes.m_Sgn, axis);
}

float AngleToMuscle(const Axes& axes, float angle, int axis)
{
    const float limit = angle < 0.0f ? -Lane(axes.m_LimitMin, axis) : Lane(axes.m_LimitMax, axis);
    return limit != 0.0f ? angle / limit : 0.0f;
}

// Type 1 is the product swing * twist and type 2 is twist * swing, with swing (0, ty, tz, 1) and
// twist (tx, 0, 0, 1); the terms with tx are their cross product. Since w is 1 before normalising,
// the length is never zero.
float4 TangentsToRotation(int32_t type, float tx, float ty, float tz)
{
    if (type == 1)
        return math::QuaternionNormalize(float4(tx, ty + tx * tz, tz - tx * ty, 1.0f));
    if (type == 2)
        return math::QuaternionNormalize(float4(tx, ty - tx * tz, tz + tx * ty, 1.0f));
    return math::QuaternionNormalize(float4(tx, ty, tz, 1.0f));
}

float4 EulerAnglesOfRotation(const float4& r)
{
    // The sine of the y angle, which holds only for a unit rotation. Near the pole both arguments
    // of the arctangents below shrink towards zero and the outer angles would be noise, hence the
    // separate case.
    const float sineY = 2.0f * (r.w * r.y - r.x * r.z);
    if (sineY * sineY < kGimbalSineSquared)
    {
        const float x = math::FastAtan2(2.0f * (r.y * r.z + r.w * r.x), 1.0f - 2.0f * (r.x * r.x + r.y * r.y));
        const float z = math::FastAtan2(2.0f * (r.x * r.y + r.w * r.z), 1.0f - 2.0f * (r.y * r.y + r.z * r.z));
        return float4(x, math::FastAsin(sineY), z, 0.0f);
    }
    // At the pole only the difference of the outer angles is defined: all of it goes to z.
    const float z = math::FastAtan2(-2.0f * (r.x * r.y - r.w * r.z), 1.0f - 2.0f * (r.x * r.x + r.z * r.z));
    return float4(0.0f, std::copysign(1.5707964f, sineY), z, 0.0f);
}

float4 CoupledTangentsOfRotation(int32_t type, const float4& r)
{
    // A half turn has w 0 and no finite tangent, so a tiny w stands in and gives a very large one.
    // Dividing by w also makes a rotation and its negative give the same result.
    const float w = r.w == 0.0f ? 1e-6f : r.w;
    const float ux = r.x / w, uy = r.y / w, uz = r.z / w;
    // Solves the two coupled equations of TangentsToRotation for the swings. For type 1, tangents
    // (1, 0.5, 0.25) were stored as (1, 0.75, -0.25); here the denominator is 2, and (0.75 + 0.25)
    // / 2 and (-0.25 + 0.75) / 2 give 0.5 and 0.25 again. The denominator is at least 1.
    const float denominator = 1.0f + ux * ux;
    if (type == 1)
        return float4(ux, (uy - ux * uz) / denominator, (uz + ux * uy) / denominator, 0.0f);
    if (type == 2)
        return float4(ux, (uy + ux * uz) / denominator, (uz - ux * uy) / denominator, 0.0f);
    return float4(ux, uy, uz, 0.0f);
}
}  // namespace

// The result points into the skeleton's own array, so it is valid only as long as that array is.
const Axes* GetNodeAxes(const Skeleton& skeleton, int32_t node)
{
    if (node < 0 || uint32_t(node) >= skeleton.m_Count || skeleton.m_Node.IsNull())
        return nullptr;
    const int32_t axesIndex = skeleton.m_Node[uint32_t(node)].m_AxesId;
    if (axesIndex < 0 || skeleton.m_AxesArray.IsNull())
        return nullptr;
    // A producer may leave the count unfilled; when it is filled, it bounds the index.
    if (skeleton.m_AxesCount != 0 && uint32_t(axesIndex) >= skeleton.m_AxesCount)
        return nullptr;
    return &skeleton.m_AxesArray[uint32_t(axesIndex)];
}

float4 AxesAnglesToRotation(const Axes& axes, const float4& muscles)
{
    // Type 3 takes the values as angles directly, without limits or signs.
    if (axes.m_Type == 3)
        return EulerRotation(muscles);
    return TangentsToRotation(axes.m_Type, math::WrappedHalfAngleTangent(MuscleToAngle(axes, muscles.x, 0)),
                              math::WrappedHalfAngleTangent(MuscleToAngle(axes, muscles.y, 1)),
                              math::WrappedHalfAngleTangent(MuscleToAngle(axes, muscles.z, 2)));
}

float4 AxesRotationToMuscles(const Axes& axes, const float4& r)
{
    if (axes.m_Type == 3)
    {
        const float4 angles = EulerAnglesOfRotation(r);
        return float4(AngleToMuscle(axes, angles.x, 0), AngleToMuscle(axes, angles.y, 1),
                      AngleToMuscle(axes, angles.z, 2), 0.0f);
    }
    const float4 t = CoupledTangentsOfRotation(axes.m_Type, r);
    float4 muscles;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The arctangent of a half angle, doubled, covers a full turn. The sign is applied before
        // AngleToMuscle, because that picks the limit by the sign of the angle on the muscle's
        // side.
        const float angle = 2.0f * std::atan(Lane(t, axis)) * Lane(axes.m_Sgn, axis);
        (axis == 0 ? muscles.x : (axis == 1 ? muscles.y : muscles.z)) = AngleToMuscle(axes, angle, axis);
    }
    return muscles;
}

void MusclesToLocalRotation(const Skeleton& skeleton, SkeletonPose& localPose, const float4& muscles, int32_t node)
{
    if (node < 0 || uint32_t(node) >= localPose.m_Count)
        return;
    float4& q = localPose.m_X[uint32_t(node)].q;
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        // Without a joint frame the values serve as half-angle tangents about the node's own axes,
        // so zero gives the identity.
        q = math::QuaternionNormalize(float4(muscles.x, muscles.y, muscles.z, 1.0f));
        return;
    }
    const float4 r = AxesAnglesToRotation(*axes, muscles);
    // The conjugate is the inverse only for a unit rotation, so m_PreQ and m_PostQ must be
    // normalised.
    q = math::QuaternionNormalize(
        math::QuaternionMultiply(math::QuaternionMultiply(axes->m_PreQ, r), math::QuaternionConjugate(axes->m_PostQ)));
}

float4 LocalRotationToMuscles(const Skeleton& skeleton, const SkeletonPose& localPose, int32_t node)
{
    const Axes* axes = GetNodeAxes(skeleton, node);
    // GetNodeAxes has already turned away a negative node, so only the upper bound of the pose is
    // left to test.
    if (axes == nullptr || uint32_t(node) >= localPose.m_Count)
        return float4();
    // Solves q = pre * r * conjugate(post) for r.
    const float4 r = math::QuaternionMultiply(
        math::QuaternionMultiply(math::QuaternionConjugate(axes->m_PreQ), localPose.m_X[uint32_t(node)].q),
        axes->m_PostQ);
    return AxesRotationToMuscles(*axes, r);
}

float4 ReplaceTwist(const Skeleton& skeleton, const float4& p, float4& q, int32_t node, const float4& fallback)
{
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (axes == nullptr)
        return fallback;
    // The joint's x axis, about which the twist turns, expressed in the node's local space.
    const float4 boneAxis = math::QuaternionRotate(axes->m_PostQ, float4(1.0f, 0.0f, 0.0f, 0.0f));
    // The shortest arc from q's bone direction to p's adds no twist of its own, so applying it
    // after q changes where the bone points and keeps q's twist.
    const float4 arc = math::ShortestArcRotation(math::QuaternionRotate(q, boneAxis), math::QuaternionRotate(p, boneAxis));
    q = math::QuaternionNormalize(math::QuaternionMultiply(arc, q));
    return q;
}
}  // namespace animation
}  // namespace kinetra
