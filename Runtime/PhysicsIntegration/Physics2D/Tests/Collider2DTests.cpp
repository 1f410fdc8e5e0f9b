/*
 * Checks how box and circle colliders turn their settings and transforms into Box2D fixtures:
 * accepted value ranges, shapes in body space, the body that carries them, and when fixtures are
 * built anew. Most tests build game objects through the fixture class's helpers, change one
 * setting and read the first fixture back. Rebuilds are detected by writing an odd friction into
 * the fixture and looking whether it survived, so the mark has to be set before the change under
 * test.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/MeshesRenderers/Tests/RendererTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"

namespace
{
using Collider2DTest = Physics2DTest;

// Reads the first fixture only and casts its shape unchecked: the collider must have a fixture,
// and it must be a polygon.
std::vector<Vector2f> PolygonPoints(const Collider2D& collider)
{
    const auto* shape = static_cast<const b2PolygonShape*>(collider.GetFixtures()[0]->GetShape());
    std::vector<Vector2f> points;
    for (int i = 0; i < shape->m_count; ++i)
        points.push_back(Vector2f(shape->m_vertices[i].x, shape->m_vertices[i].y));
    return points;
}

// Compares within 1e-4 per axis and ignores the order, since Box2D may start the polygon at
// another corner than the one the collider listed first.
bool ContainsPoint(const std::vector<Vector2f>& points, const Vector2f& expected)
{
    return std::any_of(points.begin(), points.end(), [&](const Vector2f& p) {
        return std::fabs(p.x - expected.x) < 1e-4f && std::fabs(p.y - expected.y) < 1e-4f;
    });
}

// A mark the library keeps on the fixture until the collider builds its fixtures again.
void MarkFixture(Collider2D& collider)
{
    collider.GetFixtures()[0]->SetFriction(0.123f);
}

// An exact comparison works because the same float literal was stored. A rebuilt fixture takes its
// friction from the material again, 0.4 by default, so it cannot match by chance.
bool WasRebuilt(const Collider2D& collider)
{
    return collider.GetFixtures()[0]->GetFriction() != 0.123f;
}

// The size is raised to 1e-4, yet a box that small still yields no fixture. NaN ends at the same
// lower bound, and a later valid size brings the fixture back.
TEST_F(Collider2DTest, ABoxOfSizeZeroIsRaisedAndGetsNoFixture)
{
    BoxCollider2D& box = AddBox(MakeGameObject("Box"), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(box.GetSize().x, 1e-4f);
    EXPECT_EQ(box.GetSize().y, 1e-4f);
    EXPECT_TRUE(box.GetFixtures().empty());
    box.SetSize(Vector2f(NAN, 1.0f));
    EXPECT_EQ(box.GetSize().x, 1e-4f);
    box.SetSize(Vector2f(1.0f, 1.0f));
    EXPECT_EQ(box.GetFixtures().size(), 1u);
}

TEST_F(Collider2DTest, ARotatedAndScaledBoxGetsItsCornersInBodySpace)
{
    GameObject& root = MakeGameObject("Body", Vector3f(5.0f, 1.0f, 0.0f));
    // The body's own position and 30° turn must not show up in the corners below, as fixture
    // vertices are relative to the body.
    TransformOf(root).SetRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), 30.0f));
    AddRigidbody(root);
    GameObject& child = MakeGameObject("Child", Vector3f(0.0f, 0.0f, 0.0f), &TransformOf(root));
    Transform& transform = TransformOf(child);
    transform.SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    transform.SetLocalRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), 90.0f));
    transform.SetLocalScale(Vector3f(2.0f, 1.0f, 1.0f));
    BoxCollider2D& box = AddBox(child, Vector2f(1.0f, 1.0f));
    ASSERT_EQ(box.GetFixtures().size(), 1u);
    // In the body's frame: scaled to 2 x 1, turned by 90°, moved by (1, 0).
    const std::vector<Vector2f> points = PolygonPoints(box);
    ASSERT_EQ(points.size(), 4u);
    // Corner (0.5, 0.5) is followed as (1, 0.5) after scaling, (-0.5, 1) after the turn and (0.5,
    // 1) after the move. Scaling after the turn would give a 1 x 2 box a different outline.
    for (const Vector2f& corner : {Vector2f(1.5f, -1.0f), Vector2f(1.5f, 1.0f), Vector2f(0.5f, 1.0f), Vector2f(0.5f, -1.0f)})
        EXPECT_TRUE(ContainsPoint(points, corner)) << corner.x << ", " << corner.y;
}

TEST_F(Collider2DTest, ACirclesRadiusUsesTheLargestWorldScale)
{
    GameObject& root = MakeGameObject("Body");
    // The sign is dropped and z is left out: the larger of |-3| and |2| is 3, and 3 * 0.5 = 1.5.
    // Counting z would give 5.
    TransformOf(root).SetLocalScale(Vector3f(-3.0f, 2.0f, 10.0f));
    CircleCollider2D& circle = AddCircle(root, 0.5f);
    EXPECT_FLOAT_EQ(circle.GetFixtures()[0]->GetShape()->m_radius, 1.5f);
}

// The parent in between has no rigidbody, so the search has to go on upwards past it.
TEST_F(Collider2DTest, ARigidbodyOnAGrandparentOwnsTheFixturesUntilItGoesInactive)
{
    GameObject& grandparent = MakeGameObject("Grandparent");
    Rigidbody2D& rigidbody = AddRigidbody(grandparent);
    GameObject& parent = MakeGameObject("Parent", Vector3f(0.0f, 0.0f, 0.0f), &TransformOf(grandparent));
    GameObject& child = MakeGameObject("Child", Vector3f(2.0f, 0.0f, 0.0f), &TransformOf(parent));
    BoxCollider2D& box = AddBox(child);
    EXPECT_EQ(box.GetBody(), rigidbody.GetBody());
    EXPECT_EQ(box.GetAttachedRigidbody(false), &rigidbody);
    // The rigidbody alone goes: its colliders move to the ground body.
    rigidbody.Deactivate(0);
    EXPECT_EQ(box.GetBody(), GetGroundBody2D());
    EXPECT_EQ(box.GetAttachedRigidbody(false), nullptr);
    // With true the deactivated rigidbody is still found, although the fixtures no longer belong
    // to its body.
    EXPECT_EQ(box.GetAttachedRigidbody(true), &rigidbody);
}

// Setters compare with a small tolerance before they rebuild. The box ignores a change of 5e-6 and
// reacts to 2e-5; the circle is finer, ignoring 5e-7 and reacting to 3e-6.
TEST_F(Collider2DTest, UnchangedSettingsRebuildNothing)
{
    GameObject& body = MakeGameObject("Body");
    BoxCollider2D& box = AddBox(body);
    CircleCollider2D& circle = AddCircle(MakeGameObject("Round", Vector3f(5.0f, 0.0f, 0.0f)));
    MarkFixture(box);
    MarkFixture(circle);
    box.SetIsTrigger(false);
    box.SetSize(Vector2f(1.0f + 5e-6f, 1.0f));
    circle.SetRadius(0.5f + 5e-7f);
    // Both marks must survive up to here, or the checks after the larger changes would prove
    // nothing.
    EXPECT_FALSE(WasRebuilt(box));
    EXPECT_FALSE(WasRebuilt(circle));
    box.SetSize(Vector2f(1.0f + 2e-5f, 1.0f));
    circle.SetRadius(0.5f + 3e-6f);
    EXPECT_TRUE(WasRebuilt(box));
    EXPECT_TRUE(WasRebuilt(circle));
}

// Fixtures are stored relative to the body, so moving the root only moves the body, while a new
// local position of the child changes the vertices themselves.
TEST_F(Collider2DTest, MovingTheColliderInItsBodyRebuildsAndMovingTheBodyDoesNot)
{
    GameObject& root = MakeGameObject("Body");
    Rigidbody2D& rigidbody = AddRigidbody(root);
    rigidbody.SetGravityScale(0.0f);
    GameObject& child = MakeGameObject("Child", Vector3f(1.0f, 0.0f, 0.0f), &TransformOf(root));
    BoxCollider2D& box = AddBox(child);
    MarkFixture(box);
    TransformOf(root).SetPosition(Vector3f(4.0f, 2.0f, 0.0f));
    TransformOf(root).SetRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), 45.0f));
    EXPECT_FALSE(WasRebuilt(box));
    EXPECT_NEAR(rigidbody.GetBody()->GetPosition().x, 4.0f, 1e-6f);
    TransformOf(child).SetLocalPosition(Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(WasRebuilt(box));
    // The child's centre is now at x = 2 in the body's frame, so half a unit further gives the
    // corner (2.5, 0.5). The root's 45° turn plays no part.
    EXPECT_TRUE(ContainsPoint(PolygonPoints(box), Vector2f(2.5f, 0.5f)));
}

// Without auto mass the fixture gets density 1 whatever the collider says. With it, density 7 on a
// 1 x 1 box gives a mass of 7, the sum that ResetBodyMassData stores in the rigidbody.
TEST_F(Collider2DTest, DensityCountsOnlyWithAutoMassAndMaterialsDefault)
{
    GameObject& root = MakeGameObject("Body");
    Rigidbody2D& rigidbody = AddRigidbody(root);
    BoxCollider2D& box = AddBox(root);
    box.SetDensity(7.0f);
    EXPECT_EQ(box.GetFixtures()[0]->GetDensity(), 1.0f);
    rigidbody.SetUseAutoMass(true);
    box.SetDensity(7.0f);
    EXPECT_EQ(box.GetFixtures()[0]->GetDensity(), 7.0f);
    EXPECT_FLOAT_EQ(rigidbody.GetMass(), 7.0f);
    // The collider has no material of its own here, so these are the default friction and
    // restitution.
    EXPECT_FLOAT_EQ(box.GetFixtures()[0]->GetFriction(), 0.4f);
    EXPECT_EQ(box.GetFixtures()[0]->GetRestitution(), 0.0f);
}

// Radii are held between 1e-4 and 1e6, with NaN going to the lower end. A NaN density and an
// infinite offset fall back to 0 instead.
TEST_F(Collider2DTest, StoredValuesOutOfRangeAreMadeSafe)
{
    BoxCollider2D& box = AddBox(MakeGameObject("Box"));
    CircleCollider2D& circle = AddCircle(MakeGameObject("Circle"));
    struct RadiusCase
    {
        float stored;
        float kept;
    };
    // 3e6 lies above the range and is cut to 1e6; 2 lies inside and must come back unchanged, so
    // the comparison is exact.
    for (const RadiusCase& c : {RadiusCase{0.0f, 1e-4f}, RadiusCase{NAN, 1e-4f}, RadiusCase{3e6f, 1e6f}, RadiusCase{2.0f, 2.0f}})
    {
        circle.SetRadius(c.stored);
        EXPECT_EQ(circle.GetRadius(), c.kept) << c.stored;
    }
    box.SetDensity(NAN);
    EXPECT_EQ(box.GetDensity(), 0.0f);
    box.SetOffset(Vector2f(INFINITY, 0.0f));
    EXPECT_EQ(box.GetOffset().x, 0.0f);
}

TEST_F(Collider2DTest, OverlapPointNeedsAnActiveGameObject)
{
    GameObject& body = MakeGameObject("Box", Vector3f(3.0f, 0.0f, 0.0f));
    BoxCollider2D& box = AddBox(body);
    // The box spans x from 2.5 to 3.5 and y from -0.5 to 0.5, so (3.2, 0.2) is inside and the
    // origin is not.
    EXPECT_TRUE(box.OverlapPoint(Vector2f(3.2f, 0.2f)));
    EXPECT_FALSE(box.OverlapPoint(Vector2f(0.0f, 0.0f)));
    body.SetActive(false);
    EXPECT_FALSE(box.OverlapPoint(Vector2f(3.2f, 0.2f)));
    // Deactivation removes the fixtures, which leaves nothing for the point to hit.
    EXPECT_TRUE(box.GetFixtures().empty());
}
}  // namespace

TEST_F(Collider2DTest, AColliderAddedBesideARendererCoversItsLocalBounds)
{
    GameObject& boxObject = MakeGameObject("Sprite");
    auto* renderer = static_cast<TestRenderer*>(AddComponent(boxObject, TestRenderer::kClassID, nullptr));
    ASSERT_NE(renderer, nullptr);
    // AABB takes a centre and an extent, and the extent is half the size: (2, 0.75) becomes a box
    // of 4 x 1.5 with its offset at the centre (0.5, -1). The z values are not used.
    renderer->localBounds = AABB(Vector3f(0.5f, -1.0f, 3.0f), Vector3f(2.0f, 0.75f, 9.0f));
    renderer->UpdateLocalAABB();
    auto& box = *static_cast<BoxCollider2D*>(AddComponent(boxObject, BoxCollider2D::kClassID, nullptr));
    EXPECT_EQ(box.GetSize().x, 4.0f);
    EXPECT_EQ(box.GetSize().y, 1.5f);
    EXPECT_EQ(box.GetOffset().x, 0.5f);
    EXPECT_EQ(box.GetOffset().y, -1.0f);
    // The larger of the extent's x and y, kept inside the radius range.
    auto& circle = *static_cast<CircleCollider2D*>(AddComponent(boxObject, CircleCollider2D::kClassID, nullptr));
    EXPECT_EQ(circle.GetRadius(), 2.0f);
    EXPECT_EQ(circle.GetOffset().y, -1.0f);
    renderer->localBounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1e7f, 1.0f, 0.0f));
    renderer->UpdateLocalAABB();
    // The reset reads the renderer's bounds anew; an extent of 1e7 goes beyond the largest radius
    // and ends at 1e6.
    circle.ResetWithDefaults();
    EXPECT_EQ(circle.GetRadius(), 1e6f);

    // Without a renderer the defaults stay.
    auto& plain = *static_cast<BoxCollider2D*>(AddComponent(MakeGameObject("Plain"), BoxCollider2D::kClassID, nullptr));
    EXPECT_EQ(plain.GetSize().x, 1.0f);
    EXPECT_EQ(plain.GetOffset().x, 0.0f);
}
