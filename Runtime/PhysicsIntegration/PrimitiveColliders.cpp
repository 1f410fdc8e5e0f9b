/*
 * Implements the box, sphere and capsule colliders on top of the shared Collider base. Each turns
 * its serialized size, centre and the transform's world scale into a PhysX geometry, and a setter
 * stores the value first and then pushes it to the live shape, if there is one. Scale goes into
 * the geometry, while position and rotation go into a pose: that of the static actor when the
 * collider has no rigidbody, otherwise the shape's local pose on the body. Changes that affect the
 * body's mass are reported after the shape is updated.
 */
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"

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

namespace
{
// The top bit of the change mask, which the setters and AfterLoad add to have the mass recomputed
// even if nothing else in the mask calls for it. The shift is done unsigned because the result
// doesn't fit a positive int.
constexpr int kForcedUpdateBit = int(1u << 31);

bool Differs(const Vector3f& a, const Vector3f& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// Mirroring gives negative scale components, but a geometry size has to be positive.
Vector3f AbsoluteScale(const Transform& transform)
{
    const Vector3f scale = transform.GetWorldScale();
    return Vector3f(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
}

// Any axis other than 0 or 1 reads z.
float AxisOf(const Vector3f& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Quaternionf RotationOf(const Matrix4x4f& matrix)
{
    Quaternionf rotation;
    MatrixToQuaternion(matrix, rotation);
    return rotation;
}

void MoveStaticActor(PxShape* shape, const Matrix4x4f& matrix)
{
    // Without a rigidbody the actor belongs to this collider, so the whole actor is moved and the
    // shape's local pose is left alone.
    if (shape != nullptr)
        shape->getActor()->setGlobalPose(ToPx(matrix.GetPosition(), RotationOf(matrix)), true);
}

// The shared part of the subclasses' transform handling: scale, static pose or local pose on
// the body, and the body's mass.
template <class ColliderType>
void FollowTransform(ColliderType& collider, int mask)
{
    PxShape* shape = collider.GetShape();
    if (shape == nullptr)
        return;
    // The geometry is rescaled before the pose and the mass are dealt with, so the mass step sees
    // the new size.
    if (mask & kTransformScaleChanged)
        collider.ScaleChanged();
    Rigidbody* body = collider.GetRigidbody();
    if (body == nullptr)
    {
        // A static collider has no mass to update, so the work ends with the pose.
        collider.UpdateStaticPose();
        return;
    }
    Matrix4x4f relative;
    // The pose is kept relative to the body's transform, which may belong to a parent object.
    if (collider.CalculateRelativeMatrix(body->GetTransformComponent(), relative))
        collider.SetShapeLocalPose(*shape, *shape->getActor(), relative);
    // A collider on the body's own object moves along with it, so a plain move leaves the mass
    // distribution as it is. On another object the same move can shift the collider relative to
    // the body, so the mass is recomputed there each time.
    if ((mask & kTransformScaleChanged) || (mask & kForcedUpdateBit) || body->GetGameObject() != collider.GetGameObject())
        collider.MassDistributionChanged();
}

// Centre at the game object's transform of the centre, rotation of the transform.
void CentreMatrix(Transform& transform, const Vector3f& centre, Matrix4x4f& out)
{
    // The matrix carries no scale. The transform's scale affects only where the centre lands; the
    // size is scaled in the geometry.
    out.SetTR(transform.TransformPoint(centre), transform.GetRotation());
}
}  // namespace

// Box -------------------------------------------------------------------------------------

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // The fields below hold no object references, so a remap pass has nothing to do with them.
    if (transfer.IsRemapPPtrTransfer())
        return;
    // Version 1 stored half sizes: extents of (0.5, 1, 2) load as a size of (1, 2, 4). The local
    // starts from the current size, so a read that leaves it untouched keeps m_Size.
    if (transfer.IsReading() && transfer.IsOldVersion(1))
    {
        Vector3f extents = m_Size * 0.5f;
        transfer.Transfer(extents, "m_Extents");
        m_Size = extents * 2.0f;
    }
    else
    {
        transfer.Transfer(m_Size, "m_Size", 0x800);
    }
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(BoxCollider)

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

// Fits the box to the renderer's local bounds, whose extents are half sizes and so are doubled.
// With no game object or no bounds it becomes a unit cube.
void BoxCollider::ResetWithDefaults()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        SetSize(bounds.m_Extent * 2.0f);
        SetCenter(bounds.m_Center);
        return;
    }
    SetSize(Vector3f(1.0f, 1.0f, 1.0f));
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

// Half sizes in world scale, as PhysX takes them. A size of 2 under a scale of -3 gives 3, and a
// flat or zero-sized box is raised to the minimum, so no half size is zero or negative.
Vector3f BoxCollider::GetGlobalExtents() const
{
    const Vector3f scale = GetTransformComponent().GetWorldScale();
    auto half = [](float size, float s) { return std::max(std::fabs(size * s * 0.5f), kMinimumHalfExtent); };
    return Vector3f(half(m_Size.x, scale.x), half(m_Size.y, scale.y), half(m_Size.z, scale.z));
}

void BoxCollider::Create(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    CreateWithGeometry(PxBoxGeometry(ToPx(GetGlobalExtents())), ignore);
}

void BoxCollider::ScaleChanged()
{
    PxBoxGeometry box;
    // Also leaves when the shape is not a box, in which case there is no box geometry to change.
    if (m_Shape == nullptr || !m_Shape->getBoxGeometry(box))
        return;
    box.halfExtents = ToPx(GetGlobalExtents());
    m_Shape->setGeometry(box);
}

void BoxCollider::AfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        // A shape that already exists is brought in line with the loaded fields in place, before
        // the base class does its part.
        ScaleChanged();
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
    }
    Collider::AfterLoad(mode);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (Differs(size, m_Size))
        m_Size = size;
    if (m_Shape == nullptr)
        return;
    // Reached for an unchanged size too. The geometry has to be set before the mass is recomputed
    // from it.
    ScaleChanged();
    MassDistributionChanged();
}

void BoxCollider::SetCenter(const Vector3f& centre)
{
    if (Differs(centre, m_Center))
        m_Center = centre;
    // No scale bit is passed, as a new centre leaves the geometry alone. The forced bit is needed
    // because moving the centre shifts the mass even when the collider sits on the body's own
    // object.
    if (m_Shape != nullptr)
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
}

void BoxCollider::GetShapeMatrix(Transform& transform, Matrix4x4f& out)
{
    CentreMatrix(transform, m_Center, out);
}

void BoxCollider::UpdateStaticPose()
{
    Matrix4x4f matrix;
    GetShapeMatrix(GetTransformComponent(), matrix);
    MoveStaticActor(m_Shape, matrix);
}

void BoxCollider::TransformChanged(int mask)
{
    // The base class handles the change first, then the shape follows.
    Collider::TransformChanged(mask);
    FollowTransform(*this, mask);
}

// Sphere ----------------------------------------------------------------------------------

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(SphereCollider)

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void SphereCollider::ResetWithDefaults()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // The largest half size becomes the radius: extents of (1, 2, 0.5) give 2. The sphere
        // spans the longest axis but need not enclose the corners of the bounds.
        SetRadius(std::max({bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}));
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

// A sphere can't be stretched, so the largest absolute scale applies to all axes: radius 0.5 under
// a scale of (1, -3, 2) gives 1.5. A negative radius is made positive, and zero is raised to the
// minimum.
float SphereCollider::GetScaledRadius() const
{
    const Vector3f scale = AbsoluteScale(GetTransformComponent());
    const float r = m_Radius * std::max({scale.x, scale.y, scale.z});
    return std::max(std::fabs(r), kMinimumRadius);
}

Vector3f SphereCollider::GetGlobalCenter() const
{
    return GetTransformComponent().TransformPoint(m_Center);
}

void SphereCollider::Create(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    CreateWithGeometry(PxSphereGeometry(GetScaledRadius()), ignore);
}

void SphereCollider::ScaleChanged()
{
    PxSphereGeometry sphere;
    if (m_Shape == nullptr || !m_Shape->getSphereGeometry(sphere))
        return;
    sphere.radius = GetScaledRadius();
    m_Shape->setGeometry(sphere);
}

void SphereCollider::AfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        // Passing the fields to their own setters works because these push to the shape even when
        // the value is the same.
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Collider::AfterLoad(mode);
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    ScaleChanged();
    MassDistributionChanged();
}

void SphereCollider::SetCenter(const Vector3f& centre)
{
    if (Differs(centre, m_Center))
        m_Center = centre;
    if (m_Shape != nullptr)
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
}

// Worked out from the fields and the transform, not asked of PhysX. Without a shape the base class
// answers.
AABB SphereCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const float radius = GetScaledRadius();
    return AABB(GetGlobalCenter(), Vector3f(radius, radius, radius));
}

void SphereCollider::GetShapeMatrix(Transform& transform, Matrix4x4f& out)
{
    CentreMatrix(transform, m_Center, out);
}

void SphereCollider::UpdateStaticPose()
{
    Matrix4x4f matrix;
    GetShapeMatrix(GetTransformComponent(), matrix);
    MoveStaticActor(m_Shape, matrix);
}

void SphereCollider::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    FollowTransform(*this, mask);
}

// Capsule ---------------------------------------------------------------------------------

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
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
        // The capsule is fitted upright: extents of (1, 3, 0.5) give radius 1 and a height of 6,
        // which is the full height, caps included.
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
    // The direction is part of the shape's rotation, so the pose is applied again after it is set.
    TransformChanged(kForcedUpdateBit);
}

// Returns the world radius in x and the length of the straight middle part, without caps, in y.
// The radius takes the larger scale of the two cross axes, the height that of its own axis.
// Upright, with radius 0.5, height 4 and scale (2, 1, 3), the radius is 0.5 * 3 = 1.5 and the
// length 4 - 2 * 1.5 = 1. A height below twice the radius leaves only the minimum length, close to
// a sphere.
Vector2f CapsuleCollider::GetGlobalExtents() const
{
    const int d = GetSafeDirection();
    const Vector3f scale = GetTransformComponent().GetWorldScale();
    const float r = m_Radius * std::max(std::fabs(AxisOf(scale, (d + 1) % 3)), std::fabs(AxisOf(scale, (d + 2) % 3)));
    const float length = std::max(std::fabs(m_Height * AxisOf(scale, d)), kMinimumSize) - 2.0f * r;
    return Vector2f(std::max(r, kMinimumSize), std::max(length, kMinimumSize));
}

// PhysX capsules lie along x, so direction 0 needs no turn. Direction 2 turns 90 degrees about y
// and direction 1 turns -90 degrees about z. Which end points forward doesn't matter, as the
// capsule is symmetric.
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
    if (m_Shape != nullptr)
        Cleanup();
    const Vector2f extents = GetGlobalExtents();
    // PhysX wants half the straight part, so a length of 1 is passed as 0.5.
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
    m_Shape->setGeometry(capsule);
}

void CapsuleCollider::AfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        // The radius and height setters each write one geometry value, so both are needed to bring
        // the shape in line with the loaded fields.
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
    // Taken from GetGlobalExtents, so the scale and the minimum size are applied, not the raw
    // field.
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
    // Depends on the radius as well, since the caps are taken off the height. Calling this after
    // SetRadius therefore also refits the straight part to the new radius.
    capsule.halfHeight = GetGlobalExtents().y * 0.5f;
    m_Shape->setGeometry(capsule);
    MassDistributionChanged();
}

// Unlike the other setters, an equal value returns at once. The number is stored as given; readers
// go through GetSafeDirection.
void CapsuleCollider::SetDirection(int32_t direction)
{
    if (direction == m_Direction)
        return;
    m_Direction = direction;
    if (m_Shape != nullptr)
    {
        // The direction decides which scale axis stretches the height and which two the radius, so
        // the geometry changes along with the rotation.
        ScaleChanged();
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
    }
}

void CapsuleCollider::SetCenter(const Vector3f& centre)
{
    if (Differs(centre, m_Center))
        m_Center = centre;
    if (m_Shape != nullptr)
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
}

AABB CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    // Bounds of the middle segment, grown by the radius on each axis. An unrotated upright capsule
    // with radius 0.5 and a straight part of 2 has v = (0, 1, 0) and extents of (0.5, 1.5, 0.5).
    const Vector2f extents = GetGlobalExtents();
    Vector3f v(0.0f, 0.0f, 0.0f);
    const int d = GetSafeDirection();
    (d == 0 ? v.x : (d == 1 ? v.y : v.z)) = extents.y * 0.5f;
    const Transform& transform = GetTransformComponent();
    // Turned into world space, the half segment may point either way, hence the absolute values
    // below.
    const Vector3f w = transform.TransformDirection(v);
    return AABB(transform.TransformPoint(m_Center),
                Vector3f(std::fabs(w.x) + extents.x, std::fabs(w.y) + extents.x, std::fabs(w.z) + extents.x));
}

void CapsuleCollider::GetShapeMatrix(Transform& transform, Matrix4x4f& out)
{
    // The axis rotation applies first, laying the capsule along its chosen local axis, and the
    // transform's rotation then turns it into the world. In the other order the direction would be
    // a world axis.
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
    Collider::TransformChanged(mask);
    FollowTransform(*this, mask);
}
