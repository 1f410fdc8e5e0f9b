/*
 * Keeps a PhysX sphere in step with a stored radius and centre and with the transform's scale. The
 * setters store their value first and then update the shape if there is one, so they also work
 * before Create. Creation, rescaling and bounds all take the radius from GetScaledRadius and
 * therefore agree. A new centre travels through TransformChanged, as a moved transform does.
 */
#include "Runtime/PhysicsIntegration/SphereCollider.h"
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
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // A remap pass deals with object references; the radius and centre hold none, and the base
    // class has already had its turn.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(SphereCollider)

void SphereCollider::Reset()
{
    Super::Reset();
    // Assigned directly and not through SetRadius, so these lines leave the geometry of an
    // existing shape as it is.
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void SphereCollider::ResetWithDefaults()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // Half extents of (1, 0.5, 2) give a radius of 2. The sphere reaches the farthest face,
        // but the corners of the box can stick out.
        SetRadius(std::max({bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}));
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

float SphereCollider::GetScaledRadius() const
{
    const Vector3f scale = AbsoluteScale(GetTransformComponent());
    const float r = m_Radius * std::max({scale.x, scale.y, scale.z});
    // The scale is already absolute, so fabs is for a negative m_Radius. A radius of 0.5 under
    // scale (-2, 1, 3) gives 1.5; a radius of 0 gives kMinimumRadius, as PhysX needs a positive
    // one.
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
    // The call also fails when the shape holds another kind of geometry, which is then left alone.
    if (m_Shape == nullptr || !m_Shape->getSphereGeometry(sphere))
        return;
    sphere.radius = GetScaledRadius();
    m_Shape->setGeometry(sphere);
}

void SphereCollider::AfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        // Passing the fields to their own setters pushes the loaded values into a shape made
        // before the load.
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
    // The geometry goes first so that the mass update finds the new radius.
    ScaleChanged();
    MassDistributionChanged();
}

void SphereCollider::SetCenter(const Vector3f& centre)
{
    if (Differs(centre, m_Center))
        m_Center = centre;
    // Outside the comparison on purpose: AfterLoad passes m_Center itself and still needs the
    // shape moved.
    if (m_Shape != nullptr)
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
}

AABB SphereCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    // Worked out from the transform, not asked of PhysX, so a move shows before the next step.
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
