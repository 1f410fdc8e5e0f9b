/*
 * Checks the 2D scene queries against small layouts whose answers can be worked out by hand. The
 * tests place boxes and circles through the fixture, run ray, circle, area, point and batched
 * casts, and compare colliders, order, fractions and distances. Some flip a flag in the shared
 * settings between two identical casts, so the change in result comes from that flag alone. One
 * test also uses the physics library's own ray cast as a reference.
 */
#include <cmath>
#include <vector>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DQueries.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"

namespace
{
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

class Physics2DQueriesTest : public Physics2DTest
{
protected:
    // Adds no rigidbody, so the collider stays static. The position's z serves as the depth that
    // the queries filter and sort by.
    BoxCollider2D& Box(const char* name, const Vector3f& position, const Vector2f& size = Vector2f(1.0f, 1.0f))
    {
        return AddBox(MakeGameObject(name, position), size);
    }
    // The default depth range and mask let everything through, so a test names only the filter it
    // is about. Inside the tests this method hides the global type of the same name, which is why
    // they write ::Ray for a 3D ray.
    int Ray(const Vector2f& origin, const Vector2f& direction, float distance, RaycastHit2D* hits, int capacity,
            float minimumDepth = -INFINITY, float maximumDepth = INFINITY, uint32_t mask = kAllLayers)
    {
        return Raycast2D(origin, direction, mask, false, hits, capacity, distance, minimumDepth, maximumDepth);
    }
};

// The start lies within the 2 by 2 box, so there is no entry point: the hit gets fraction 0,
// distance 0 and a normal pointing back along the ray, here (-1, 0). With
// m_QueriesStartInColliders off that box drops out and "Ahead" moves up to the first slot.
TEST_F(Physics2DQueriesTest, ARayStartingInsideABoxReportsItAtTheStartWhenTheSettingSaysSo)
{
    BoxCollider2D& inside = Box("Inside", Vector3f(0.0f, 0.0f, 0.0f), Vector2f(2.0f, 2.0f));
    BoxCollider2D& ahead = Box("Ahead", Vector3f(5.0f, 0.0f, 0.0f));
    RaycastHit2D hits[4];
    ASSERT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, hits, 4), 2);
    EXPECT_EQ(hits[0].collider, &inside);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal.x, -1.0f);
    EXPECT_EQ(hits[0].normal.y, 0.0f);
    EXPECT_EQ(hits[1].collider, &ahead);
    settings.m_QueriesStartInColliders = false;
    ASSERT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, hits, 4), 1);
    EXPECT_EQ(hits[0].collider, &ahead);
}

// The box's own fixture has its near face at 5.5, which is 15.5 from the start. The added one has
// its near face at -3 - 0.5 = -3.5, which is 6.5 from the start, or a fraction of 0.325 of the 20
// units. The single hit must carry the nearer values.
TEST_F(Physics2DQueriesTest, TwoFixturesOfOneColliderReportItOnceAtTheSmallerFraction)
{
    BoxCollider2D& box = Box("Twice", Vector3f(6.0f, 0.0f, 0.0f));
    // A second fixture of the same collider (on the ground body, whose frame is the world's),
    // nearer the ray's start.
    b2PolygonShape near;
    near.SetAsBox(0.5f, 0.5f, b2Vec2(-3.0f, 0.0f), 0.0f);
    b2FixtureDef definition;
    definition.shape = &near;
    // The user data ties a fixture to its collider; with the box's address in it, both fixtures
    // count as the same collider.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&box);
    // CreateFixture clones the shape, so the local polygon need not outlive this call.
    b2Fixture* extra = box.GetBody()->CreateFixture(&definition);
    RaycastHit2D hits[4];
    ASSERT_EQ(Ray(Vector2f(-10.0f, 0.0f), Vector2f(1.0f, 0.0f), 20.0f, hits, 4), 1);
    EXPECT_EQ(hits[0].collider, &box);
    EXPECT_NEAR(hits[0].point.x, -3.5f, 1e-4f);
    EXPECT_NEAR(hits[0].distance, 6.5f, 1e-4f);
    // This fixture was created behind the collider's back and holds its address, so it is removed
    // while the box still exists.
    box.GetBody()->DestroyFixture(extra);
}

// One flag governs both kinds of query: after it is cleared the ray passes through the trigger,
// and a point test at the trigger's centre finds nothing.
TEST_F(Physics2DQueriesTest, TriggersAreHitOnlyWhenTheSettingSaysSo)
{
    Box("Trigger", Vector3f(3.0f, 0.0f, 0.0f)).SetIsTrigger(true);
    RaycastHit2D hit;
    EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, &hit, 1), 1);
    settings.m_QueriesHitTriggers = false;
    EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, &hit, 1), 0);
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    EXPECT_EQ(OverlapPoint2D(Vector2f(3.0f, 0.0f), kAllLayers, colliders, -INFINITY, INFINITY), 0);
}

// With the box at depth 5, the range 5 to 6 proves the lower bound inclusive and 0 to 5 the upper
// one. The pair 6, 5 gives the same hit as 5, 6, so reversed bounds are accepted rather than
// treated as an empty range.
TEST_F(Physics2DQueriesTest, TheDepthRangeIncludesItsBoundsInEitherOrder)
{
    Box("Deep", Vector3f(3.0f, 0.0f, 5.0f));
    RaycastHit2D hit;
    struct RangeCase
    {
        float minimum;
        float maximum;
        int hits;
    };
    const RangeCase cases[] = {{0.0f, 1.0f, 0}, {1.0f, 0.0f, 0}, {5.0f, 6.0f, 1}, {6.0f, 5.0f, 1}, {0.0f, 5.0f, 1},
                               {-INFINITY, INFINITY, 1}, {5.5f, INFINITY, 0}};
    for (const RangeCase& c : cases)
        EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, &hit, 1, c.minimum, c.maximum), c.hits)
            << c.minimum << " " << c.maximum;
}

// The mask has one bit per layer number: bit 8 alone misses an object on layer 9, and bit 9 finds
// it.
TEST_F(Physics2DQueriesTest, TheLayerMaskFiltersByTheGameObjectsLayer)
{
    BoxCollider2D& box = Box("Layered", Vector3f(3.0f, 0.0f, 0.0f));
    box.GetGameObject()->SetLayer(9);
    RaycastHit2D hit;
    EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, &hit, 1, -INFINITY, INFINITY, 1u << 8), 0);
    EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, &hit, 1, -INFINITY, INFINITY, 1u << 9), 1);
}

// The box's near face is at 2.5 - 0.5 = 2. The direction has length 3, yet the distance comes out
// as 2, so it is measured in world units and not in multiples of the direction. For an infinite
// ray the fraction equals the distance.
TEST_F(Physics2DQueriesTest, AnInfiniteRayScalesItsFractionBackToDistance)
{
    Box("Near", Vector3f(2.5f, 0.0f, 0.0f));
    RaycastHit2D hit;
    ASSERT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(3.0f, 0.0f), INFINITY, &hit, 1), 1);
    // The library's ray test meets the polygon itself, without its skin.
    EXPECT_NEAR(hit.fraction, 2.0f, 1e-2f);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
}

// The three starts put a different shape first: the box A from 0, the circle B from 6 and the tall
// box C from 11, so both polygon and circle tests are compared with the reference.
TEST_F(Physics2DQueriesTest, RayFractionsEqualTheLibrarysClosestHit)
{
    Box("A", Vector3f(4.0f, 0.3f, 0.0f));
    AddCircle(MakeGameObject("B", Vector3f(9.0f, -0.2f, 0.0f)), 0.7f);
    Box("C", Vector3f(14.0f, 0.0f, 0.0f), Vector2f(2.0f, 3.0f));
    struct ClosestHit : b2RayCastCallback
    {
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override
        {
            closest = fraction;
            // Returning the fraction makes Box2D clip the ray there, so a later report can only be
            // nearer and the last one stored is the closest.
            return fraction;
        }
        // Starts beyond the valid range of 0 to 1, so a reference cast that meets nothing can't
        // pass for a hit.
        float closest = 2.0f;
    };
    settings.m_QueriesStartInColliders = false;
    for (float startX : {0.0f, 6.0f, 11.0f})
    {
        RaycastHit2D hit;
        ASSERT_EQ(Ray(Vector2f(startX, 0.0f), Vector2f(1.0f, 0.0f), 20.0f, &hit, 1), 1);
        ClosestHit reference;
        world.RayCast(&reference, b2Vec2(startX, 0.0f), b2Vec2(startX + 20.0f, 0.0f));
        EXPECT_NEAR(hit.fraction, reference.closest, 1e-6f) << startX;
    }
}

// The boxes lie in the planes z = 0 and z = 5. From z = -10 the ray meets them after 10 and 15
// units; "Aside" is crossed too far away in x to count.
TEST_F(Physics2DQueriesTest, RayIntersectionsComeInTheOrderTheRayMeetsThePlanes)
{
    BoxCollider2D& front = Box("Front", Vector3f(0.0f, 0.0f, 0.0f), Vector2f(2.0f, 2.0f));
    BoxCollider2D& back = Box("Back", Vector3f(0.0f, 0.0f, 5.0f), Vector2f(2.0f, 2.0f));
    Box("Aside", Vector3f(10.0f, 0.0f, 2.0f));
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    ASSERT_EQ(GetRayIntersectionAll(::Ray(Vector3f(0.2f, 0.1f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f)), kAllLayers, hits, INFINITY), 2);
    EXPECT_EQ(hits[0].collider, &front);
    EXPECT_EQ(hits[1].collider, &back);
    EXPECT_NEAR(hits[0].distance, 10.0f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 15.0f, 1e-4f);
    // Seen from z = 20 the order turns round, which shows that hits are sorted along the ray and
    // not by depth.
    ASSERT_EQ(GetRayIntersectionAll(::Ray(Vector3f(0.2f, 0.1f, 20.0f), Vector3f(0.0f, 0.0f, -1.0f)), kAllLayers, hits, INFINITY), 2);
    EXPECT_EQ(hits[0].collider, &back);
    EXPECT_EQ(hits[1].collider, &front);
    // A finite distance gives fractions of it; a ray parallel to the planes meets none.
    ASSERT_EQ(GetRayIntersectionAll(::Ray(Vector3f(0.2f, 0.1f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f)), kAllLayers, hits, 20.0f), 2);
    // The front plane is 10 units along a ray of 20, hence 0.5.
    EXPECT_NEAR(hits[0].fraction, 0.5f, 1e-5f);
    EXPECT_EQ(GetRayIntersectionAll(::Ray(Vector3f(-5.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), kAllLayers, hits, 20.0f), 0);
    RaycastHit2D first;
    // With room for one hit, the nearest is the one kept.
    EXPECT_EQ(GetRayIntersectionNonAlloc(::Ray(Vector3f(0.2f, 0.1f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f)), kAllLayers, &first, 1, INFINITY), 1);
    EXPECT_EQ(first.collider, &front);
    EXPECT_EQ(manager.GetHitGameObject(first), front.GetGameObject());
}

// The two boxes cover x from -2.5 to -1.5 and from 1.5 to 2.5. The area may be given by either
// pair of opposite corners, and a corner that is not a number gives no colliders.
TEST_F(Physics2DQueriesTest, AreasAndCirclesFindTheCollidersTheyOverlap)
{
    BoxCollider2D& left = Box("Left", Vector3f(-2.0f, 0.0f, 1.0f));
    BoxCollider2D& right = Box("Right", Vector3f(2.0f, 0.0f, 0.0f));
    Box("Far", Vector3f(20.0f, 0.0f, 0.0f));
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    ASSERT_EQ(OverlapArea2D(Vector2f(-3.0f, -1.0f), Vector2f(3.0f, 1.0f), kAllLayers, colliders, -INFINITY, INFINITY), 2);
    // Sorted by depth: the one at z = 0 first.
    EXPECT_EQ(colliders[0], &right);
    EXPECT_EQ(colliders[1], &left);
    ASSERT_EQ(OverlapArea2D(Vector2f(3.0f, 1.0f), Vector2f(-3.0f, -1.0f), kAllLayers, colliders, -INFINITY, INFINITY), 2);
    EXPECT_EQ(colliders[0], &right);
    EXPECT_EQ(OverlapArea2D(Vector2f(NAN, 1.0f), Vector2f(-3.0f, -1.0f), kAllLayers, colliders, -INFINITY, INFINITY), 0);
    struct CircleCase
    {
        Vector2f centre;
        float radius;
        int count;
    };
    // A radius of 0 acts as a point test: -1.51 is just inside the left box and -1.49 just
    // outside. From the origin, 1.4 falls short of both faces at 1.5, while 1.6 reaches both.
    const CircleCase cases[] = {
        {Vector2f(-2.0f, 0.0f), 0.0f, 1}, {Vector2f(0.0f, 0.0f), 0.0f, 0}, {Vector2f(0.0f, 0.0f), 1.4f, 0},
        {Vector2f(0.0f, 0.0f), 1.6f, 2},  {Vector2f(-1.51f, 0.0f), 0.0f, 1}, {Vector2f(-1.49f, 0.0f), 0.0f, 0},
    };
    for (const CircleCase& c : cases)
        EXPECT_EQ(OverlapCircle2D(c.centre, kAllLayers, colliders, c.radius, -INFINITY, INFINITY), c.count)
            << c.centre.x << " r " << c.radius;
}

// The expected centre follows from Box2D's target separation, the sum of the radii less three
// linear slops: 0.25 + 0.01 - 0.015 = 0.245. The face without skin is at 5.5, so the centre stops
// at 5.5 - 0.245 = 5.255.
TEST_F(Physics2DQueriesTest, ACircleCastStartingInsideCountsOnlyWithStartOverlaps)
{
    BoxCollider2D& box = Box("Box", Vector3f(0.0f, 0.0f, 0.0f), Vector2f(2.0f, 2.0f));
    BoxCollider2D& ahead = Box("Ahead", Vector3f(6.0f, 0.0f, 0.0f));
    RaycastHit2D hits[4];
    ASSERT_EQ(CircleCast2D(Vector2f(0.5f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, hits, 4, 0.25f, 10.0f, -INFINITY, INFINITY), 2);
    EXPECT_EQ(hits[0].collider, &box);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[1].collider, &ahead);
    // The face of "Ahead" with its skin is at 5.49; the library's time of impact stops the
    // circle's centre a radius and a little less than its target separation before it.
    EXPECT_NEAR(hits[1].centroid.x, 5.255f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 5.49f, 1e-2f);
    settings.m_QueriesStartInColliders = false;
    ASSERT_EQ(CircleCast2D(Vector2f(0.5f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, hits, 4, 0.25f, 10.0f, -INFINITY, INFINITY), 1);
    EXPECT_EQ(hits[0].collider, &ahead);
    // A radius of 1e-4 gives no hits at all, although the wider circle has just hit "Ahead" on the
    // same path.
    EXPECT_EQ(CircleCast2D(Vector2f(0.5f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, hits, 4, 1e-4f, 10.0f, -INFINITY, INFINITY), 0);
}

// All five segments would meet the tall wall, so the count of 2 comes from the capacity alone.
// Hits keep the order of the segments, and word carries the caller's value back to tell which
// segment was hit.
TEST_F(Physics2DQueriesTest, BatchedCircleCastsStopAtTheirCapacity)
{
    Box("Wall", Vector3f(5.0f, 0.0f, 0.0f), Vector2f(1.0f, 40.0f));
    dynamic_array<BatchedCircleCastSegment2D> segments(kMemTempAlloc);
    for (uint32_t i = 0; i < 5; ++i)
        segments.push_back({100 + i, Vector3f(0.0f, float(i) * 2.0f, 3.0f), Vector3f(10.0f, float(i) * 2.0f, 3.0f), 0.2f});
    dynamic_array<BatchedCircleCastHit2D> hits(kMemTempAlloc);
    ASSERT_EQ(manager.BatchedCircleCast(segments, hits, kAllLayers, 2), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].word, 100u);
    EXPECT_EQ(hits[1].word, 101u);
    // The cast itself is flat: the segment's z is handed through to the point, and the normal gets
    // a z of 0.
    EXPECT_EQ(hits[1].point.z, 3.0f);
    EXPECT_EQ(hits[1].normal.z, 0.0f);
    // The cast circle's centre at impact (4.305), moved by the skin along the normal.
    EXPECT_NEAR(hits[0].point.x, 4.295f, 1e-3f);
}

// No capacity, a zero direction, an origin that is not a number and a radius that is not a number
// each give a count of 0, even though the box lies in the ray's path.
TEST_F(Physics2DQueriesTest, DegenerateQueriesGiveEmptyResults)
{
    Box("Box", Vector3f(3.0f, 0.0f, 0.0f));
    RaycastHit2D hit;
    EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, &hit, 0), 0);
    EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), 10.0f, &hit, 1), 0);
    EXPECT_EQ(Ray(Vector2f(NAN, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, &hit, 1), 0);
    // A distance that is not a number casts the longest ray.
    EXPECT_EQ(Ray(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), NAN, &hit, 1), 1);
    EXPECT_EQ(CircleCast2D(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, &hit, 1, NAN, 10.0f, -INFINITY, INFINITY), 0);
}
}  // namespace
