/*
 * Keeps a PhysX box shape in step with a serialized size and centre and with the transform. Size
 * and world scale become half extents when the shape is created or rescaled, while the centre goes
 * into the shape's pose. Setters and loading store values first and then refresh the shape if
 * there is one, so the fields can be edited before it exists.
 */
#include "Runtime/PhysicsIntegration/BoxCollider.h"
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
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if (transfer.IsRemapPPtrTransfer())
        return;
    // Version 1 stored half sizes: extents of 0.5 load as a size of 1. Seeding extents from m_Size
    // keeps the current size if the transfer leaves them untouched.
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

void BoxCollider::ResetWithDefaults()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // m_Extent is a half size, hence the doubling.
        SetSize(bounds.m_Extent * 2.0f);
        SetCenter(bounds.m_Center);
        return;
    }
    SetSize(Vector3f(1.0f, 1.0f, 1.0f));
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

Vector3f BoxCollider::GetGlobalExtents() const
{
    const Vector3f scale = GetTransformComponent().GetWorldScale();
    // Mirrored scales are made positive and flat boxes are raised to the minimum: size 2 at scale
    // -3 gives 3, size 0 gives kMinimumHalfExtent.
    auto half = [](float size, float s) { return std::max(std::fabs(size * s * 0.5f), kMinimumHalfExtent); };
    return Vector3f(half(m_Size.x, scale.x), half(m_Size.y, scale.y), half(m_Size.z, scale.z));
}

void BoxCollider::Create(Rigidbody* ignore)
{
    // Creating again replaces the old shape instead of leaving a second one.
    if (m_Shape != nullptr)
        Cleanup();
    CreateWithGeometry(PxBoxGeometry(ToPx(GetGlobalExtents())), ignore);
}

void BoxCollider::ScaleChanged()
{
    PxBoxGeometry box;
    if (m_Shape == nullptr || !m_Shape->getBoxGeometry(box))
        return;
    box.halfExtents = ToPx(GetGlobalExtents());
    m_Shape->setGeometry(box);
}

void BoxCollider::AfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        // Loading may have changed size and centre under a live shape, so geometry and pose are
        // both refreshed before the base class continues.
        ScaleChanged();
        TransformChanged(kTransformPositionChanged | kTransformRotationChanged | kForcedUpdateBit);
    }
    Collider::AfterLoad(mode);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (Differs(size, m_Size))
        m_Size = size;
    // Tested outside the comparison, so a live shape is refreshed even when the size is unchanged.
    // Mass is updated after the geometry it depends on.
    if (m_Shape == nullptr)
        return;
    ScaleChanged();
    MassDistributionChanged();
}

void BoxCollider::SetCenter(const Vector3f& centre)
{
    if (Differs(centre, m_Center))
        m_Center = centre;
    // A new centre moves the shape although the transform stayed put, so the move is reported as a
    // forced change.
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
    Collider::TransformChanged(mask);
    FollowTransform(*this, mask);
}
