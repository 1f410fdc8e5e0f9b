/*
 * Converts vectors, quaternions and poses between the engine's types and PhysX's by passing the
 * components across in the same order, without changing axes, scaling or normalising.
 */
#pragma once

#include "Platform/PhysX/PxMath.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"

inline physx::PxVec3 ToPx(const Vector3f& v) { return physx::PxVec3(v.x, v.y, v.z); }
inline physx::PxQuat ToPx(const Quaternionf& q) { return physx::PxQuat(q.x, q.y, q.z, q.w); }
inline physx::PxTransform ToPx(const Vector3f& p, const Quaternionf& q) { return physx::PxTransform(ToPx(p), ToPx(q)); }
inline Vector3f FromPx(const physx::PxVec3& v) { return Vector3f(v.x, v.y, v.z); }
inline Quaternionf FromPx(const physx::PxQuat& q) { return Quaternionf(q.x, q.y, q.z, q.w); }
