/*
 * Builds a circle collider as one Box2D circle fixture. The offset is mapped through the full
 * relative matrix to place the centre, while the radius is scaled by a single factor, since a
 * circle fixture cannot become an ellipse. Radii pass through ClampOrLower2D with the same two
 * limits when checked, set and built, and SetRadius rebuilds an existing fixture through Recreate.
 */
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"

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
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr float kSmallestRadius = 1e-4f;
constexpr float kLargestRadius = 1e6f;
constexpr float kRadiusChangeTolerance = 1e-6f;
}

CircleCollider2D::CircleCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode), m_Radius(0.5f) {}

template <class TransferFunction>
void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius");
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
    {
        // In version 1 data the offset is named m_Center, and reading it last lets it replace the
        // base class's value.
        transfer.Transfer(m_Offset, "m_Center");
        if (!IsFinite2D(m_Offset))
            m_Offset = Vector2f(0.0f, 0.0f);
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(CircleCollider2D)

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
}

// A new collider covers its renderer; the fixtures follow when it is next created.
void CircleCollider2D::ResetWithDefaults()
{
    AABB bounds;
    if (GetGameObject() == nullptr || !GetRendererLocalBounds(*GetGameObject(), bounds))
        return;
    // The larger half extent becomes the radius: extents (0.5, 2) give 2.
    m_Radius = ClampOrLower2D(std::fmax(bounds.m_Extent.x, bounds.m_Extent.y), kSmallestRadius, kLargestRadius);
    m_Offset = Vector2f(bounds.m_Center.x, bounds.m_Center.y);
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ClampOrLower2D(m_Radius, kSmallestRadius, kLargestRadius);
}

void CircleCollider2D::SetRadius(float radius)
{
    // Comparisons with NaN are false, so NaN is let through explicitly and left to the clamp
    // below.
    if (!(std::fabs(m_Radius - radius) > kRadiusChangeTolerance) && !std::isnan(radius))
        return;
    m_Radius = ClampOrLower2D(radius, kSmallestRadius, kLargestRadius);
    // Without a fixture the new radius just waits for the next Create.
    if (!m_Fixtures.empty() && m_Fixtures[0] != nullptr)
        Recreate(true, nullptr);
}

void CircleCollider2D::Create(const Rigidbody2D* ignored)
{
    if (!IsActiveInHierarchy())
        return;
    Matrix4x4f relative;
    b2Body* body = FindBodyAndRelativeMatrix(ignored, relative);
    if (body == nullptr)
        return;
    const Vector3f centre = relative.MultiplyPoint3(Vector3f(m_Offset.x, m_Offset.y, 0.0f));
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return;
    // The active check above already ruled out a missing game object.
    const Vector3f scale = static_cast<Transform*>(GetGameObject()->GetTransform())->GetWorldScale();
    // Signs are dropped so that mirroring cannot give a negative radius: radius 0.5 under scale
    // (-2, 1) becomes 1.
    const float largest = std::fabs(scale.x) > std::fabs(scale.y) ? std::fabs(scale.x) : std::fabs(scale.y);
    b2CircleShape shape;
    shape.m_p.Set(centre.x, centre.y);
    shape.m_radius = ClampOrLower2D(m_Radius * largest, kSmallestRadius, kLargestRadius);
    b2FixtureDef definition;
    definition.shape = &shape;
    CreateFixtures(relative, definition, *body);
}
