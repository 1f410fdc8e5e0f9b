#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"
#include "Runtime/AnimationStateMachines/Math/xform.h"

namespace kinetra
{
namespace animation
{
// The root's motion over one evaluated step; also used on its own (the avatar output's).
struct alignas(16) MotionVelocity
{
    float m_DeltaTime = 0.0f;
    math::float4 m_Velocity;  // (x, y, z, 0) per second
    math::float4 m_AngularVelocity;  // rotation vector per second
};

// What a playable node with root motion or a humanoid pose passes up the graph.
struct alignas(16) MotionOutput : MotionVelocity
{
    math::xform m_PreviousMotionX;  // human clips: the motion transform at the previous time
    math::xform m_MotionX;  // the current transform
    math::xform m_MotionStartX;
    math::xform m_MotionStopX;
    math::xform m_PreviousRootX;  // human clips
    math::xform m_LeftGoalX;  // human clips: the left foot goal at the previous time
    math::xform m_RightGoalX;
    math::xform m_ExtraX;  // blended with the previous root transform
    float m_GravityWeight = 0.0f;
    float m_PivotFactor = 0.0f;  // human outputs
    math::float4 m_FootSpeedAllowances;  // left t, left q, right t, right q; human outputs
};

// The field groups an operation touches follow from the node's flags: root for a node with
// root motion, human for a humanoid node, whose mask bits 0, 53 and 54 select the root group
// (with the human transforms) and the two foot goals.
// Time step, velocities, gravity and pivot to 0 and the transforms from the current one on to
// identity; the previous motion transform and the foot allowances are kept.
void ClearMotionOutput(MotionOutput& output);
// An empty accumulator: velocities, time step, weights and allowances 0, the transforms from
// the current one on with t 0, q (0, 0, 0, 0) and s 1.
void ResetMotionAccumulator(MotionOutput& output);
void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool root, bool human,
                      const HumanPoseMask& mask);
void AddWeightedMotionOutput(MotionOutput& accumulator, const MotionOutput& source, bool root, bool human,
                             const HumanPoseMask& mask, float weight);
// Completes an accumulation whose weights sum to totalWeight.
void NormaliseMotionOutput(MotionOutput& accumulator, bool root, bool human, const HumanPoseMask& mask,
                           float totalWeight);
// destination towards source by t; a copy for t >= 1.
void InterpolateMotionOutput(MotionOutput& destination, const MotionOutput& source, bool root, bool human,
                             const HumanPoseMask& mask, float t);

math::float4 VelocityDisplacement(const MotionVelocity& velocity);
math::float4 VelocityRotation(const MotionVelocity& velocity);
math::xform VelocityStep(const MotionVelocity& velocity);
void SetVelocityFromDisplacement(MotionVelocity& velocity, const math::float4& displacement);
void SetAngularVelocityFromRotation(MotionVelocity& velocity, const math::float4& rotation);
void SetVelocityFromStep(MotionVelocity& velocity, const math::xform& step);

// normalize(q), or the identity where q has no usable length (zero or not finite).
math::float4 QuaternionNormalizeOrIdentity(const math::float4& q);
}  // namespace animation
}  // namespace kinetra
