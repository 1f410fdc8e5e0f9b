/*
 * Checks the scene queries, meaning rays, overlaps and batched segments, against small scenes
 * whose answers can be worked out by hand. A test places colliders through the fixture's helpers
 * and queries straight away, without a simulation step, so it also relies on new shapes being
 * visible to queries at once. Some queries go through the physics manager and others through the
 * raycast interface, and one test compares the two. The mesh test builds its actor directly in the
 * kit and therefore has to clean up after itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/PhysicsIntegration/MemoryStream.h"
#include "Runtime/PhysicsIntegration/PhysicsQueries.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"

using namespace physx;

namespace
{
using QueryTest = PhysicsTest;
// One bit per layer; with all 32 set, no collider is filtered out by its layer.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
const float kInfinity = std::numeric_limits<float>::infinity();

Ray RayAlong(const Vector3f& origin, const Vector3f& direction)
{
    return Ray(origin, direction);
}
}  // namespace

TEST_F(QueryTest, ARayStartingInsideABoxMissesItButAnOverlapThereFindsIt)
{
    BoxCollider& box = AddStaticBox("Box", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    RaycastHit hit;
    const Ray ray = RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
    // The origin is the centre of the box, so the ray leaves through a face but never enters
    // through one. Both forms of the query have to agree that this is a miss.
    EXPECT_FALSE(manager->Raycast(ray, hit, kAllLayers, 0, kInfinity));
    EXPECT_FALSE(manager->RaycastTest(ray, kAllLayers, 0, kInfinity));
    // A sphere of radius 0.1 at the centre touches none of the faces, which are 1 away, so finding
    // the box shows that overlaps test the solid volume and not just the surface.
    const std::vector<Collider*>& found = manager->OverlapSphere(Vector3f(0.0f, 0.0f, 0.0f), kAllLayers, 0, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &box);
}

TEST_F(QueryTest, TriggerInteractionFollowsTheSettingsOrTheCaller)
{
    AddStaticBox("Trigger", Vector3f(5.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), true);
    const Ray ray = RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
    // The interaction value 0 takes the choice from the settings, 1 leaves triggers out and 2
    // includes them. Printing the value with a failure tells which case broke.
    struct Case { int32_t interaction; bool hits; };
    // The settings' default hits triggers.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}})
        EXPECT_EQ(manager->RaycastTest(ray, kAllLayers, c.interaction, kInfinity), c.hits) << c.interaction;
}

TEST_F(QueryTest, ABodyThatDoesNotDetectCollisionsIsInvisibleToEveryQuery)
{
    Rigidbody& body = AddBodyWithSphere("Ghost", Vector3f(5.0f, 0.0f, 0.0f), 1.0f);
    // The flag alone hides the body: its game object stays active and its sphere stays in place,
    // right on the path of the ray.
    body.SetDetectCollisions(false);
    const Ray ray = RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
    RaycastHit hit;
    EXPECT_FALSE(manager->Raycast(ray, hit, kAllLayers, 0, kInfinity));
    EXPECT_FALSE(manager->RaycastTest(ray, kAllLayers, 0, kInfinity));
    EXPECT_TRUE(manager->RaycastAll(ray, kAllLayers, 0, kInfinity).empty());
    EXPECT_TRUE(manager->OverlapSphere(Vector3f(5.0f, 0.0f, 0.0f), kAllLayers, 0, 0.5f).empty());
    body.SetDetectCollisions(true);
    // The same ray hits once detection is back on, which proves that the misses above came from
    // the flag and not from a badly placed ray.
    EXPECT_TRUE(manager->RaycastTest(ray, kAllLayers, 0, kInfinity));
}

TEST_F(QueryTest, TheLayerBitIsTheLowFiveBitsOfWordZero)
{
    BoxCollider& box = AddStaticBox("Layered", Vector3f(5.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    box.GetGameObject()->SetLayer(2);
    MessageData none;
    // The components are told of the new layer by message before the rays are cast, so that the
    // queries are judged by layer 2 and not by the layer the box was created with.
    box.SendMessageToComponents(kOnLayersChanged, none);
    const Ray ray = RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
    // Layer 2 is bit 2, the value 4. The first mask is 0xFFFFFFFB, every layer but that one, and
    // the second is that layer alone, so the pair fails if the layer is stored wrongly or the mask
    // is ignored.
    EXPECT_FALSE(manager->RaycastTest(ray, ~(1u << 2), 0, kInfinity));
    EXPECT_TRUE(manager->RaycastTest(ray, 1u << 2, 0, kInfinity));
}

TEST_F(QueryTest, HitDistancesMatchTheAnalyticValuesAndPrimitivesHaveNoFaceID)
{
    // Each shape sits at x = 10 and is hit along +x from the origin, turned 30 degrees about x
    // so that only the true shape (not its bounds) gives the distance.
    GameObject& sphereObject = NewGameObject("Sphere", Vector3f(10.0f, 0.3f, 0.0f));
    Add<SphereCollider>(sphereObject).SetRadius(1.5f);
    // The ray passes 0.3 below the centre, so it meets the sphere half a chord before x = 10: the
    // root of 2.25 - 0.09 is about 1.470, which gives 8.530. The bounds would give 8.5, well
    // outside the tolerance.
    const float sphereDistance = 10.0f - std::sqrt(1.5f * 1.5f - 0.3f * 0.3f);
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), hit, kAllLayers, 0, kInfinity));
    EXPECT_NEAR(hit.distance, sphereDistance, 1e-4f);
    // Spheres and boxes have no triangles to number, so the face is reported with all bits set.
    // Code that uses faceID as an index has to check for this value first.
    EXPECT_EQ(hit.faceID, 0xFFFFFFFFu);
    // The shapes share the same place at x = 10, so each is switched off before the next is tried;
    // otherwise the old one could answer the new ray.
    sphereObject.SetActive(false);

    GameObject& boxObject = NewGameObject("Box", Vector3f(10.0f, 0.0f, 0.0f));
    // The turn is about the y axis, so the ray meets the face at a slant. The distance is 10 - 1 /
    // cos 30, about 8.845, while the bounds of the turned box would already be met at about 8.634.
    TransformOf(boxObject).SetRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 30.0f));
    Add<BoxCollider>(boxObject).SetSize(Vector3f(2.0f, 2.0f, 2.0f));
    // The face x = -1 of the turned box: its plane is at distance 1 from the centre along the turned normal.
    const float boxDistance = 10.0f - 1.0f / std::cos(30.0f * 3.14159265f / 180.0f);
    ASSERT_TRUE(manager->Raycast(RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), hit, kAllLayers, 0, kInfinity));
    EXPECT_NEAR(hit.distance, boxDistance, 1e-4f);
    EXPECT_EQ(hit.faceID, 0xFFFFFFFFu);
    boxObject.SetActive(false);

    // A capsule along y of radius 0.5 and height 3, hit at y = 1.2 (on its upper cap).
    GameObject& capsuleObject = NewGameObject("Capsule", Vector3f(10.0f, 0.0f, 0.0f));
    CapsuleCollider& capsule = Add<CapsuleCollider>(capsuleObject);
    capsule.SetHeight(3.0f);
    // Half the height less the radius, 1.5 - 0.5, puts the centre of the upper cap at y = 1, so
    // the ray passes 0.2 above it. The half chord is the root of 0.25 - 0.04, about 0.458, and the
    // distance about 9.542. The radius is not set here, so the test relies on a default of 0.5.
    const float capY = 1.2f - 1.0f;
    const float capsuleDistance = 10.0f - std::sqrt(0.25f - capY * capY);
    ASSERT_TRUE(manager->Raycast(RayAlong(Vector3f(0.0f, 1.2f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), hit, kAllLayers, 0, kInfinity));
    EXPECT_NEAR(hit.distance, capsuleDistance, 1e-4f);
    // At y = 0.2 the ray meets the straight part of the capsule, so the distance is simply 10 -
    // 0.5.
    ASSERT_TRUE(manager->Raycast(RayAlong(Vector3f(0.0f, 0.2f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), hit, kAllLayers, 0, kInfinity));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_EQ(hit.collider, &capsule);
}

TEST_F(QueryTest, InfinityBehavesAsTheLargestFloatAndRaycastAllKeepsTheOrderFound)
{
    AddStaticBox("Far", Vector3f(1.0e30f, 0.0f, 0.0f), Vector3f(1.0e28f, 1.0e28f, 1.0e28f));
    const Ray ray = RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
    RaycastHit infinite, largest;
    const bool hitInfinite = manager->Raycast(ray, infinite, kAllLayers, 0, kInfinity);
    const bool hitLargest = manager->Raycast(ray, largest, kAllLayers, 0, std::numeric_limits<float>::max());
    // The test asks that both limits give the same answer, not that the distant box is hit, so it
    // does not depend on how the kit copes with such large coordinates.
    EXPECT_EQ(hitInfinite, hitLargest);
    EXPECT_EQ(infinite.distance, largest.distance);

    BoxCollider& near = AddStaticBox("Near", Vector3f(3.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    BoxCollider& mid = AddStaticBox("Mid", Vector3f(6.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    // The limit of 100 keeps the box at 1e30 out of the result, leaving the two close ones.
    const std::vector<RaycastHit>& all = manager->RaycastAll(ray, kAllLayers, 0, 100.0f);
    ASSERT_EQ(all.size(), 2u);
    // The order the kit found them in, whatever the distances.
    dynamic_array<RaycastHit> appended;
    // One element is put in beforehand to show that the interface adds to the array and does not
    // clear it. The hits therefore start at index 1, and the size is 1 + 2 = 3.
    appended.push_back(RaycastHit());
    GetRaycastInterface()->RaycastAll(ray, kAllLayers, 0, appended, 100.0f);
    ASSERT_EQ(appended.size(), 3u);
    EXPECT_EQ(appended[1].collider, all[0].collider);
    EXPECT_EQ(appended[2].collider, all[1].collider);
    // Either order is accepted here, so callers that need the closest hit first have to sort by
    // distance themselves.
    EXPECT_TRUE((all[0].collider == &near && all[1].collider == &mid) || (all[0].collider == &mid && all[1].collider == &near));
}

TEST_F(QueryTest, ATriangleMeshHitReportsTheSourceTriangle)
{
    // Two triangles of a unit quad in the plane x = 5.
    const PxVec3 points[4] = {{5, -1, -1}, {5, 1, -1}, {5, 1, 1}, {5, -1, 1}};
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    PxTriangleMeshDesc desc;
    // Points and indices are described by address, stride and count. A triangle takes three 16-bit
    // indices, 6 bytes, and the flag below has to match, since the kit otherwise reads indices as
    // 32-bit.
    desc.points = PxBoundedData{points, sizeof(PxVec3), 4};
    desc.triangles = PxBoundedData{triangles, 3 * sizeof(uint16_t), 2};
    desc.flags = PxMeshFlag::e16_BIT_INDICES;
    // The stream starts empty and serves both ways: cooking writes the mesh into it, and
    // createTriangleMesh then reads it back.
    MemoryStream stream(nullptr, 0);
    ASSERT_TRUE(GetPxCooking()->cookTriangleMesh(desc, stream));
    PxTriangleMesh* mesh = GetPxPhysics()->createTriangleMesh(stream);
    ASSERT_NE(mesh, nullptr);
    PxRigidStatic* actor = GetPxPhysics()->createRigidStatic(PxTransform());
    actor->createShape(PxTriangleMeshGeometry(mesh), *GetDefaultPxMaterial());
    GetPhysicsScene()->addActor(*actor);
    RaycastHit hit;
    // The quad is split along the line y = z. This ray, at y = -0.5 and z = 0.5, falls on the side
    // of points 0, 2 and 3, the second triangle. Cooking may reorder triangles, so the number has
    // to be mapped back to the source order.
    ASSERT_TRUE(manager->Raycast(RayAlong(Vector3f(0.0f, -0.5f, 0.5f), Vector3f(1.0f, 0.0f, 0.0f)), hit, kAllLayers, 0, kInfinity));
    EXPECT_EQ(hit.faceID, 1u);
    ASSERT_TRUE(manager->Raycast(RayAlong(Vector3f(0.0f, 0.5f, -0.5f), Vector3f(1.0f, 0.0f, 0.0f)), hit, kAllLayers, 0, kInfinity));
    EXPECT_EQ(hit.faceID, 0u);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // The fixture tracks game objects only, so the actor and the mesh are released by hand, the
    // user of the mesh before the mesh.
    actor->release();
    mesh->release();
}

TEST_F(QueryTest, BatchedRaycastHonoursItsMaximumAndTheDynamicColliderChoice)
{
    AddStaticBox("Static", Vector3f(0.0f, 0.0f, 2.0f), Vector3f(1.0f, 1.0f, 1.0f));
    Rigidbody& body = AddBodyWithSphere("Dynamic", Vector3f(0.0f, 0.0f, 5.0f), 0.5f);
    body.SetUseGravity(false);
    dynamic_array<BatchedRaycastSegment> segments;
    BatchedRaycastSegment toStatic;
    toStatic.start = Vector3f(0.0f, 0.0f, 0.0f);
    // The segments meet end to end at z = 3. The box lies from 1.5 to 2.5 and the sphere from 4.5
    // to 5.5, so each segment can hit exactly one of them.
    toStatic.end = Vector3f(0.0f, 0.0f, 3.0f);
    BatchedRaycastSegment toDynamic;
    toDynamic.start = Vector3f(0.0f, 0.0f, 3.0f);
    toDynamic.end = Vector3f(0.0f, 0.0f, 6.0f);
    segments.push_back(toStatic);
    segments.push_back(toDynamic);
    IRaycast& raycast = *GetRaycastInterface();
    struct Case { bool includeDynamic; int maximum; int expected; };
    // Both segments hit when dynamic bodies count; without them only the box remains. A maximum of
    // 0 gives no results, and 1 stops after one although two hits are possible.
    for (const Case& c : {Case{true, 8, 2}, Case{false, 8, 1}, Case{true, 0, 0}, Case{true, 1, 1}})
    {
        dynamic_array<BatchedRaycastResult> results;
        EXPECT_EQ(raycast.BatchedRaycast(segments, results, kAllLayers, c.includeDynamic, c.maximum, 0, false), c.expected)
            << c.includeDynamic << " " << c.maximum;
        ASSERT_EQ(int(results.size()), c.expected);
        if (c.expected == 2)
        {
            // With two hits the results follow the order of the segments, and segmentIndex leads
            // from a result back to its segment.
            EXPECT_EQ(results[0].segmentIndex, 0u);
            EXPECT_NEAR(results[0].point.z, 1.5f, 1e-4f);
            EXPECT_EQ(results[1].rigidbodyInstanceID, body.GetInstanceID());
        }
    }
}

// A particle is a sphere: it stops where its surface meets the collider, one radius before it,
// including when the step ends inside that radius without the centre reaching the surface.
TEST_F(QueryTest, BatchedRaycastStopsASegmentsSphereOneRadiusBeforeTheSurface)
{
    AddStaticBox("Wall", Vector3f(0.0f, 0.0f, 2.0f), Vector3f(1.0f, 1.0f, 1.0f));  // face at z = 1.5
    IRaycast& raycast = *GetRaycastInterface();
    struct Case
    {
        float radius;
        float endZ;
        bool hits;
        float stopZ;
    };
    // The sphere's front is at endZ plus the radius. Ending at 1.4 it reaches 1.65, past the face
    // at 1.5, and is stopped with its centre at 1.25; ending at 1.2 it reaches 1.45 and misses.
    // stopZ is not looked at for a miss.
    const Case cases[] = {
        {0.0f, 3.0f, true, 1.5f},    // a plain ray stops on the face
        {0.25f, 3.0f, true, 1.25f},  // through the face
        {0.25f, 1.4f, true, 1.25f},  // the centre stops short, the sphere does not
        {0.25f, 1.2f, false, 0.0f},  // the sphere stops short too
        {-1.0f, 3.0f, true, 1.5f},   // a negative radius is a plain ray
    };
    for (const Case& c : cases)
    {
        dynamic_array<BatchedRaycastSegment> segments;
        BatchedRaycastSegment segment;
        segment.start = Vector3f(0.0f, 0.0f, 0.0f);
        segment.end = Vector3f(0.0f, 0.0f, c.endZ);
        segment.radius = c.radius;
        segments.push_back(segment);
        dynamic_array<BatchedRaycastResult> results;
        EXPECT_EQ(raycast.BatchedRaycast(segments, results, kAllLayers, true, 8, 0, false), c.hits ? 1 : 0)
            << "radius " << c.radius << " end " << c.endZ;
        // The expectation above does not end the test, so results[0] may be read only if there is
        // exactly one result; the remaining cases still run.
        if (!c.hits || results.size() != 1)
            continue;
        // The reported point is where the centre of the sphere stops, not where its surface
        // touches the face.
        EXPECT_NEAR(results[0].point.z, c.stopZ, 1e-4f) << "radius " << c.radius << " end " << c.endZ;
        EXPECT_NEAR(results[0].normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(QueryTest, TheHitGameObjectIsTheRigidbodysGameObject)
{
    GameObject& parent = NewGameObject("Body", Vector3f(5.0f, 0.0f, 0.0f));
    Rigidbody& body = Add<Rigidbody>(parent);
    body.SetUseGravity(false);
    GameObject& child = NewGameObject("Part", Vector3f(5.0f, 0.0f, 0.0f), &TransformOf(parent));
    Add<SphereCollider>(child);
    RaycastHit hit;
    IRaycast& raycast = *GetRaycastInterface();
    ASSERT_TRUE(raycast.Raycast(RayAlong(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), kAllLayers, 0, hit, kInfinity));
    // The collider sits on the child, which has no rigidbody of its own, so it belongs to the
    // parent's body and the hit is credited to the parent. A hit that names no collider, as below,
    // gives null.
    EXPECT_EQ(raycast.GetHitGameObject(hit), &parent);
    EXPECT_EQ(raycast.GetHitGameObject(RaycastHit()), nullptr);
}
