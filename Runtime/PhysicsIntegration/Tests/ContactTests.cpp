/*
 * Checks which game objects hear about triggers, collisions and broken joints, how often, and with
 * what data. Most tests build a small scene, move or drop a body, call Step and then read the list
 * that PhysicsListener components fill. One test skips the simulation and passes handmade reports
 * to the manager's callbacks before it calls DeliverEvents. The list is shared and keeps growing,
 * so a test clears it before counting a new phase. After a listener's message mask changes, its
 * game object must be marked dirty for the change to count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

using namespace physx;

namespace
{
using ContactTest = PhysicsTest;

// Gives "listener <- other" for each delivery of one message. The result is sorted, so comparisons
// don't depend on the order in which the two sides are told.
std::vector<std::string> Heard(const std::string& message)
{
    std::vector<std::string> heard;
    for (const HeardPhysicsMessage& entry : HeardPhysicsMessages())
        if (entry.message == message)
            heard.push_back(entry.listener + " <- " + entry.argument);
    std::sort(heard.begin(), heard.end());
    return heard;
}

// Counts deliveries, not contacts: a pair with a listener on both sides adds two.
size_t CountOf(const std::string& message)
{
    return size_t(std::count_if(HeardPhysicsMessages().begin(), HeardPhysicsMessages().end(),
                                [&](const HeardPhysicsMessage& entry) { return entry.message == message; }));
}

// A kinematic sphere moved by its transform each fixed step, from x = -3 by 0.5 a step.
struct Mover
{
    Rigidbody* body;
    void MoveTo(float x) { static_cast<Transform*>(body->GetGameObject()->GetTransform())->SetPosition(Vector3f(x, 0.0f, 0.0f)); }
};

PxShape* FakeShape(int index)
{
    // Static storage gives distinct addresses that stay valid between calls. There is no shape
    // behind them, so they serve for comparison and must not be dereferenced; the index must be
    // below 8.
    static char storage[8];
    return reinterpret_cast<PxShape*>(&storage[index]);
}
}  // namespace

TEST_F(ContactTest, AKinematicSphereEntersStaysInAndLeavesAStaticTrigger)
{
    BoxCollider& trigger = AddStaticBox("Area", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f), true);
    PhysicsListener& areaListener = Add<PhysicsListener>(*trigger.GetGameObject());
    Rigidbody& body = AddBodyWithSphere("Shot", Vector3f(-3.0f, 0.0f, 0.0f), 0.25f);
    body.SetIsKinematic(true);
    Add<PhysicsListener>(*body.GetGameObject());
    Mover mover{&body};
    // The stops are -2.5, -2, -1.5, -1 and -0.5. The trigger begins at x = -1 and the radius is
    // 0.25, so the sphere first touches at the fourth stop, and the fifth is already a stay.
    for (int i = 0; i < 5; ++i)
    {
        mover.MoveTo(-3.0f + 0.5f * float(i + 1));
        Step();
    }
    EXPECT_EQ(Heard("OnTriggerEnter"), (std::vector<std::string>{"Area <- Shot", "Shot <- Area"}));
    EXPECT_EQ(CountOf("OnTriggerStay"), 0u);   // nobody handles it yet
    // Just the area's listener gets the stay handler, yet both sides are expected to hear the
    // message: one handler in the pair is enough.
    areaListener.supportedMessages = kSupportsOnTriggerStay;
    trigger.GetGameObject()->SetSupportedMessagesDirty();
    HeardPhysicsMessages().clear();
    // The same place as the last stop; a stay is due although the body hasn't moved.
    mover.MoveTo(-0.5f);
    Step();
    EXPECT_EQ(Heard("OnTriggerStay"), (std::vector<std::string>{"Area <- Shot", "Shot <- Area"}));
    HeardPhysicsMessages().clear();
    mover.MoveTo(5.0f);
    Step();
    EXPECT_EQ(Heard("OnTriggerExit"), (std::vector<std::string>{"Area <- Shot", "Shot <- Area"}));
    // The step in which the pair parts brings the exit without a last stay.
    EXPECT_EQ(CountOf("OnTriggerStay"), 0u);
}

TEST_F(ContactTest, DisablingAColliderEndsStayWithoutExit)
{
    BoxCollider& trigger = AddStaticBox("Area", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f), true);
    PhysicsListener& listener = Add<PhysicsListener>(*trigger.GetGameObject());
    listener.supportedMessages = kSupportsOnTriggerStay;
    trigger.GetGameObject()->SetSupportedMessagesDirty();
    Rigidbody& body = AddBodyWithSphere("Shot", Vector3f(0.0f, 0.0f, 0.0f), 0.25f);
    body.SetIsKinematic(true);
    Mover mover{&body};
    mover.MoveTo(0.1f);
    Step(2);
    // One and not two, because the sphere's game object has no listener.
    EXPECT_EQ(CountOf("OnTriggerEnter"), 1u);
    // Stay follows Enter in the same step's delivery.
    EXPECT_EQ(CountOf("OnTriggerStay"), 2u);
    HeardPhysicsMessages().clear();
    // Takes the shape out of the scene while the pair still overlaps. The pair is then forgotten
    // silently: neither stay nor exit follows.
    trigger.SetEnabled(false);
    Step(2);
    EXPECT_EQ(CountOf("OnTriggerStay"), 0u);
    EXPECT_EQ(CountOf("OnTriggerExit"), 0u);
}

TEST_F(ContactTest, ATriggerOnAKinematicBodysChildIsToldOnceOnEachGameObject)
{
    GameObject& carrier = NewGameObject("Carrier", Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody& carrierBody = Add<Rigidbody>(carrier);
    carrierBody.SetIsKinematic(true);
    Add<PhysicsListener>(carrier);
    GameObject& sensor = NewGameObject("Sensor", Vector3f(0.0f, 0.0f, 0.0f), &TransformOf(carrier));
    BoxCollider& box = Add<BoxCollider>(sensor);
    box.SetIsTrigger(true);
    Add<PhysicsListener>(sensor);
    Rigidbody& shot = AddBodyWithSphere("Shot", Vector3f(-3.0f, 0.0f, 0.0f), 0.25f);
    shot.SetIsKinematic(true);
    Add<PhysicsListener>(*shot.GetGameObject());
    Mover mover{&shot};
    // One jump from outside to the middle, so the whole approach falls into a single step.
    mover.MoveTo(0.0f);
    Step();
    // The trigger's side is told on the collider's own game object and on that of its body. The
    // other side hears of the sensor, the object that has the collider, and not of the carrier.
    EXPECT_EQ(Heard("OnTriggerEnter"), (std::vector<std::string>{"Carrier <- Shot", "Sensor <- Shot", "Shot <- Sensor"}));
}

TEST_F(ContactTest, ImmediateDestructionInAHandlerIsRefusedAndDeferredDestructionWorks)
{
    BoxCollider& trigger = AddStaticBox("Area", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f), true);
    PhysicsListener& listener = Add<PhysicsListener>(*trigger.GetGameObject());
    // Static so that the lambda can reach it without a capture.
    static bool sForbidden = false;
    // The initializer above runs once per process, so a repeated run needs this assignment.
    sForbidden = false;
    listener.onMessage = [](PhysicsListener&, const char*) { sForbidden = IsImmediateDestroyForbidden(); };
    Rigidbody& shot = AddBodyWithSphere("Shot", Vector3f(0.0f, 0.0f, 0.0f), 0.25f);
    shot.SetIsKinematic(true);
    SetImmediateDestroyForbidden(false);
    // The sphere starts inside the trigger, so this first step delivers an enter and the handler
    // samples the guard during delivery.
    Step();
    EXPECT_TRUE(sForbidden);
    // The guard is restored as it was, not forced off.
    EXPECT_FALSE(IsImmediateDestroyForbidden());
    // The second round starts with the guard on. Code that simply switched it off after delivery
    // would pass the first round and fail here.
    SetImmediateDestroyForbidden(true);
    Step();
    EXPECT_TRUE(IsImmediateDestroyForbidden());
    // The guard is global state, so it is put back for the tests that follow.
    SetImmediateDestroyForbidden(false);
}

TEST_F(ContactTest, TheFallingSphereReportsEnterToBothSidesAndStayOnlyWithAHandler)
{
    BoxCollider& floor = AddStaticBox("Floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(10.0f, 1.0f, 10.0f));
    PhysicsListener& floorListener = Add<PhysicsListener>(*floor.GetGameObject());
    floorListener.supportedMessages = kSupportsOnCollisionEnterOrExit;
    floor.GetGameObject()->SetSupportedMessagesDirty();
    Rigidbody& ball = AddBodyWithSphere("Ball", Vector3f(0.0f, 1.0f, 0.0f), 0.5f);
    Add<PhysicsListener>(*ball.GetGameObject());
    // The floor's top is at y = 0 and the ball's lowest point starts at 0.5; forty steps give it
    // time to fall and come to rest.
    Step(40);
    // These pointers lead into the shared list, so they are used up before the next Step can add
    // to it.
    std::vector<const HeardPhysicsMessage*> enters;
    for (const HeardPhysicsMessage& entry : HeardPhysicsMessages())
        if (entry.message == "OnCollisionEnter")
            enters.push_back(&entry);
    ASSERT_EQ(enters.size(), 2u);
    const CollisionRecord& record = enters[0]->collision;
    // The static side's recipient is the collider, and it has no rigidbody.
    const bool floorFirst = record.collider0 == &floor;
    EXPECT_EQ(floorFirst ? record.rigidbody0 : record.rigidbody1, nullptr);
    EXPECT_EQ(floorFirst ? record.rigidbody1 : record.rigidbody0, &ball);
    EXPECT_FALSE(record.contacts.empty());
    EXPECT_LE(record.contacts.size(), 16u);
    EXPECT_EQ(CountOf("OnCollisionStay"), 0u);
    floorListener.supportedMessages = kSupportsOnCollisionStay;
    floor.GetGameObject()->SetSupportedMessagesDirty();
    Step(3);
    // Three steps times two sides. Again a stay handler on the floor alone is enough for both.
    EXPECT_EQ(CountOf("OnCollisionStay"), 6u);
    // Each step's record holds that step's points only: the resting ball touches at one.
    for (const HeardPhysicsMessage& entry : HeardPhysicsMessages())
        if (entry.message == "OnCollisionStay")
            EXPECT_EQ(entry.collision.contacts.size(), 1u);
}

// Two boxes touch through an algorithm that keeps its own points; both sides still hear them.
TEST_F(ContactTest, ABoxDroppedOnABoxFloorTellsBothSidesItsContactsAndImpulse)
{
    BoxCollider& floor = AddStaticBox("Floor", Vector3f(0.0f, -0.5f, 0.0f), Vector3f(10.0f, 1.0f, 10.0f));
    // The mask has no stay bit, so resting on the floor adds no stay messages.
    Add<PhysicsListener>(*floor.GetGameObject()).supportedMessages = kSupportsOnCollisionEnterOrExit;
    floor.GetGameObject()->SetSupportedMessagesDirty();
    GameObject& crate = NewGameObject("Crate", Vector3f(0.0f, 1.0f, 0.0f));
    Add<Rigidbody>(crate);
    Add<BoxCollider>(crate);
    Add<PhysicsListener>(crate);
    Step(40);
    std::vector<const HeardPhysicsMessage*> enters;
    for (const HeardPhysicsMessage& entry : HeardPhysicsMessages())
        if (entry.message == "OnCollisionEnter")
            enters.push_back(&entry);
    ASSERT_EQ(enters.size(), 2u);
    for (const HeardPhysicsMessage* enter : enters)
    {
        // Names the listener in a failure, since both sides run through the same checks.
        SCOPED_TRACE(enter->listener);
        const CollisionRecord& record = enter->collision;
        ASSERT_FALSE(record.contacts.empty());
        EXPECT_LE(record.contacts.size(), CollisionRecord::kMaxContacts);
        for (const ContactPointRecord& contact : record.contacts)
        {
            // The sign depends on which side the record is for, so just the size is compared; the
            // same goes for the impulse below.
            EXPECT_NEAR(std::fabs(contact.normal.y), 1.0f, 1e-3f);
            EXPECT_NEAR(contact.point.y, 0.0f, 0.05f) << "on the floor's top face";
        }
        EXPECT_GT(std::fabs(record.impulse.y), 0.0f) << "the floor stopped the fall";
    }
}

TEST_F(ContactTest, HandMadeReportsAreRecordedAsTheRulesSay)
{
    // The two colliders stand ten units apart, so no real contact can mix with the handmade ones.
    BoxCollider& a = AddStaticBox("A", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    Rigidbody& body = AddBodyWithSphere("B", Vector3f(10.0f, 0.0f, 0.0f), 0.5f);
    Add<PhysicsListener>(*a.GetGameObject());
    Add<PhysicsListener>(*body.GetGameObject());
    // The shape's userData leads back to its collider, which gives access to the sphere that the
    // helper added.
    Collider* b = static_cast<Collider*>(body.GetActor()->shapes()[0]->userData);

    // Twenty points in one patch: sixteen are recorded.
    std::vector<uint8_t> stream;
    // The stream is one patch header, with the shared normal and the number of points, followed
    // directly by that many points.
    PxContactPatchHeader patch{PxVec3(0.0f, 1.0f, 0.0f), 20};
    stream.insert(stream.end(), reinterpret_cast<uint8_t*>(&patch), reinterpret_cast<uint8_t*>(&patch) + sizeof(patch));
    std::vector<float> impulses(20, 1.0f);
    for (int i = 0; i < 20; ++i)
    {
        PxContactStreamPoint point{PxVec3(float(i), 0.0f, 0.0f), 0.0f};
        stream.insert(stream.end(), reinterpret_cast<uint8_t*>(&point), reinterpret_cast<uint8_t*>(&point) + sizeof(point));
    }
    PxContactPairHeader header;
    header.actors[0] = a.GetShape()->getActor();
    header.actors[1] = body.GetActor();
    PxContactPair pair;
    pair.shapes[0] = a.GetShape();
    pair.shapes[1] = b->GetShape();
    pair.contactStream = stream.data();
    pair.contactStreamSize = uint32_t(stream.size());
    pair.contactCount = 20;
    // Says that contactImpulses is filled in; there is one value for each point.
    pair.flags = PxContactPairFlag::eINTERNAL_HAS_IMPULSES;
    pair.contactImpulses = impulses.data();
    // Found and lost in one report stands for a touch that began and ended within a step; it must
    // give an enter and then an exit.
    pair.events = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST;
    // The callback records the report; the messages go out in DeliverEvents.
    manager->onContact(header, &pair, 1);
    manager->DeliverEvents();
    // Enter and exit, each told to two listeners. The enters come first, at 0 and 1, and the exits
    // follow at 2 and 3.
    ASSERT_EQ(HeardPhysicsMessages().size(), 4u);
    EXPECT_EQ(HeardPhysicsMessages()[0].message, "OnCollisionEnter");
    EXPECT_EQ(HeardPhysicsMessages()[2].message, "OnCollisionExit");
    EXPECT_EQ(HeardPhysicsMessages()[0].collision.contacts.size(), 16u);
    // Twenty impulses of 1 along the normal (0, 1, 0) were given, but the sum covers just the
    // sixteen recorded points.
    EXPECT_FLOAT_EQ(HeardPhysicsMessages()[0].collision.impulse.y, 16.0f);

    // A deleted-shape trigger report for a pair never seen is dropped.
    HeardPhysicsMessages().clear();
    PxTriggerPair unknown;
    unknown.triggerShape = FakeShape(0);
    unknown.otherShape = FakeShape(1);
    unknown.status = PxPairFlag::eNOTIFY_TOUCH_LOST;
    // The flag says that the other shape is already deleted, so the manager may look the pair up
    // by address but must not read through the pointer.
    unknown.flags = PxTriggerPairFlag::eDELETED_SHAPE_OTHER;
    manager->onTrigger(&unknown, 1);
    manager->DeliverEvents();
    EXPECT_TRUE(HeardPhysicsMessages().empty());
}

TEST_F(ContactTest, ABrokenJointIsToldItsForceAndDestroyedWithTheGuardLiftedForThatCall)
{
    GameObject& gameObject = NewGameObject("Hinge");
    Add<PhysicsListener>(gameObject);
    TestJoint& joint = Add<TestJoint>(gameObject);
    // Taken before the step, because the reference to the joint dangles once the joint is
    // destroyed.
    const int32_t jointID = joint.GetInstanceID();
    // The force (3, 4, 0) has length 5, and that length is the argument expected in the message.
    joint.joint->breakWithForces(*GetPhysicsScene(), PxVec3(3.0f, 4.0f, 0.0f), PxVec3(0.0f, 0.0f, 0.0f));
    SetImmediateDestroyForbidden(false);
    Step();
    ASSERT_EQ(HeardPhysicsMessages().size(), 1u);
    EXPECT_EQ(HeardPhysicsMessages()[0].message, "OnJointBreak");
    EXPECT_EQ(HeardPhysicsMessages()[0].argument, std::to_string(5.0f));
    // The lookup by ID shows that the joint is gone without touching its memory.
    EXPECT_EQ(Object::IDToPointer(jointID), nullptr);
    // Destroying the joint changes the guard during delivery; afterwards it must be as it was
    // before the step.
    EXPECT_FALSE(IsImmediateDestroyForbidden());
}
