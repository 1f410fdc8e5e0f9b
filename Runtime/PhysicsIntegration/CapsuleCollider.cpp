/*
 * Turns a stored radius, height, axis and centre into a physics capsule and keeps the two in step.
 * The fields stay unscaled; GetGlobalExtents combines them with the current world scale whenever
 * geometry is built or changed. Creation passes the geometry to the base class, which picks the
 * actor. Pose changes run through TransformChanged into FollowTransform, which calls back into the
 * scale and pose methods here. Without a shape the setters only store their values for a later
 * Create.
 */
#include "Runtime/PhysicsIntegration/CapsuleCollider.h"
#include "Runtime/PhysicsIntegration/ColliderShapeFollowing.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/MeshesRenderers/RendererLocalBounds.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace physx;
using namespace ColliderShapeFollowing;

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap pass is concerned with object references; the capsule's own fields are plain values,
    // so the base class has already handled everything it needs.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Height, "m_Height", 0x800);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(CapsuleCollider)

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CapsuleCollider::ResetWithDefaults()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // Extents are half sizes, so the wider horizontal one serves directly as radius while the
        // height is doubled. Extents of (0.5, 1, 0.3) give radius 0.5 and height 2.
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.z));
        SetHeight(2.0f * bounds.m_Extent.y);
        SetCenter(bounds.m_Center);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
    }
    if (m_Direction != 1)
        m_Direction = 1;
    TransformChanged(kForcedUpdateBit);
}

// The radius follows the larger scale of the two cross axes, and both caps are taken off the
// scaled height. With radius 0.5, height 2, direction 1 and scale (2, 3, 1), r is 1 and the length
// is 6 - 2 = 4. Absolute values let mirrored scales work, and a capsule no taller than its two
// caps gets the minimum length instead of zero or less.
Vector2f CapsuleCollider::GetGlobalExtents() const
{
    const int d = GetSafeDirection();
    const Vector3f scale = GetTransformComponent().GetWorldScale();
    const float r = m_Radius * std::max(std::fabs(AxisOf(scale, (d + 1) % 3)), std::fabs(AxisOf(scale, (d + 2) % 3)));
    const float length = std::max(std::fabs(m_Height * AxisOf(scale, d)), kMinimumSize) - 2.0f * r;
    return Vector2f(std::max(r, kMinimumSize), std::max(length, kMinimumSize));
}

// The quarter turns carry +x onto -y or -z; a capsule is symmetric end to end, so the sign makes
// no difference.
Quaternionf CapsuleCollider::GetAxisRotation() const
{
    switch (GetSafeDirection())
    {
        case 0: return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        case 2: return Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f);
        default: return Quaternionf(0.0f, 0.0f, -0.70710677f, 0.70710677f);
    }
}

void CapsuleCollider::CalculateTransform(Matrix4x4f& out)
{
    GetShapeMatrix(GetTransformComponent(), out);
}

void CapsuleCollider::Create(Rigidbody* ignore)
{
    // CreateWithGeometry overwrites m_Shape without releasing the old shape, so that has to go
    // first.
    if (m_Shape != nullptr)
        Cleanup();
    const Vector2f extents = GetGlobalExtents();
    CreateWithGeometry(PxCapsuleGeometry(extents.x, extents.y * 0.5f), ignore);
}

void CapsuleCollider::ScaleChanged()
{
    PxCapsuleGeometry capsule;
    if (m_Shape == nullptr || !m_Shape->getCapsuleGeometry(capsule))
        return;
    const Vector2f extents = GetGlobalExtents();
    capsule.radius = extents.x;
    capsule.halfHeight = extents.y * 0.5f;
    // Mass is left to the caller: FollowTransform and SetDirection both update it afterwards.
    m_Shape->setGeometry(capsule);
}

void CapsuleCollider::AfterLoad(int mode)
{
    // Loading writes the fields directly, so an existing shape is brought up to date through the
    // setters. A shape first made by the base call below reads the loaded values anyway.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(kForcedUpdateBit);
    }
    Collider::AfterLoad(mode);
}

// Only the radius: the half height stays until the next height or scale change.
void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    PxCapsuleGeometry capsule;
    if (m_Shape == nullptr || !m_Shape->getCapsuleGeometry(capsule))
        return;
    capsule.radius = GetGlobalExtents().x;
    m_Shape->setGeometry(capsule);
    MassDistributionChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    PxCapsuleGeometry capsule;
    if (m_Shape == nullptr || !m_Shape->getCapsuleGeometry(capsule))
        return;
    capsule.halfHeight = GetGlobalExtents().y * 0.5f;
    m_Shape->setGeometry(capsule);
    MassDistributionChanged();
}

void CapsuleCollider::SetDirection(int32_t direction)
{
    if (direction == m_Direction)
        return;
    m_Direction = direction;
    if (m_Shape != nullptr)
    {
        // The axis affects radius, length and rotation, so geometry and pose both change. The
        // forced bit makes FollowTransform update the body's mass as well.
        ScaleChanged();
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
    }
}

void CapsuleCollider::SetCenter(const Vector3f& centre)
{
    if (Differs(centre, m_Center))
        m_Center = centre;
    // Runs even for an unchanged centre, because AfterLoad passes m_Center itself and still needs
    // the pose pushed.
    if (m_Shape != nullptr)
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
}

// Treats the capsule as a sphere swept along its middle segment: each world axis gets the
// segment's reach plus the radius. An unrotated upright capsule with radius 1 and cylinder length
// 4 has extents (1, 3, 1).
AABB CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const Vector2f extents = GetGlobalExtents();
    Vector3f v(0.0f, 0.0f, 0.0f);
    const int d = GetSafeDirection();
    (d == 0 ? v.x : (d == 1 ? v.y : v.z)) = extents.y * 0.5f;
    const Transform& transform = GetTransformComponent();
    const Vector3f w = transform.TransformDirection(v);
    return AABB(transform.TransformPoint(m_Center),
                Vector3f(std::fabs(w.x) + extents.x, std::fabs(w.y) + extents.x, std::fabs(w.z) + extents.x));
}

void CapsuleCollider::GetShapeMatrix(Transform& transform, Matrix4x4f& out)
{
    out.SetTR(transform.TransformPoint(m_Center), transform.GetRotation() * GetAxisRotation());
}

void CapsuleCollider::UpdateStaticPose()
{
    Matrix4x4f matrix;
    GetShapeMatrix(GetTransformComponent(), matrix);
    MoveStaticActor(m_Shape, matrix);
}

void CapsuleCollider::TransformChanged(int mask)
{
    // The base goes first because a parent change can replace the shape, and FollowTransform must
    // fetch the new one.
    Collider::TransformChanged(mask);
    FollowTransform(*this, mask);
}
