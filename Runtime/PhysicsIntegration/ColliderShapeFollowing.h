#pragma once

// What the primitive colliders share: their transform handling (scale, static pose or local
// pose on the body, and the body's mass) and the helpers it rests on.

#include <cmath>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/Transform.h"

namespace ColliderShapeFollowing
{
inline constexpr int kForcedUpdateBit = int(1u << 31);

inline bool Differs(const Vector3f& a, const Vector3f& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

inline Vector3f AbsoluteScale(const Transform& transform)
{
    const Vector3f scale = transform.GetWorldScale();
    return Vector3f(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
}

inline float AxisOf(const Vector3f& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

inline Quaternionf RotationOf(const Matrix4x4f& matrix)
{
    Quaternionf rotation;
    MatrixToQuaternion(matrix, rotation);
    return rotation;
}

inline void MoveStaticActor(physx::PxShape* shape, const Matrix4x4f& matrix)
{
    if (shape != nullptr)
        shape->getActor()->setGlobalPose(ToPx(matrix.GetPosition(), RotationOf(matrix)), true);
}

// The shared part of the subclasses' transform handling: scale, static pose or local pose on
// the body, and the body's mass.
template <class ColliderType>
void FollowTransform(ColliderType& collider, int mask)
{
    physx::PxShape* shape = collider.GetShape();
    if (shape == nullptr)
        return;
    if (mask & kTransformScaleChanged)
        collider.ScaleChanged();
    Rigidbody* body = collider.GetRigidbody();
    if (body == nullptr)
    {
        collider.UpdateStaticPose();
        return;
    }
    Matrix4x4f relative;
    if (collider.CalculateRelativeMatrix(body->GetTransformComponent(), relative))
        collider.SetShapeLocalPose(*shape, *shape->getActor(), relative);
    if ((mask & kTransformScaleChanged) || (mask & kForcedUpdateBit) || body->GetGameObject() != collider.GetGameObject())
        collider.MassDistributionChanged();
}

// Centre at the game object's transform of the centre, rotation of the transform.
inline void CentreMatrix(Transform& transform, const Vector3f& centre, Matrix4x4f& out)
{
    out.SetTR(transform.TransformPoint(centre), transform.GetRotation());
}
}  // namespace ColliderShapeFollowing
