#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Math/Skeleton.h"

namespace kinetra
{
namespace animation
{
// The conversion between a node's three muscle values (x twist, y and z swings) and its local
// rotation through the node's joint frame: q = pre * r * conjugate(post), r built from the
// angles by the axes type (3: Euler angles in radians; 1 and 2: coupled swing tangents; other:
// plain half-angle tangents).

// The node's joint frame, or null when it has none (or the node is outside the skeleton).
const Axes* GetNodeAxes(const Skeleton& skeleton, int32_t node);

// Writes the node's local rotation. Values beyond [-1, 1] give angles beyond the limits.
void MusclesToLocalRotation(const Skeleton& skeleton, SkeletonPose& localPose, const math::float4& muscles,
                            int32_t node);
// The three muscle values (w 0) of the node's local rotation; zero without a joint frame. A
// limit of 0 maps every angle on its side to the value 0.
math::float4 LocalRotationToMuscles(const Skeleton& skeleton, const SkeletonPose& localPose, int32_t node);
// The joint-frame rotation r of angles on an axes record.
math::float4 AxesAnglesToRotation(const Axes& axes, const math::float4& muscles);
math::float4 AxesRotationToMuscles(const Axes& axes, const math::float4& jointRotation);

// q keeps its twist about the node's bone axis and takes p's bone direction; written to q and
// returned. A node without a joint frame returns fallback and leaves q as it is.
math::float4 ReplaceTwist(const Skeleton& skeleton, const math::float4& p, math::float4& q, int32_t node,
                          const math::float4& fallback);
}  // namespace animation
}  // namespace kinetra
