/*
 * Checks what colliders hand to PhysX by reading it back from the live shape: flags, filter words,
 * geometry, owning actor and local pose. Each test builds its game objects through the shared
 * physics fixture, changes one thing on the component and looks at the shape again. Two tests
 * differ: one loads old serialized box data, and one captures the log to check an error text. No
 * test here advances the simulation, so the results come from the component calls alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/PhysicsIntegration/ColliderFilterData.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

using namespace physx;

namespace
{
using ColliderTest = PhysicsTest;

// Box data of version 1, which stored half extents.
struct StoredOldBox
{
    Vector3f extents;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version marks the data as old; without it the loader would have no sign that these
        // are half extents.
        transfer.SetVersion(1);
        transfer.Transfer(extents, "m_Extents");
    }
};
}  // namespace

TEST_F(ColliderTest, AStaticBoxHasTheQueryAndSimulationFlagsAndATriggerSwapsThem)
{
    BoxCollider& box = AddStaticBox("Box", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    ASSERT_NE(box.GetShape(), nullptr);
    // 11 is 1 + 2 + 8, in PhysX the simulation, scene query and visualization flags.
    EXPECT_EQ(box.GetShape()->getFlags(), 11);
    EXPECT_EQ(box.GetRigidbody(), nullptr);
    box.SetIsTrigger(true);
    // The trigger flag, 4, takes the place of the simulation flag, 1. PhysX doesn't allow both on
    // one shape, while queries and visualization stay on.
    EXPECT_EQ(box.GetShape()->getFlags(), 6 | 8);
    box.SetIsTrigger(false);
    EXPECT_EQ(box.GetShape()->getFlags(), 11);
}

TEST_F(ColliderTest, FilterWordsCarryLayerReportsColliderAndKind)
{
    GameObject& gameObject = NewGameObject("Layered");
    gameObject.SetLayer(9);
    PhysicsListener& listener = Add<PhysicsListener>(gameObject);
    listener.supportedMessages = kSupportsOnCollisionEnterOrExit;
    // The message mask is set and marked dirty before the box is added, so the box's first filter
    // words already reflect it.
    gameObject.SetSupportedMessagesDirty();
    BoxCollider& box = Add<BoxCollider>(gameObject);
    const PxFilterData simulation = box.GetShape()->getSimulationFilterData();
    const uintptr_t address = reinterpret_cast<uintptr_t>(&box);
    // The low byte holds the layer, 9; the bits above it hold the rest.
    EXPECT_EQ(simulation.word0, 9u | 0x21400u);
    EXPECT_EQ(simulation.word1, uint32_t(address));
    EXPECT_EQ(simulation.word2, 1u);
    // The collider's address is split over two words, low half in word1 and high half here.
    // Widening to 64 bits first keeps the shift by 32 defined where pointers have 32 bits.
    EXPECT_EQ(simulation.word3, uint32_t(uint64_t(address) >> 32));
    EXPECT_EQ(ColliderFromFilterData(simulation), &box);
    // The kind is written to the simulation words alone: word2 is 1 there and 0 in the query
    // words.
    EXPECT_EQ(box.GetShape()->getQueryFilterData().word2, 0u);

    // A static collider follows its game object's messages without being made again.
    PxShape* shape = box.GetShape();
    listener.supportedMessages = kSupportsOnCollisionStay;
    gameObject.SetSupportedMessagesDirty();
    EXPECT_EQ(box.GetShape(), shape);
    // 0x21C00 is 0x21400 with the bit 0x800 added. The bit 0x400 stays set although the listener
    // no longer asks for enter or exit.
    EXPECT_EQ(shape->getSimulationFilterData().word0, 9u | 0x21C00u);

    // A layer change rewrites the low byte only.
    gameObject.SetLayer(4);
    MessageData none;
    // The message is sent explicitly, with an empty payload, so the collider's own handler does
    // the rewrite.
    box.SendMessageToComponents(kOnLayersChanged, none);
    EXPECT_EQ(shape->getSimulationFilterData().word0, 4u | 0x21C00u);
    EXPECT_EQ(shape->getSimulationFilterData().word2, 1u);
    // The query words must follow the layer too, or queries would go on filtering by the old one.
    EXPECT_EQ(shape->getQueryFilterData().word0, 4u | 0x21C00u);
}

TEST_F(ColliderTest, AChildColliderBecomesAShapeOfItsParentsBody)
{
    GameObject& parent = NewGameObject("Body", Vector3f(0.0f, 5.0f, 0.0f));
    Rigidbody& body = Add<Rigidbody>(parent);
    GameObject& child = NewGameObject("Child", Vector3f(1.0f, 0.0f, 0.0f), &TransformOf(parent));
    SphereCollider& sphere = Add<SphereCollider>(child);
    EXPECT_EQ(sphere.GetRigidbody(), &body);
    EXPECT_EQ(sphere.GetShape()->getActor(), body.GetActor());
    // 2 marks a shape on a body, where a static collider has 1.
    EXPECT_EQ(sphere.GetShape()->getSimulationFilterData().word2, 2u);
    // The pose is relative to the body: the parent's height of 5 plays no part, and the child's
    // offset of 1 remains.
    EXPECT_NEAR(sphere.GetShape()->getLocalPose().p.x, 1.0f, 1e-6f);
    // Without the body the collider becomes static.
    DestroyObjectImmediate(&body, true);
    EXPECT_EQ(sphere.GetRigidbody(), nullptr);
    // The shape is fetched again because the change from body to static may have made a new one.
    ASSERT_NE(sphere.GetShape(), nullptr);
    EXPECT_EQ(sphere.GetShape()->getSimulationFilterData().word2, 1u);
}

TEST_F(ColliderTest, PrimitiveGeometryFollowsScaleWithItsLowerBounds)
{
    GameObject& boxObject = NewGameObject("Box");
    TransformOf(boxObject).SetLocalScale(Vector3f(-2.0f, 1.0f, 3.0f));
    BoxCollider& box = Add<BoxCollider>(boxObject);
    box.SetSize(Vector3f(1.0f, 0.0f, 1.0f));
    PxBoxGeometry boxGeometry;
    ASSERT_TRUE(box.GetShape()->getBoxGeometry(boxGeometry));
    // Half the size times the absolute scale: 0.5 * 2 = 1 for x despite the negative scale, and
    // 0.5 * 3 = 1.5 for z. The y size of 0 is raised to the float epsilon.
    EXPECT_FLOAT_EQ(boxGeometry.halfExtents.x, 1.0f);
    EXPECT_FLOAT_EQ(boxGeometry.halfExtents.y, 1.1920929e-7f);
    EXPECT_FLOAT_EQ(boxGeometry.halfExtents.z, 1.5f);

    GameObject& sphereObject = NewGameObject("Sphere");
    SphereCollider& sphere = Add<SphereCollider>(sphereObject);
    sphere.SetRadius(0.0f);
    PxSphereGeometry sphereGeometry;
    ASSERT_TRUE(sphere.GetShape()->getSphereGeometry(sphereGeometry));
    EXPECT_FLOAT_EQ(sphereGeometry.radius, 1e-5f);

    struct Case { Vector3f scale; int32_t direction; float radius; float halfHeight; };
    // The radius scales with the larger of the two cross axes, and the half height is half the
    // scaled height less the radius. With radius 0.5 and height 1, scale (1, 4, 1) along y gives 2
    // - 0.5 = 1.5. Scale (2, 3, 4) gives radius 2 and 1.5 - 2, which is negative, so the lower
    // limit of 0.5e-5 applies.
    const Case cases[] = {
        {Vector3f(2.0f, 3.0f, 4.0f), 1, 2.0f, 0.5e-5f},
        {Vector3f(-2.0f, -3.0f, -4.0f), 1, 2.0f, 0.5e-5f},
        {Vector3f(1.0f, 1.0f, 1.0f), 1, 0.5f, 0.5e-5f},
        {Vector3f(1.0f, 4.0f, 1.0f), 1, 0.5f, 1.5f},
        {Vector3f(4.0f, 1.0f, 1.0f), 0, 0.5f, 1.5f},
        {Vector3f(1.0f, 4.0f, 1.0f), 7, 0.5f, 1.5f},   // a stored direction out of range counts as y
    };
    for (const Case& c : cases)
    {
        GameObject& capsuleObject = NewGameObject("Capsule");
        TransformOf(capsuleObject).SetLocalScale(c.scale);
        CapsuleCollider& capsule = Add<CapsuleCollider>(capsuleObject);
        capsule.SetDirection(c.direction);
        // Makes the shape again, so the geometry read below is built from the direction just set.
        capsule.Recreate();
        PxCapsuleGeometry geometry;
        ASSERT_TRUE(capsule.GetShape()->getCapsuleGeometry(geometry));
        EXPECT_FLOAT_EQ(geometry.radius, c.radius) << c.direction;
        EXPECT_NEAR(geometry.halfHeight, c.halfHeight, 1e-7f) << c.direction;
    }
}

TEST_F(ColliderTest, OldBoxDataWithHalfExtentsLoadsAsTheFullSize)
{
    GameObject& gameObject = NewGameObject("Old box");
    BoxCollider& box = Add<BoxCollider>(gameObject);
    StoredOldBox stored{Vector3f(0.5f, 1.0f, 2.0f)};
    CheckedReadTransferBytes(stored, box, 0, "BoxCollider");
    // Each stored half extent comes back doubled: 0.5, 1 and 2 become 1, 2 and 4.
    EXPECT_EQ(box.GetSize().x, 1.0f);
    EXPECT_EQ(box.GetSize().y, 2.0f);
    EXPECT_EQ(box.GetSize().z, 4.0f);
}

TEST_F(ColliderTest, ANonFiniteRelativeMatrixIsReportedWithTheHierarchyPath)
{
    GameObject& parent = NewGameObject("Body");
    Add<Rigidbody>(parent);
    GameObject& child = NewGameObject("Broken", Vector3f(0.0f, 0.0f, 0.0f), &TransformOf(parent));
    SphereCollider& sphere = Add<SphereCollider>(child);
    // Starts after the setup, so what it captures comes from the SetCenter call.
    LogCapture log;
    // The shape already exists, so the setter recomputes its matrix at once and the infinity shows
    // up there.
    sphere.SetCenter(Vector3f(std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_TRUE(log.Contains("Infinity or NaN floating point numbers appear when calculating the transform matrix for a "
                             "Collider. Scene hierarchy path \"Body/Broken\"",
                             kLogTypeError));
}

TEST_F(ColliderTest, DisablingKeepsTheIgnoreSetAndDeactivatingEmptiesItOnBothSides)
{
    BoxCollider& a = AddStaticBox("A", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    BoxCollider& b = AddStaticBox("B", Vector3f(5.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    a.AddToIgnoreSet(b);
    // Added from one side, seen from the other: the relation is kept in both colliders.
    EXPECT_TRUE(b.IsIgnoring(&a));
    a.SetEnabled(false);
    EXPECT_EQ(a.GetShape(), nullptr);
    // The set outlives the shape, so enabling the collider again doesn't lose the ignored pairs.
    EXPECT_TRUE(a.IsIgnoring(&b));
    EXPECT_TRUE(b.IsIgnoring(&a));
    a.SetEnabled(true);
    // The collider is enabled again first, so what empties the sets is the deactivation and not
    // the earlier disabling.
    a.GetGameObject()->SetActive(false);
    EXPECT_FALSE(a.IsIgnoring(&b));
    EXPECT_FALSE(b.IsIgnoring(&a));
}
