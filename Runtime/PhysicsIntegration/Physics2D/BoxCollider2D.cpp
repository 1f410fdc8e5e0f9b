/*
 * Builds a rectangle collider as one four-point Box2D polygon fixture. CheckConsistency and
 * SetSize keep the size finite and at or above kSmallestSize; Create then offsets the corners,
 * maps them into the owning body's frame and hands the shape to the base class's CreateFixtures. A
 * size change goes through Recreate, which removes the old fixture before calling Create again.
 */
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"

#include <cmath>

#include "Runtime/MeshesRenderers/RendererLocalBounds.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DPolygon.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"

namespace
{
constexpr float kSmallestSize = 1e-4f;
constexpr float kSizeChangeTolerance = 1e-5f;
constexpr uint32_t kVectorNodeMetaFlags = 0x200000;
}

// The base constructor cannot reach this class's Reset, so the starting size is set here as well.
BoxCollider2D::BoxCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode), m_Size(1.0f, 1.0f) {}

template <class TransferFunction>
void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size", kVectorNodeMetaFlags);
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
    {
        // Version 1 data names the offset m_Center; it is read after the base class so that it
        // replaces the value left there.
        transfer.Transfer(m_Offset, "m_Center");
        if (!IsFinite2D(m_Offset))
            m_Offset = Vector2f(0.0f, 0.0f);
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(BoxCollider2D)

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
}

// A new collider covers its renderer; the fixtures follow when it is next created.
void BoxCollider2D::ResetWithDefaults()
{
    AABB bounds;
    if (GetGameObject() == nullptr || !GetRendererLocalBounds(*GetGameObject(), bounds))
        return;
    // Extents are half sizes, so (0.5, 2) gives a size of (1, 4); without bounds the current size
    // stays.
    m_Size = Vector2f(bounds.m_Extent.x * 2.0f, bounds.m_Extent.y * 2.0f);
    m_Offset = Vector2f(bounds.m_Center.x, bounds.m_Center.y);
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!IsFinite2D(m_Size))
    {
        m_Size = Vector2f(1.0f, 1.0f);
        return;
    }
    m_Size.x = m_Size.x < kSmallestSize ? kSmallestSize : m_Size.x;
    m_Size.y = m_Size.y < kSmallestSize ? kSmallestSize : m_Size.y;
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    if (!IsFinite2D(size))
        return;
    const Vector2f change = size - m_Size;
    // Compared squared to save a root: going from 1 to 1.000005 on one axis is within the
    // tolerance and causes no rebuild.
    if (change.x * change.x + change.y * change.y <= kSizeChangeTolerance * kSizeChangeTolerance)
        return;
    m_Size = Vector2f(size.x < kSmallestSize ? kSmallestSize : size.x, size.y < kSmallestSize ? kSmallestSize : size.y);
    Recreate(true, nullptr);
}

void BoxCollider2D::Create(const Rigidbody2D* ignored)
{
    if (!IsActiveInHierarchy())
        return;
    Matrix4x4f relative;
    b2Body* body = FindBodyAndRelativeMatrix(ignored, relative);
    if (body == nullptr)
        return;
    const float hx = m_Size.x * 0.5f;
    const float hy = m_Size.y * 0.5f;
    // Size (2, 1) with offset (1, 0) gives x from 0 to 2 and y from -0.5 to 0.5.
    const Vector2f corners[4] = {
        Vector2f(m_Offset.x - hx, m_Offset.y - hy), Vector2f(m_Offset.x + hx, m_Offset.y - hy),
        Vector2f(m_Offset.x + hx, m_Offset.y + hy), Vector2f(m_Offset.x - hx, m_Offset.y + hy)};
    Vector2f points[4];
    b2Vec2 vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        // Mapping each corner carries scale and shear that a box with an angle could not express.
        const Vector3f mapped = relative.MultiplyPoint3(Vector3f(corners[i].x, corners[i].y, 0.0f));
        points[i] = Vector2f(mapped.x, mapped.y);
        vertices[i].Set(mapped.x, mapped.y);
    }
    // Box2D's Set needs points that span an area, which a zero scale would not give, so they are
    // tested first.
    if (!IsValidPhysics2DPolygon(points, 4))
        return;
    b2PolygonShape shape;
    shape.Set(vertices, 4);
    shape.m_radius = GetPhysics2DTuning().polygonRadius;
    b2FixtureDef definition;
    definition.shape = &shape;
    CreateFixtures(relative, definition, *body);
}
