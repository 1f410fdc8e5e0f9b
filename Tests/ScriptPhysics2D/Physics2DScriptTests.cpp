// 2D physics as game scripts use it: the managed 2D classes over the real 2D module, with
// scripts that note what the collision and trigger messages hand them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/Physics2D.h"
#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace ScriptPhysics2DScripts
{
// What one 2D collision message saw, from the receiving script's side.
struct Collision2DNote
{
    // The name is read through the script component itself, and the tests compare it with a game
    // object's name such as "Crate".
    std::string receiver;
    // Identifies the other party of the collision, not the receiver: the crate's note is expected
    // to hold the ground's instance ID.
    int32_t gameObjectID = 0;
    bool enabled = false;
    int32_t contactCount = 0;
    // Stays at zero when the collision carried no contacts, so check contactCount before reading
    // anything into it.
    OrvexEngine::Vector2 firstPoint{};
    OrvexEngine::Vector2 relativeVelocity{};
};

// One list shared by all watcher instances and by the test body. A reference to an element is
// valid only until the next push_back or clear, so take references once no more steps will run.
std::vector<Collision2DNote>& CollisionNotes()
{
    static std::vector<Collision2DNote> notes;
    return notes;
}

std::vector<std::string>& TriggerNotes()
{
    static std::vector<std::string> notes;
    return notes;
}

std::string NameOf(OrvexEngine::Object* object) { return System::String::ToUtf8(object->get_name()); }

// Put on both parties of a collision, this script leaves one note per receiver, which lets a test
// compare the two views of the same impact.
struct Collision2DWatcher : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
    {
        // Plain values are copied out here, so the note keeps no reference to the managed
        // collision after the message returns.
        Collision2DNote note;
        note.receiver = NameOf(this);
        note.gameObjectID = collision->get_gameObject()->GetInstanceID();
        note.enabled = collision->get_enabled();
        note.contactCount = collision->get_contacts()->Length();
        // Element 0 exists only when the contact array is not empty; without the check an empty
        // array would be indexed out of range.
        if (note.contactCount > 0)
            note.firstPoint = collision->get_contacts()->At(0).get_point();
        note.relativeVelocity = collision->get_relativeVelocity();
        CollisionNotes().push_back(note);
    }
};

struct Trigger2DWatcher : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other)
    {
        // The receiver comes first and the other object last, as in "Probe OnTriggerEnter2D Wall".
        // Tests compare the whole string, so a change of wording here breaks them.
        TriggerNotes().push_back(NameOf(this) + " OnTriggerEnter2D " + NameOf(other->get_gameObject()));
    }
};
}  // namespace ScriptPhysics2DScripts

XELCOR_DEFINE_CLASS(ScriptPhysics2DScripts::Collision2DWatcher, "ScriptPhysics2DScripts.dll", "ScriptPhysics2DScripts",
                    "Collision2DWatcher", OrvexEngine::MonoBehaviour)
{
    // The handler is registered under the exact name of the message. The C++ method name alone is
    // not what the managed side sees.
    c.Method<&ScriptPhysics2DScripts::Collision2DWatcher::OnCollisionEnter2D>("OnCollisionEnter2D");
}

XELCOR_DEFINE_CLASS(ScriptPhysics2DScripts::Trigger2DWatcher, "ScriptPhysics2DScripts.dll", "ScriptPhysics2DScripts",
                    "Trigger2DWatcher", OrvexEngine::MonoBehaviour)
{
    c.Method<&ScriptPhysics2DScripts::Trigger2DWatcher::OnTriggerEnter2D>("OnTriggerEnter2D");
}

namespace
{
using OrvexEngine::Physics2D;
using OrvexEngine::Vector2;
using namespace ScriptPhysics2DScripts;
// Serves as ray length and, with its sign flipped, as the lower depth bound. The test on
// non-finite values also uses it as a bad input.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr uint32_t kIgnoreRaycastLayer = 2;
// Has to match the assembly name in the two class definitions above, since the registration below
// ties those classes to it.
constexpr const char* kScriptAssembly = "ScriptPhysics2DScripts.dll";

// The cast is unchecked: T must be the wrapper's managed class or one of its bases. Asking for
// Collider2D on a circle is fine, asking for BoxCollider2D on it is not.
template <typename T>
T* ManagedOf(Object* object)
{
    return reinterpret_cast<T*>(GetOrCreateManagedWrapper(object));
}

class Physics2DScriptTest : public Physics2DTest
{
protected:
    static void SetUpTestSuite()
    {
        // A function-local static runs its initializer once per process, so repeating the suite
        // does not list the assembly name a second time.
        static const bool registered = [] {
            // The classes are registered and the name is listed before LoadAssemblies runs, so
            // that the load can take in the new assembly.
            xelcor::RegisterAssembly(kScriptAssembly, {&Collision2DWatcher::Class, &Trigger2DWatcher::Class});
            GetMonoManager().GetAssemblyNames().push_back(kScriptAssembly);
            GetMonoManager().LoadAssemblies();
            return true;
        }();
        (void)registered;
    }
    static void TearDownTestSuite()
    {
        // The lookup can come back null, for instance when a filtered run never added one of the
        // watchers, hence the check. Only the MonoScript objects go; the assembly stays
        // registered.
        for (ScriptingClassPtr klass : {xelcor::ClassOf<Collision2DWatcher*>(), xelcor::ClassOf<Trigger2DWatcher*>()})
            if (MonoScript* script = FindScriptByClass(klass))
                DeleteObject(script);
    }
    void SetUp() override
    {
        // Both lists outlive a single test. A note left over from an earlier one would end the
        // first test's wait loop too soon and spoil exact comparisons.
        CollisionNotes().clear();
        TriggerNotes().clear();
    }
    // Destroyed by the test, so the fixture no longer owns it.
    void DestroyNow(GameObject& gameObject)
    {
        // The pointer leaves the list before the object is destroyed, so no later walk over
        // gameObjects meets a dangling entry.
        gameObjects.erase(std::remove(gameObjects.begin(), gameObjects.end(), &gameObject), gameObjects.end());
        DestroyObjectImmediate(&gameObject, true);
    }
    template <typename Script>
    static void AddScript(GameObject& gameObject)
    {
        // The component is added by its managed reflection type, so the native code needs no C++
        // component type for Script.
        AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(xelcor::ClassOf<Script*>()));
    }
    // Gives the class name without its namespace and the quoted message, as in
    // "NullReferenceException: ''", or an empty string if nothing was raised. Only managed
    // exceptions are turned into text; other C++ exceptions pass through.
    static std::string RaisedClassAndMessage(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const xelcor::ManagedException& raised)
        {
            auto* exception = reinterpret_cast<System::Exception*>(raised.Exception());
            return std::string(exception->klass->name) + ": '" + System::String::ToUtf8(exception->get_Message()) + "'";
        }
        return "";
    }
};

TEST_F(Physics2DScriptTest, AFallingBoxAndTheGroundSeeEachOtherInTheirCollisions)
{
    // A box 1 high centred at y -0.5 reaches from -1 to 0, which puts the surface the crate lands
    // on at exactly y 0. Having no rigidbody, the ground does not fall.
    GameObject& ground = MakeGameObject("Ground", Vector3f(0.0f, -0.5f, 0.0f));
    AddBox(ground, Vector2f(20.0f, 1.0f));
    AddScript<Collision2DWatcher>(ground);
    GameObject& crate = MakeGameObject("Crate", Vector3f(0.0f, 3.0f, 0.0f));
    AddRigidbody(crate);
    AddBox(crate);
    AddScript<Collision2DWatcher>(crate);
    // Stops at the step in which both notes have arrived. The limit of 200 keeps a missing message
    // from hanging the run: at 0.02 s a step it amounts to 4 s of simulated time.
    for (int i = 0; i < 200 && CollisionNotes().size() < 2; ++i)
        Step();
    // Has to be an ASSERT, because the lines below index elements 0 and 1.
    ASSERT_EQ(CollisionNotes().size(), 2u);
    // Which party is told first is not part of the expectation, so the notes are sorted out by
    // receiver name.
    const Collision2DNote& fromCrate = CollisionNotes()[0].receiver == "Crate" ? CollisionNotes()[0] : CollisionNotes()[1];
    const Collision2DNote& fromGround = CollisionNotes()[0].receiver == "Crate" ? CollisionNotes()[1] : CollisionNotes()[0];
    EXPECT_EQ(fromCrate.gameObjectID, ground.GetInstanceID());
    EXPECT_EQ(fromGround.gameObjectID, crate.GetInstanceID());
    EXPECT_TRUE(fromCrate.enabled);
    ASSERT_GT(fromCrate.contactCount, 0);
    // The ground's top edge is y 0, within the polygons' skin.
    EXPECT_NEAR(fromCrate.firstPoint.y, 0.0f, 0.02f);
    // The crate arrives from above, so its y value is negative. The ground must see the same speed
    // with the opposite sign, and since a sign change loses no precision the next comparison can
    // be exact.
    EXPECT_LT(fromCrate.relativeVelocity.y, -1.0f);
    EXPECT_EQ(fromCrate.relativeVelocity.y, -fromGround.relativeVelocity.y);
}

TEST_F(Physics2DScriptTest, AKinematicTriggerCircleMovedByScriptEntersAStaticBox)
{
    GameObject& wall = MakeGameObject("Wall", Vector3f(0.0f, 0.0f, 0.0f));
    AddBox(wall);
    GameObject& probe = MakeGameObject("Probe", Vector3f(5.0f, 0.0f, 0.0f));
    Rigidbody2D& body = AddRigidbody(probe);
    CircleCollider2D& circle = AddCircle(probe);
    // Both switches are set through the managed wrappers, so the script setters have to reach the
    // native body and shape.
    ManagedOf<OrvexEngine::Rigidbody2D>(&body)->set_isKinematic(true);
    ManagedOf<OrvexEngine::Collider2D>(&circle)->set_isTrigger(true);
    AddScript<Trigger2DWatcher>(probe);
    // A step with the shapes still 5 units apart shows that no message comes early, so the later
    // one must be due to the move.
    Step();
    EXPECT_TRUE(TriggerNotes().empty());
    ManagedOf<OrvexEngine::Transform>(&TransformOf(probe))->set_position(OrvexEngine::Vector3{0.3f, 0.0f, 0.0f});
    // A second step follows the one that can detect the overlap. The exact comparison then also
    // shows that the enter message is not repeated while the shapes stay in touch.
    Step(2);
    EXPECT_EQ(TriggerNotes(), (std::vector<std::string>{"Probe OnTriggerEnter2D Wall"}));
}

TEST_F(Physics2DScriptTest, AnAngularVelocityOfNinetyTurnsABodyAQuarterInASecond)
{
    GameObject& wheel = MakeGameObject("Wheel");
    Rigidbody2D& body = AddRigidbody(wheel);
    AddCircle(wheel);
    // Without the default angular drag, which would slow it down.
    body.GetBody()->SetAngularDamping(0.0f);
    auto* managed = ManagedOf<OrvexEngine::Rigidbody2D>(&body);
    managed->set_gravityScale(0.0f);
    managed->set_angularVelocity(90.0f);
    // 50 steps of 0.02 s make the one second in which 90 degrees per second becomes a quarter
    // turn.
    Step(50);
    const Quaternionf rotation = TransformOf(wheel).GetRotation();
    // For a turn about z the quaternion holds z = sin(angle/2) and w = cos(angle/2). At 90 degrees
    // both are about 0.7071, atan2 gives 0.7854, doubling gives 1.5708 radians, and the last
    // factor turns that into 90 degrees.
    const float degrees = 2.0f * std::atan2(rotation.z, rotation.w) * 57.29578f;
    EXPECT_NEAR(degrees, 90.0f, 0.5f);
}

TEST_F(Physics2DScriptTest, AnImpulseChangesTheVelocityAtOnceAndAForceOnlyInTheNextStep)
{
    GameObject& puck = MakeGameObject("Puck");
    Rigidbody2D& body = AddRigidbody(puck);
    AddBox(puck);
    auto* managed = ManagedOf<OrvexEngine::Rigidbody2D>(&body);
    managed->set_gravityScale(0.0f);
    // The mass is read from the body instead of being assumed, because the expected change of
    // velocity is impulse divided by mass.
    const float mass = body.GetBody()->GetMass();
    managed->AddForce(Vector2{2.0f, 0.0f}, OrvexEngine::ForceMode2D::Impulse);
    EXPECT_NEAR(managed->get_velocity().x, 2.0f / mass, 1e-5f);
    // Clears what the impulse left behind, so that any velocity seen from here on comes from the
    // two forces.
    managed->set_velocity(Vector2{0.0f, 0.0f});
    // One force leaves the mode out and the other names Force. If the default were Impulse, x
    // would change before the step; equal x and y afterwards show that both calls mean the same.
    managed->AddForce(Vector2{2.0f, 0.0f});
    managed->AddForce(Vector2{0.0f, 2.0f}, OrvexEngine::ForceMode2D::Force);
    EXPECT_EQ(managed->get_velocity().x, 0.0f);
    EXPECT_EQ(managed->get_velocity().y, 0.0f);
    Step();
    EXPECT_GT(managed->get_velocity().x, 0.0f);
    EXPECT_NEAR(managed->get_velocity().x, managed->get_velocity().y, 1e-6f);
}

TEST_F(Physics2DScriptTest, RaysFindCollidersAtAnyDepthAndAMissAnswersTheAllZeroRecord)
{
    GameObject& deep = MakeGameObject("Deep", Vector3f(3.0f, 0.0f, 40.0f));
    AddBox(deep);
    OrvexEngine::RaycastHit2D four = Physics2D::Raycast(Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f}, kUnlimited, -1);
    // Infinite depth bounds must give the same hit as leaving the bounds out, even for a box at z
    // 40.
    OrvexEngine::RaycastHit2D six =
        Physics2D::Raycast(Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f}, kUnlimited, -1, -kUnlimited, kUnlimited);
    ASSERT_NE(four.get_collider(), nullptr);
    EXPECT_EQ(four.get_collider(), six.get_collider());
    EXPECT_EQ(four.m_Distance, six.m_Distance);
    EXPECT_EQ(four.get_fraction(), six.get_fraction());
    // The same ray limited to depths 0 to 1 leaves out the box at z 40, so the bounds do filter
    // when they are finite.
    EXPECT_EQ(Physics2D::Raycast(Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f}, kUnlimited, -1, 0.0f, 1.0f).get_collider(), nullptr);

    // Points away from the only box, so nothing can be hit.
    OrvexEngine::RaycastHit2D miss = Physics2D::Raycast(Vector2{0.0f, 0.0f}, Vector2{-1.0f, 0.0f});
    EXPECT_EQ(miss.get_collider(), nullptr);
    for (float field : {miss.m_Centroid.x, miss.m_Centroid.y, miss.get_point().x, miss.get_point().y, miss.get_normal().x,
                        miss.get_normal().y, miss.m_Distance, miss.get_fraction()})
        EXPECT_EQ(field, 0.0f);
}

TEST_F(Physics2DScriptTest, OverlapsSkipTheIgnoreRaycastLayerAtEveryDepth)
{
    GameObject& hidden = MakeGameObject("Hidden", Vector3f(0.0f, 0.0f, 0.0f));
    AddBox(hidden);
    // The box already exists when the layer changes, so the queries must go by the new layer. The
    // object sits at the origin, inside both query areas, and only its layer can keep it out.
    hidden.SetLayer(kIgnoreRaycastLayer);
    GameObject& deep = MakeGameObject("Deep", Vector3f(0.5f, 0.0f, -300.0f));
    AddBox(deep);
    GameObject& far = MakeGameObject("Far", Vector3f(0.0f, 0.5f, 300.0f));
    AddCircle(far);
    // Sorting makes the comparison independent of the order in which the query returns its
    // colliders.
    auto idsOf = [](System::SZArray<OrvexEngine::Collider2D*>* found) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < found->Length(); ++i)
            ids.push_back(found->Get(i)->get_gameObject()->GetInstanceID());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    std::vector<int32_t> expected{deep.GetInstanceID(), far.GetInstanceID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(idsOf(Physics2D::OverlapCircleAll(Vector2{0.0f, 0.0f}, 2.0f)), expected);
    EXPECT_EQ(idsOf(Physics2D::OverlapAreaAll(Vector2{-2.0f, -2.0f}, Vector2{2.0f, 2.0f})), expected);
    // A query that finds nothing answers an empty array, so scripts can loop over the result
    // without a null check.
    auto* empty = Physics2D::OverlapCircleAll(Vector2{50.0f, 50.0f}, 1.0f);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Length(), 0);
    ASSERT_NE(Physics2D::OverlapAreaAll(Vector2{50.0f, 50.0f}, Vector2{51.0f, 51.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapAreaAll(Vector2{50.0f, 50.0f}, Vector2{51.0f, 51.0f})->Length(), 0);
}

TEST_F(Physics2DScriptTest, AHitsRigidbodyIsTheAttachedBodyAndItsTransformThatBodys)
{
    GameObject& body = MakeGameObject("Body", Vector3f(3.0f, 0.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(body);
    // The collider sits on a child without a rigidbody of its own, so the hit has to go up to the
    // parent's body for both rigidbody and transform.
    GameObject& part = MakeGameObject("Part", Vector3f(3.0f, 0.0f, 0.0f), &TransformOf(body));
    AddBox(part);
    GameObject& loose = MakeGameObject("Loose", Vector3f(0.0f, 3.0f, 0.0f));
    AddBox(loose);
    OrvexEngine::RaycastHit2D hit = Physics2D::Raycast(Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f});
    ASSERT_NE(hit.get_collider(), nullptr);
    // Comparing pointers works because an object that already has a wrapper gets that same wrapper
    // back.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(hit.get_rigidbody()), GetOrCreateManagedWrapper(&rigidbody));
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(hit.get_transform()), GetOrCreateManagedWrapper(&TransformOf(body)));
    // This ray goes up to the loose box. With no body attached, the hit reports a null rigidbody
    // and falls back to the collider's own transform.
    OrvexEngine::RaycastHit2D still = Physics2D::Raycast(Vector2{0.0f, 0.0f}, Vector2{0.0f, 1.0f});
    ASSERT_NE(still.get_collider(), nullptr);
    EXPECT_EQ(still.get_rigidbody(), nullptr);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(still.get_transform()), GetOrCreateManagedWrapper(&TransformOf(loose)));
}

TEST_F(Physics2DScriptTest, ShapeSizesAreRaisedToTheSmallestTheShapesTake)
{
    GameObject& shapes = MakeGameObject("Shapes");
    auto* circle = ManagedOf<OrvexEngine::CircleCollider2D>(&AddCircle(shapes));
    circle->set_radius(0.0f);
    EXPECT_EQ(circle->get_radius(), 1e-4f);
    auto* box = ManagedOf<OrvexEngine::BoxCollider2D>(&AddBox(MakeGameObject("Box")));
    // Each axis is raised on its own: x goes from 0 to 1e-4 while y keeps its 5.
    box->set_size(Vector2{0.0f, 5.0f});
    EXPECT_EQ(box->get_size().x, 1e-4f);
    EXPECT_EQ(box->get_size().y, 5.0f);
}

TEST_F(Physics2DScriptTest, ValuesThatAreNotFiniteNeverReachTheBody)
{
    GameObject& ball = MakeGameObject("Ball", Vector3f(0.0f, 3.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(ball);
    auto* circle = ManagedOf<OrvexEngine::CircleCollider2D>(&AddCircle(ball));
    auto* body = ManagedOf<OrvexEngine::Rigidbody2D>(&rigidbody);
    // A known velocity is set first, so that a rejected write can be told from one that reset the
    // value.
    body->set_velocity(Vector2{1.0f, 0.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    body->set_velocity(Vector2{nan, 0.0f});
    body->AddForce(Vector2{0.0f, kUnlimited}, OrvexEngine::ForceMode2D::Impulse);
    body->AddForce(Vector2{nan, 0.0f});
    // Each rejected call logs once: one velocity write, and two AddForce calls, one with an
    // infinite impulse and one with a NaN force.
    EXPECT_EQ(log.CountOf("Rigidbody2D.velocity is not finite; the value is ignored"), 1u);
    EXPECT_EQ(log.CountOf("Rigidbody2D.AddForce is not finite; the value is ignored"), 2u);
    EXPECT_EQ(body->get_velocity().x, 1.0f);
    body->set_gravityScale(nan);
    body->set_angularVelocity(kUnlimited);
    circle->set_radius(nan);
    // A second shape on the same body receives both kinds of bad size, so the steps below run with
    // every rejected value having been offered.
    auto* box = ManagedOf<OrvexEngine::BoxCollider2D>(&AddBox(ball));
    box->set_size(Vector2{nan, kUnlimited});
    Step(5);
    // A NaN or infinity that got into the body would spread to its position during the steps, so a
    // finite position covers all the setters above at once.
    const Vector3f position = TransformOf(ball).GetPosition();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << position.x << ", " << position.y;
}

TEST_F(Physics2DScriptTest, ADestroyedReceiverRaisesNullReferenceWithAnEmptyMessage)
{
    GameObject& parts = MakeGameObject("Parts");
    // The wrappers are fetched while the native objects still exist; the calls below then use them
    // after destruction.
    auto* body = ManagedOf<OrvexEngine::Rigidbody2D>(&AddRigidbody(parts));
    auto* box = ManagedOf<OrvexEngine::BoxCollider2D>(&AddBox(parts));
    auto* circle = ManagedOf<OrvexEngine::CircleCollider2D>(&AddCircle(parts));
    DestroyNow(parts);
    // The calls mix getters and setters, and a member of the common collider class with members of
    // its derived classes. A call that raised nothing would yield an empty string and fail the
    // comparison.
    const std::pair<const char*, std::function<void()>> kCalls[] = {
        {"Rigidbody2D.velocity", [&] { body->get_velocity(); }},
        {"Collider2D.isTrigger", [&] { box->get_isTrigger(); }},
        {"BoxCollider2D.size", [&] { box->set_size(Vector2{1.0f, 1.0f}); }},
        {"CircleCollider2D.radius", [&] { circle->get_radius(); }},
    };
    for (const auto& [member, call] : kCalls)
        EXPECT_EQ(RaisedClassAndMessage(call), "NullReferenceException: ''") << member;
}

TEST_F(Physics2DScriptTest, IntersectionsHandBackWrappersThatGoNullWithTheirColliders)
{
    GameObject& front = MakeGameObject("Front", Vector3f(0.0f, 0.0f, 1.0f));
    AddBox(front);
    GameObject& back = MakeGameObject("Back", Vector3f(0.0f, 0.0f, 2.0f));
    AddBox(back);
    OrvexEngine::Ray ray{};
    // The ray starts at z -5 and runs along +z, so it meets the box at z 1 before the one at z 2,
    // and Front is expected at index 0.
    ray._ctor(OrvexEngine::Vector3{0.0f, 0.0f, -5.0f}, OrvexEngine::Vector3{0.0f, 0.0f, 1.0f});
    auto* hits = Physics2D::GetRayIntersectionAll(ray);
    ASSERT_EQ(hits->Length(), 2);
    EXPECT_EQ(hits->Get(0).get_collider()->get_gameObject()->GetInstanceID(), front.GetInstanceID());
    DestroyNow(front);
    DestroyNow(back);
    // The array outlives its colliders. The comparison goes through op_Equality because the
    // engine's equality counts a wrapper whose native object is gone as null, which a plain
    // pointer test need not show.
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(OrvexEngine::Object::op_Equality(hits->Get(i).get_collider(), nullptr)) << i;
}
}  // namespace
