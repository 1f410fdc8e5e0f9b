/*
 * Checks which enter, stay and exit messages reach game objects as their colliders touch, and the
 * table that holds one record per touching collider pair. ContactScene builds a ground and crates
 * with recorders attached; a test steps the world, moves or changes something, steps again and
 * counts the messages each receiver got. Messages accumulate across steps, so tests that care
 * about a later phase clear them first. The table tests at the end work on a hash or on a
 * ContactTable2D of their own, without stepping the world.
 */
#include <algorithm>
#include <vector>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collision2DView.h"
#include "Runtime/PhysicsIntegration/Physics2D/ContactTable2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
using CollisionListener2DTest = Physics2DTest;

// Plain pointers to the parts of one crate. They own nothing and become invalid once the game
// object is destroyed.
struct Crate
{
    GameObject* gameObject;
    Rigidbody2D* rigidbody;
    BoxCollider2D* box;
};

// The ground gets no rigidbody, which makes it static and leaves the rigidbody field empty in what
// the crate sees.
class ContactScene : public Physics2DTest
{
protected:
    // A static ground with its top at y = 0 and a crate of size 1 whose bottom is at y.
    void MakeGround()
    {
        GameObject& ground = MakeGameObject("Ground", Vector3f(0.0f, -0.5f, 0.0f));
        groundBox = &AddBox(ground, Vector2f(20.0f, 1.0f));
        AddRecorder(ground);
    }
    // The parameter is the crate's lower edge, and half its height is added for the centre: a
    // bottom of 0.2 puts the centre at 0.7, and a negative bottom starts the crate inside the
    // ground.
    Crate MakeCrate(const char* name, float x, float bottom)
    {
        GameObject& gameObject = MakeGameObject(name, Vector3f(x, bottom + 0.5f, 0.0f));
        Rigidbody2D& rigidbody = AddRigidbody(gameObject);
        BoxCollider2D& box = AddBox(gameObject);
        AddRecorder(gameObject);
        return {&gameObject, &rigidbody, &box};
    }
    size_t Count(const char* receiver, const char* message) const { return MessagesTo(receiver, message).size(); }

    BoxCollider2D* groundBox = nullptr;
};

// The crate falls 0.2 before it lands, so enter comes during the 30 steps, and it must come once
// however many stays follow.
TEST_F(ContactScene, ARestingCrateGetsEnterThenStaysThenExit)
{
    MakeGround();
    Crate crate = MakeCrate("Crate", 0.0f, 0.2f);
    Step(30);
    EXPECT_EQ(Count("Crate", "OnCollisionEnter2D"), 1u);
    EXPECT_EQ(Count("Ground", "OnCollisionEnter2D"), 1u);
    EXPECT_GT(Count("Crate", "OnCollisionStay2D"), 0u);
    EXPECT_EQ(Count("Crate", "OnCollisionExit2D"), 0u);
    // Teleporting far above the ground ends the contact; the next step has to report the exit to
    // both sides.
    TransformOf(*crate.gameObject).SetPosition(Vector3f(0.0f, 10.0f, 0.0f));
    Step();
    EXPECT_EQ(Count("Crate", "OnCollisionExit2D"), 1u);
    EXPECT_EQ(Count("Ground", "OnCollisionExit2D"), 1u);
    EXPECT_EQ(world.GetContactCount(), 0);
    // The record must leave the table with the exit, or the pair could not enter afresh later.
    EXPECT_EQ(GetPhysicsWorld2D()->listener.GetTable().LiveCount(), 0u);
}

TEST_F(ContactScene, APairThatBeginsAndEndsBeforeItsReportGetsEnterAndExitInOnePass)
{
    MakeGround();
    Crate crate = MakeCrate("Crate", 0.0f, -0.1f);
    // Stepping the library's world directly simulates without the pass that sends messages. The
    // contact therefore begins here and ends in the second direct step, and the listener has to
    // remember both until Step reports them.
    world.Step(0.02f, 8, 3);
    crate.rigidbody->GetBody()->SetTransform(b2Vec2(0.0f, 10.0f), 0.0f);
    world.Step(0.02f, 8, 3);
    Step();
    const std::vector<RecordedMessage2D> messages = MessagesTo("Crate");
    // Two messages and no stay between them: the pair was no longer touching when the report ran.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, "OnCollisionEnter2D");
    EXPECT_EQ(messages[1].message, "OnCollisionExit2D");
}

// The upper crate starts with its bottom at 1, exactly on top of the lower one, and 150 steps give
// the stack time to come to rest and fall asleep.
TEST_F(ContactScene, StaysPauseWhileBothBodiesSleepAndResumeWhenOneWakes)
{
    MakeGround();
    Crate lower = MakeCrate("Lower", 0.0f, 0.0f);
    Crate upper = MakeCrate("Upper", 0.0f, 1.0f);
    Step(150);
    ASSERT_TRUE(lower.rigidbody->IsSleeping());
    ASSERT_TRUE(upper.rigidbody->IsSleeping());
    // Clears the messages from the time before sleep, so that silence can be checked.
    RecordedMessages2D().clear();
    Step(5);
    // Neither the sleeping pair nor the sleeping crate against the ground without rigidbody.
    EXPECT_TRUE(RecordedMessages2D().empty());
    upper.rigidbody->SetSleeping(false);
    Step();
    // Upper touches only Lower, hence one stay. Lower touches Upper and the ground, hence two.
    EXPECT_EQ(Count("Upper", "OnCollisionStay2D"), 1u);
    // The woken crate wakes the one it rests on, whose stay with the ground resumes too.
    EXPECT_EQ(Count("Lower", "OnCollisionStay2D"), 2u);
}

// A new size replaces the fixtures, so the library ends the old contact and begins another.
// Records are keyed by the pair of colliders and not by fixtures, so the pair counts as touching
// throughout: three steps, three stays.
TEST_F(ContactScene, ResizingARestingBoxKeepsItsStays)
{
    MakeGround();
    Crate crate = MakeCrate("Crate", 0.0f, 0.0f);
    Step(5);
    RecordedMessages2D().clear();
    crate.box->SetSize(Vector2f(1.5f, 1.0f));
    Step(3);
    EXPECT_EQ(Count("Crate", "OnCollisionStay2D"), 3u);
    EXPECT_EQ(Count("Crate", "OnCollisionEnter2D"), 0u);
    EXPECT_EQ(Count("Crate", "OnCollisionExit2D"), 0u);
}

// Removing the fixtures by disabling ends the pair silently, unlike moving the crate away, which
// sends an exit to both sides.
TEST_F(ContactScene, ADisabledColliderSendsNoExit)
{
    MakeGround();
    Crate crate = MakeCrate("Crate", 0.0f, 0.0f);
    Step(3);
    crate.box->SetEnabled(false);
    Step(3);
    EXPECT_EQ(Count("Crate", "OnCollisionExit2D"), 0u);
    EXPECT_EQ(Count("Ground", "OnCollisionExit2D"), 0u);
}

// The setting decides whether a collider change made inside a handler cuts off the messages still
// due for that contact. The order of the two sides is left open, so the test counts both together:
// 1 enter when the change stops them, 2 when it does not.
TEST_F(ContactScene, DisablingInTheEnterHandlerStopsTheOtherSideOnlyWhenTheSettingSaysSo)
{
    for (bool stops : {true, false})
    {
        MakeGround();
        Crate crate = MakeCrate("Crate", 0.0f, 0.0f);
        // Set on every round, because the loop shares one settings object.
        settings.m_ChangeStopsCallbacks = stops;
        bool disabled = false;
        // Whichever side hears of the contact first disables its own collider.
        for (GameObject* side : {crate.gameObject, groundBox->GetGameObject()})
        {
            auto* recorder = static_cast<MessageRecorder2D*>(side->FindComponentByExactClassID(MessageRecorder2D::kClassID));
            Collider2D* own = static_cast<Collider2D*>(side->FindComponentDerivedFrom(Collider2D::kClassID));
            // The flag is captured by reference so both recorders share it, and it lives until the
            // objects are destroyed at the end of the round. The collider pointer is captured by
            // value, since it is local to this loop.
            recorder->reaction = [&disabled, own](const RecordedMessage2D&) {
                // Only the first message disables a collider; otherwise the second side would
                // switch off its own as well.
                if (!disabled)
                    own->SetEnabled(false);
                disabled = true;
            };
        }
        RecordedMessages2D().clear();
        Step();
        const size_t enters = Count("Crate", "OnCollisionEnter2D") + Count("Ground", "OnCollisionEnter2D");
        EXPECT_EQ(enters, stops ? 1u : 2u) << stops;
        // The next round needs an empty scene. Without the clear below, the list would keep
        // pointers to destroyed objects.
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject, true);
        gameObjects.clear();
    }
}

// A contact is sent to the rigidbody's game object and to the collider's. When both are the same
// object, the message must not arrive twice.
TEST_F(ContactScene, EachGameObjectGetsAMessageOnceAndTheRigidbodyFirst)
{
    MakeGround();
    // Rigidbody and collider on one game object: once.
    MakeCrate("Single", -3.0f, 0.0f);
    // Rigidbody on the parent, collider on the child: once on each, the parent first.
    GameObject& parent = MakeGameObject("Parent", Vector3f(3.0f, 0.5f, 0.0f));
    AddRigidbody(parent);
    AddRecorder(parent);
    // Placed at the same world position as the parent, so the child's box rests on the ground with
    // its bottom at 0. It spans x from 2.5 to 3.5 and does not touch the crate at -3.
    GameObject& child = MakeGameObject("Child", Vector3f(3.0f, 0.5f, 0.0f), &TransformOf(parent));
    AddBox(child);
    AddRecorder(child);
    Step();
    EXPECT_EQ(Count("Single", "OnCollisionEnter2D"), 1u);
    EXPECT_EQ(Count("Parent", "OnCollisionEnter2D"), 1u);
    EXPECT_EQ(Count("Child", "OnCollisionEnter2D"), 1u);
    std::vector<std::string> order;
    // The ground and the single crate record messages too, so only the two receivers in question
    // are kept, in the order of arrival.
    for (const RecordedMessage2D& entry : RecordedMessages2D())
        if (entry.receiver == "Parent" || entry.receiver == "Child")
            order.push_back(entry.receiver);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "Parent");
    EXPECT_EQ(order[1], "Child");
}

// Both messages describe one contact, but each side gets it turned round: colliders swapped,
// normal and relative velocity negated.
TEST_F(ContactScene, EachSideSeesTheCollisionFromItsOwnPointOfView)
{
    MakeGround();
    Crate crate = MakeCrate("Crate", 0.0f, 0.3f);
    // The downward speed makes sure the crate hits the ground with a relative velocity that is not
    // 0 in y.
    crate.rigidbody->SetVelocity(Vector2f(1.0f, -5.0f));
    Step(10);
    std::vector<RecordedMessage2D> crateSide = MessagesTo("Crate", "OnCollisionEnter2D");
    std::vector<RecordedMessage2D> groundSide = MessagesTo("Ground", "OnCollisionEnter2D");
    ASSERT_EQ(crateSide.size(), 1u);
    ASSERT_EQ(groundSide.size(), 1u);
    const Collision2DView fromCrate = ViewCollision2D(crateSide[0].record);
    const Collision2DView fromGround = ViewCollision2D(groundSide[0].record);
    // The collider and rigidbody fields name the other side.
    EXPECT_EQ(fromCrate.collider, groundBox);
    EXPECT_EQ(fromCrate.otherCollider, crate.box);
    // The ground has no rigidbody, so the other side's field is null here, while the collider is
    // still set.
    EXPECT_EQ(fromCrate.rigidbody, nullptr);
    EXPECT_EQ(fromGround.collider, crate.box);
    EXPECT_EQ(fromGround.otherCollider, groundBox);
    EXPECT_EQ(fromGround.rigidbody, crate.rigidbody);
    EXPECT_EQ(fromCrate.normal.y, -fromGround.normal.y);
    // Without this check two zero normals would pass the comparison above, as 0 equals -0. The
    // same goes for the velocity below.
    EXPECT_NE(fromCrate.normal.y, 0.0f);
    EXPECT_EQ(fromCrate.relativeVelocity.y, -fromGround.relativeVelocity.y);
    EXPECT_NE(fromCrate.relativeVelocity.y, 0.0f);
    EXPECT_GT(fromCrate.contactCount, 0);
}

// A trigger handler receives the other collider itself instead of a collision record.
TEST_F(ContactScene, TriggerMessagesCarryTheOtherColliderAndNoPoints)
{
    MakeGround();
    groundBox->SetIsTrigger(true);
    // The crate starts 0.3 deep in the trigger, so one step is enough for the enter.
    Crate crate = MakeCrate("Crate", 0.0f, -0.3f);
    Step();
    std::vector<RecordedMessage2D> crateSide = MessagesTo("Crate", "OnTriggerEnter2D");
    std::vector<RecordedMessage2D> groundSide = MessagesTo("Ground", "OnTriggerEnter2D");
    ASSERT_EQ(crateSide.size(), 1u);
    ASSERT_EQ(groundSide.size(), 1u);
    EXPECT_EQ(crateSide[0].other, groundBox);
    EXPECT_EQ(groundSide[0].other, crate.box);
    const ContactRecord2D* record =
        GetPhysicsWorld2D()->listener.GetTable().Find(MakeColliderPairKey2D(groundBox, crate.box));
    ASSERT_NE(record, nullptr);
    // Sensors produce no contact points in Box2D, and the record keeps its velocity at 0 along
    // with them.
    EXPECT_EQ(record->contactCount, 0);
    EXPECT_EQ(record->relativeVelocity.y, 0.0f);
}

// Box2D creates no contact between two bodies when neither is dynamic, so these messages cannot
// come from the library's contacts and the overlap has to be found another way.
TEST_F(ContactScene, AKinematicTriggerMovedIntoAStaticBoxEntersAndLeaves)
{
    GameObject& wall = MakeGameObject("Wall");
    AddBox(wall, Vector2f(2.0f, 2.0f));
    AddRecorder(wall);
    GameObject& probe = MakeGameObject("Probe", Vector3f(5.0f, 0.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(probe);
    rigidbody.SetIsKinematic(true);
    CircleCollider2D& circle = AddCircle(probe, 0.5f);
    circle.SetIsTrigger(true);
    AddRecorder(probe);
    Step();
    EXPECT_TRUE(RecordedMessages2D().empty());
    // The circle now covers x from 0 to 1, inside the box that reaches from -1 to 1. Of the two
    // steps the first sends the enter and the second the one stay.
    TransformOf(probe).SetPosition(Vector3f(0.5f, 0.0f, 0.0f));
    Step(2);
    EXPECT_EQ(Count("Probe", "OnTriggerEnter2D"), 1u);
    EXPECT_EQ(Count("Wall", "OnTriggerEnter2D"), 1u);
    EXPECT_EQ(Count("Probe", "OnTriggerStay2D"), 1u);
    TransformOf(probe).SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(Count("Probe", "OnTriggerExit2D"), 1u);
    EXPECT_EQ(Count("Wall", "OnTriggerExit2D"), 1u);
}

// The probe is kinematic and the wall static, so the pair is again one for which the library keeps
// no contact. Its end has to be noticed when a fixture is removed.
TEST_F(ContactScene, ATrackedSensorPairEndsWhenEitherFixtureGoes)
{
    GameObject& wall = MakeGameObject("Wall");
    BoxCollider2D& box = AddBox(wall, Vector2f(2.0f, 2.0f));
    AddRecorder(wall);
    GameObject& probe = MakeGameObject("Probe", Vector3f(0.5f, 0.0f, 0.0f));
    AddRigidbody(probe).SetIsKinematic(true);
    AddCircle(probe, 0.5f).SetIsTrigger(true);
    AddRecorder(probe);
    Step();
    ASSERT_EQ(Count("Probe", "OnTriggerEnter2D"), 1u);
    // Disabled while overlapping: no exit; enabled again: a new enter.
    box.SetEnabled(false);
    Step();
    EXPECT_EQ(Count("Probe", "OnTriggerExit2D"), 0u);
    box.SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Probe", "OnTriggerEnter2D"), 2u);
    // Destroyed while overlapping: the pair and its record go with it.
    DestroyObjectImmediate(&wall, true);
    // Taken out of the list so that no pointer to the destroyed wall stays in it; the search only
    // compares addresses.
    gameObjects.erase(std::find(gameObjects.begin(), gameObjects.end(), &wall));
    Step(2);
    EXPECT_EQ(Count("Probe", "OnTriggerExit2D"), 0u);
    EXPECT_EQ(GetPhysicsWorld2D()->listener.GetTable().LiveCount(), 0u);
}

// Each fixture here takes part in more than one pair or shares a partner with others, so ending
// one pair must leave its neighbours in the table untouched.
TEST_F(ContactScene, TrackedSensorPairsSharingFixturesBeginOnceAndEndOnlyTheirOwn)
{
    GameObject& wall = MakeGameObject("Wall");
    AddBox(wall, Vector2f(4.0f, 4.0f));
    AddRecorder(wall);
    // The explicit return type matters: without it the lambda would return a copy instead of the
    // game object in the scene.
    auto probe = [&](const char* name, float x) -> GameObject& {
        GameObject& gameObject = MakeGameObject(name, Vector3f(x, 0.0f, 0.0f));
        AddRigidbody(gameObject).SetIsKinematic(true);
        AddCircle(gameObject, 0.5f).SetIsTrigger(true);
        AddRecorder(gameObject);
        return gameObject;
    };
    // Left and Middle touch each other (two kinematic triggers: one pair, found from both sides)
    // and all three touch the wall.
    GameObject& left = probe("Left", -1.2f);
    GameObject& middle = probe("Middle", -0.4f);
    GameObject& right = probe("Right", 1.2f);
    Step(3);
    EXPECT_EQ(Count("Left", "OnTriggerEnter2D"), 2u);
    EXPECT_EQ(Count("Middle", "OnTriggerEnter2D"), 2u);
    EXPECT_EQ(Count("Right", "OnTriggerEnter2D"), 1u);
    EXPECT_EQ(Count("Wall", "OnTriggerEnter2D"), 3u);
    // The four pairs are Left with Middle and each of the three probes with the wall. Three steps
    // must not add more enters.
    EXPECT_EQ(GetPhysicsWorld2D()->listener.GetTable().LiveCount(), 4u);

    // The middle probe goes with two pairs; the others' pairs stay as they were.
    DestroyObjectImmediate(&middle, true);
    gameObjects.erase(std::find(gameObjects.begin(), gameObjects.end(), &middle));
    Step(2);
    EXPECT_EQ(GetPhysicsWorld2D()->listener.GetTable().LiveCount(), 2u);
    EXPECT_EQ(Count("Left", "OnTriggerEnter2D"), 2u);
    EXPECT_EQ(Count("Wall", "OnTriggerEnter2D"), 3u);
    EXPECT_EQ(Count("Left", "OnTriggerExit2D"), 0u);
    EXPECT_EQ(Count("Wall", "OnTriggerExit2D"), 0u);

    // Only the pair of Right and the wall ends. Left still overlaps the wall and must not hear of
    // it.
    TransformOf(right).SetPosition(Vector3f(8.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(Count("Right", "OnTriggerExit2D"), 1u);
    EXPECT_EQ(Count("Wall", "OnTriggerExit2D"), 1u);
    EXPECT_EQ(Count("Left", "OnTriggerExit2D"), 0u);
    TransformOf(left).SetPosition(Vector3f(-8.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(Count("Left", "OnTriggerExit2D"), 1u);
    // One exit from Right's leaving and one from Left's, after which the table is empty.
    EXPECT_EQ(Count("Wall", "OnTriggerExit2D"), 2u);
    EXPECT_EQ(GetPhysicsWorld2D()->listener.GetTable().LiveCount(), 0u);
    // Back into the wall: a new enter for the pair that ended.
    TransformOf(left).SetPosition(Vector3f(-1.2f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(Count("Left", "OnTriggerEnter2D"), 3u);
    EXPECT_EQ(Count("Wall", "OnTriggerEnter2D"), 4u);
}

// Works the hash out separately and compares. The two IDs enter at different steps, a in the first
// and b in the second, and all arithmetic is unsigned, so overflow wraps modulo 2^32.
TEST(ContactTable2D, HashesMixTheTwoInstanceIDsAsTheFourSteps)
{
    auto byHand = [](uint32_t a, uint32_t b) {
        uint32_t h = (a + 0x7ED55D16u) + (a << 12);
        h = h ^ b ^ 0xC761C23Cu ^ (h >> 19);
        h = (h + 0x165667B1u) + (h << 5);
        return (h + 0xD3A2646Cu) ^ (h << 9);
    };
    struct HashCase
    {
        int32_t a;
        int32_t b;
        uint32_t expected;
    };
    // Negative IDs are taken by their bit pattern: -8 is 0xFFFFFFF8. The smallest int is written
    // as a subtraction because 2147483648 does not fit an int literal.
    const HashCase cases[] = {
        {0, 0, byHand(0, 0)}, {1, 2, byHand(1, 2)}, {-8, 40, byHand(0xFFFFFFF8u, 40)},
        {2147483647, -2147483647 - 1, byHand(0x7FFFFFFFu, 0x80000000u)},
    };
    for (const HashCase& c : cases)
        EXPECT_EQ(HashColliderPair2D(c.a, c.b), c.expected) << c.a << ", " << c.b;
    // A worked value: a = 1, b = 2.
    uint32_t h = 0x7ED55D17u + 0x1000u;
    h = h ^ 2u ^ 0xC761C23Cu ^ (h >> 19);
    h = (h + 0x165667B1u) + (h << 5);
    EXPECT_EQ(HashColliderPair2D(1, 2), (h + 0xD3A2646Cu) ^ (h << 9));
}

// Follows the bucket count through filling, erasing and refilling. Resizing happens on insertion,
// and erased entries are dropped when the buckets are laid out anew.
TEST_F(CollisionListener2DTest, TheContactTableGrowsAboveHalfUsedAndShrinksBelowAFifthLive)
{
    std::vector<GameObject*> owners;
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 80; ++i)
    {
        // The boxes stand 10 apart; they serve only as colliders to form keys from.
        GameObject& gameObject = MakeGameObject("Pair", Vector3f(float(i) * 10.0f, 100.0f, 0.0f));
        colliders.push_back(&AddBox(gameObject));
    }
    ContactTable2D table;
    EXPECT_EQ(table.BucketCount(), 32u);
    bool inserted = false;
    // 16 of 32 buckets is exactly half and does not grow the table yet. The 17th pair does.
    for (int i = 0; i < 16; ++i)
        table.FindOrInsert(MakeColliderPairKey2D(colliders[2 * i], colliders[2 * i + 1]), inserted);
    EXPECT_EQ(table.BucketCount(), 32u);
    table.FindOrInsert(MakeColliderPairKey2D(colliders[32], colliders[33]), inserted);
    EXPECT_EQ(table.BucketCount(), 64u);
    EXPECT_EQ(table.LiveCount(), 17u);
    // Looked up with the two colliders swapped: a key is the same in either order, and growth must
    // not lose a pair.
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(table.Find(MakeColliderPairKey2D(colliders[2 * i + 1], colliders[2 * i])), nullptr) << i;
    // Erasing 12 of 17 leaves 5 live, but Erase itself never shrinks the table here, so 64 buckets
    // remain until the next insertion.
    for (int i = 0; i < 12; ++i)
        table.Erase(MakeColliderPairKey2D(colliders[2 * i], colliders[2 * i + 1]));
    EXPECT_EQ(table.LiveCount(), 5u);
    EXPECT_EQ(table.BucketCount(), 64u);
    // 5 live of 64 is below a fifth: the next insertion halves while 6 stays below a fifth.
    table.FindOrInsert(MakeColliderPairKey2D(colliders[40], colliders[41]), inserted);
    EXPECT_EQ(table.BucketCount(), 32u);
    // 5 remaining pairs and the new one: the 12 erased entries no longer count as used after the
    // move to 32 buckets.
    EXPECT_EQ(table.UsedCount(), 6u);
    // Indices 24 to 33 are the five pairs left from the first filling, so only the pair of 40 and
    // 41 survives.
    for (int i = 0; i < 5; ++i)
        table.Erase(MakeColliderPairKey2D(colliders[24 + 2 * i], colliders[25 + 2 * i]));
    table.FindOrInsert(MakeColliderPairKey2D(colliders[42], colliders[43]), inserted);
    // 2 live pairs of 32 are far below a fifth, yet the table stays at 32, the size it started
    // with.
    EXPECT_EQ(table.BucketCount(), 32u);
    EXPECT_NE(table.Find(MakeColliderPairKey2D(colliders[40], colliders[41])), nullptr);
}
// A collider's pairs follow the table through insertions, the growth that moves every bucket,
// erasures by key and by bucket, and a clear.
TEST_F(CollisionListener2DTest, TheContactTableKeepsEachCollidersPairsThroughGrowthErasureAndClear)
{
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 40; ++i)
    {
        GameObject& gameObject = MakeGameObject("Pair", Vector3f(float(i) * 10.0f, 100.0f, 0.0f));
        colliders.push_back(&AddBox(gameObject));
    }
    ContactTable2D table;
    bool inserted = false;
    Collider2D* hub = colliders[0];
    // The hub is in all 39 pairs and every other collider in exactly one, which makes the expected
    // counts easy to follow.
    for (int i = 1; i < 40; ++i)
        table.FindOrInsert(MakeColliderPairKey2D(colliders[i], hub), inserted);
    // The same pair as before with its colliders swapped; it has to be found and not inserted
    // again.
    table.FindOrInsert(MakeColliderPairKey2D(hub, colliders[5]), inserted);
    EXPECT_GT(table.BucketCount(), 32u) << "the table grew";
    EXPECT_EQ(table.PairsOf(hub).size(), 39u) << "a pair found again is not counted twice";
    ASSERT_EQ(table.PairsOf(colliders[7]).size(), 1u);
    // The key was inserted with the hub second and is compared with the hub first, so the stored
    // list must use the same ordered form.
    EXPECT_EQ(table.PairsOf(colliders[7])[0], MakeColliderPairKey2D(hub, colliders[7]));

    // Erasing by key has to remove the pair from the lists of both colliders: the other one
    // becomes empty and the hub drops to 38.
    table.Erase(MakeColliderPairKey2D(colliders[7], hub));
    EXPECT_TRUE(table.PairsOf(colliders[7]).empty());
    EXPECT_EQ(table.PairsOf(hub).size(), 38u);
    // Checks for a record before reading the key, as a bucket may be empty or erased. Collider 9
    // may be either half of the key, so both are compared.
    for (size_t bucket = 0; bucket < table.BucketCount(); ++bucket)
        if (table.RecordAt(bucket) != nullptr && (table.KeyAt(bucket).first == colliders[9] || table.KeyAt(bucket).second == colliders[9]))
            table.EraseAt(bucket);
    EXPECT_TRUE(table.PairsOf(colliders[9]).empty());
    EXPECT_EQ(table.PairsOf(hub).size(), 37u);
    // Every pair still listed for the hub must also be in the table, or the two structures have
    // come apart.
    for (const ColliderPairKey2D& key : table.PairsOf(hub))
        EXPECT_NE(table.Find(key), nullptr);

    table.Clear();
    EXPECT_TRUE(table.PairsOf(hub).empty());
    EXPECT_TRUE(table.PairsOf(colliders[3]).empty());
}

}  // namespace
