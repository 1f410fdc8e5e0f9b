// 3D physics as game scripts use it: the managed classes over the real physics module, stepped
// at a fixed 0.02 s the way the player loop steps it (fixed behaviours, then the physics step
// with its message delivery).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/PhysicsScriptFixtures.h"

namespace
{
using OrvexEngine::Physics;
using OrvexEngine::Vector3;
using PhysicsScriptFixture::CollisionNote;
// The same constant feeds the TimeManager and the formulas the tests check against, so the
// simulated and the expected times cannot drift apart.
constexpr float kStep = 0.02f;
// Layers are bit positions in a query mask, so layer 2 is the bit with value 4.
constexpr int32_t kIgnoreRaycastLayer = 2;

class PhysicsScriptTest : public BindingTest
{
protected:
    // The physics step hands its work to the engine's job scheduler.
    static void SetUpTestSuite()
    {
        // A scheduler that already exists is left alone. The flag remembers whether this suite
        // created one, and the teardown destroys it only in that case.
        s_OwnsJobScheduler = !HasGlobalJobScheduler();
        if (s_OwnsJobScheduler)
            CreateDefaultJobScheduler();
    }
    static void TearDownTestSuite()
    {
        if (s_OwnsJobScheduler)
            DestroyGlobalJobScheduler();
        // The script objects are deleted once, after the last test. A class that no test attached
        // has no MonoScript to find and is skipped, as happens when only some tests are run.
        for (ScriptingClassPtr klass : {PhysicsScriptFixture::FallWatcherClass(), PhysicsScriptFixture::CollisionWatcherClass(),
                                        PhysicsScriptFixture::TriggerWatcherClass()})
            if (MonoScript* script = FindScriptByClass(klass))
                DeleteObject(script);
    }
    void SetUp() override
    {
        // The lists are static and still hold the notes of the test before, so a check on exact
        // contents or counts would fail without this.
        PhysicsScriptFixture::CollisionNotes().clear();
        PhysicsScriptFixture::TriggerNotes().clear();
        PhysicsScriptFixture::FallVelocities().clear();
        // The time manager, with its fixed step already set, is in the context before the physics
        // manager is created and loaded.
        m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        m_Time->SetFixedDeltaTime(kStep);
        SetManagerInContext(kTimeManager, m_Time);
        m_Physics = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kPhysicsManager, m_Physics);
        m_Physics->Reset();
        m_Physics->AfterLoad(0);
        // The module turns collision records into the scripts' Collision arguments.
        SetPhysicsInterface(&m_Module);
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp. The base fixture tears down while both managers and
        // the module are still reachable, then each context slot is emptied before its manager is
        // deleted. The interface pointer is cleared as well, because m_Module dies with this
        // fixture object.
        BindingTest::TearDown();
        SetPhysicsInterface(nullptr);
        SetManagerInContext(kPhysicsManager, nullptr);
        DeleteObject(m_Physics);
        SetManagerInContext(kTimeManager, nullptr);
        DeleteObject(m_Time);
    }

    GameObject& Place(const char* name, std::vector<std::string> components, const Vector3f& position)
    {
        // The component list is taken by value and moved on. The colliders are recreated after the
        // position is set, so their shapes are built at the new place and queries find them there
        // without a step first.
        GameObject& gameObject = MakeGameObject(name, std::move(components));
        static_cast<Transform*>(gameObject.GetTransform())->SetPosition(position);
        for (Collider* collider : CollidersOf(gameObject))
            collider->Recreate();
        return gameObject;
    }
    static std::vector<Collider*> CollidersOf(GameObject& gameObject)
    {
        std::vector<Collider*> colliders;
        // The cast to the base class picks up box, sphere and capsule alike and passes over the
        // Transform, bodies and scripts.
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (auto* collider = dynamic_cast<Collider*>(gameObject.GetComponentAtIndex(i)))
                colliders.push_back(collider);
        return colliders;
    }
    static void AddScript(GameObject& gameObject, ScriptingClassPtr klass)
    {
        AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(klass));
    }
    // One fixed step as the player loop runs it.
    void FixedStep()
    {
        // Scripts run before the simulation, so a FixedUpdate sees the velocity left by the
        // previous step, and collision messages arrive during Simulate, after it. Swapping the two
        // lines would shift every sampled velocity by one step.
        GetFixedBehaviourManager().Update();
        m_Physics->Simulate();
    }
    static Vector3 Managed(const Vector3f& value) { return Vector3{value.x, value.y, value.z}; }

    // It is static because the suite-level functions have no fixture object; each test gets a
    // fresh one.
    static inline bool s_OwnsJobScheduler = false;
    PhysicsModule m_Module;
    TimeManager* m_Time = nullptr;
    PhysicsManager* m_Physics = nullptr;
};

// A ball of radius 0.5 whose lowest point starts 5 m above the top face (y 0.5) of a static box.
TEST_F(PhysicsScriptTest, AFallingBallFollowsGravityAndItsScriptSeesTheBoxItLandsOn)
{
    GameObject& box = Place("Box", {"BoxCollider"}, Vector3f(0.0f, 0.0f, 0.0f));
    // The box grows only in x and z. Its height stays 1, so the top face stays at y 0.5, and the
    // ball's lowest point is at 6 - 0.5 = 5.5.
    ComponentOf<BoxCollider>(box)->SetSize(Vector3f(4.0f, 1.0f, 4.0f));
    AddScript(box, PhysicsScriptFixture::CollisionWatcherClass());
    GameObject& ball = Place("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(0.0f, 6.0f, 0.0f));
    AddScript(ball, PhysicsScriptFixture::FallWatcherClass());

    // The box carries a watcher too, so a non-empty list is not enough: the wait ends when the
    // ball's own note is there.
    auto landed = [] {
        for (const CollisionNote& note : PhysicsScriptFixture::CollisionNotes())
            if (note.receiver == "Ball")
                return true;
        return false;
    };
    int steps = 0;
    // The limit of 200 steps is 4 s. At a gravity of 9.81 the fall takes about 1.01 s, or some 51
    // steps, so the limit only ends a run in which the ball never lands.
    for (; steps < 200 && !landed(); ++steps)
        FixedStep();
    ASSERT_TRUE(landed()) << PhysicsScriptFixture::FallVelocities().size() << " steps read, ball at "
                          << static_cast<Transform*>(ball.GetTransform())->GetPosition().y << ", messages to the box "
                          << PhysicsScriptFixture::CollisionNotes().size() << ", mask " << ball.GetSupportedMessages();

    // Each fixed step read the velocity the steps before it made: v = g·dt·n until contact.
    const float gravity = m_Physics->GetGravity().y;
    const std::vector<float>& velocities = PhysicsScriptFixture::FallVelocities();
    // One sample per step shows that FixedUpdate ran exactly once each time, including the step
    // that landed.
    ASSERT_EQ(velocities.size(), size_t(steps));
    // Sample 0 is zero because it is read before the first simulation. At 9.81, sample 10 is -9.81
    // * 0.02 * 10 = -1.962. The landing step fits the formula as well, since its sample was taken
    // before the contact was resolved.
    for (size_t n = 0; n < velocities.size(); ++n)
        EXPECT_NEAR(velocities[n], gravity * kStep * float(n), 1e-4f) << "step " << n;
    // Free fall over 5 m takes sqrt(2·5/g) s.
    EXPECT_NEAR(float(steps) * kStep, std::sqrt(2.0f * 5.0f / -gravity), 3.0f * kStep);

    const CollisionNote* fromBall = nullptr;
    const CollisionNote* fromBox = nullptr;
    // The conditional yields the pointer variable itself, so the assignment goes to one of the
    // two; with several notes from one receiver the last one wins. The pointers stay valid because
    // no further step adds to the list.
    for (const CollisionNote& note : PhysicsScriptFixture::CollisionNotes())
        (note.receiver == "Ball" ? fromBall : fromBox) = &note;
    ASSERT_NE(fromBox, nullptr);
    EXPECT_EQ(fromBall->gameObjectID, box.GetInstanceID());
    EXPECT_FALSE(fromBall->hasRigidbody);
    EXPECT_EQ(fromBall->transformID, box.GetTransform()->GetInstanceID());
    // The box's side has the ball's body: its game object and transform are the body's.
    EXPECT_TRUE(fromBox->hasRigidbody);
    EXPECT_EQ(fromBox->gameObjectID, ball.GetInstanceID());
    ASSERT_GT(fromBall->contactCount, 0);
    EXPECT_EQ(fromBall->contactsEnumerated, fromBall->contactCount);
    EXPECT_EQ(fromBox->contactsEnumerated, fromBox->contactCount);
    // Contacts can be reported while the shapes are still apart by up to the contact offset, so
    // the point may lie that far from the top face at 0.5.
    EXPECT_NEAR(fromBall->firstPoint.y, 0.5f, m_Physics->GetDefaultContactOffset() + 1e-3f);
    // The last sample predates the landing step, in which gravity may still add one step's worth
    // of speed. That is 9.81 * 0.02 = 0.196 and it is the tolerance below.
    const float impactSpeed = -velocities.back();
    EXPECT_NEAR(std::fabs(fromBall->relativeVelocity.y), impactSpeed, -gravity * kStep);
    // This is compared exactly: both notes come from the same contact pair, and changing sides
    // only flips the sign.
    EXPECT_EQ(fromBall->relativeVelocity.y, -fromBox->relativeVelocity.y);
    EXPECT_GT(Vector3::Magnitude(fromBall->impulse), 0.0f);
}

TEST_F(PhysicsScriptTest, AScriptsRayHitsTheBoxAtItsAnalyticDistance)
{
    GameObject& box = Place("Box", {"BoxCollider"}, Vector3f(1.0f, 0.0f, 0.0f));
    ComponentOf<BoxCollider>(box)->SetSize(Vector3f(2.0f, 1.0f, 2.0f));
    OrvexEngine::Ray ray{};
    // The direction has length 3 and must not scale the result: from y 10 to the top face at 0.5
    // is 9.5, not a third of it. The ray's x of 1.5 lies within the box's span of 0 to 2, off its
    // centre.
    ray._ctor(Vector3{1.5f, 10.0f, 0.25f}, Vector3{0.0f, -3.0f, 0.0f});
    OrvexEngine::RaycastHit hit{};
    ASSERT_TRUE(Physics::Raycast(ray, &hit));
    EXPECT_NEAR(hit.get_distance(), 9.5f, 1e-4f);
    EXPECT_NEAR(hit.get_point().y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.get_normal().y, 1.0f, 1e-4f);
    ASSERT_NE(hit.get_collider(), nullptr);
    EXPECT_EQ(hit.get_collider()->get_gameObject()->GetInstanceID(), box.GetInstanceID());
}

TEST_F(PhysicsScriptTest, AKinematicBallMovedByScriptEntersAndLeavesATrigger)
{
    GameObject& zone = Place("Zone", {"BoxCollider"}, Vector3f(0.0f, 0.0f, 0.0f));
    ManagedOf<OrvexEngine::Collider>(ComponentOf<BoxCollider>(zone))->set_isTrigger(true);
    GameObject& ball = Place("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(10.0f, 0.0f, 0.0f));
    // As a kinematic body the ball is not pulled away by gravity, so only the script's position
    // changes move it.
    ManagedOf<OrvexEngine::Rigidbody>(ComponentOf<Rigidbody>(ball))->set_isKinematic(true);
    AddScript(ball, PhysicsScriptFixture::TriggerWatcherClass());
    auto* transform = ManagedOf<OrvexEngine::Transform>(ball.GetTransform());
    // At x 10 the ball is far from the zone, which ends at 0.5. This step sets the starting state
    // and has to pass without a message.
    FixedStep();
    EXPECT_TRUE(PhysicsScriptFixture::TriggerNotes().empty());

    // At x 0.2 the ball overlaps the zone. Comparing the whole list after two steps also shows
    // that staying inside does not repeat the enter message.
    transform->set_position(Vector3{0.2f, 0.0f, 0.0f});
    FixedStep();
    FixedStep();
    EXPECT_EQ(PhysicsScriptFixture::TriggerNotes(), (std::vector<std::string>{"Ball OnTriggerEnter Zone"}));
    // The notes are not cleared in between, so the expected list holds the enter message and then
    // the exit, which checks their order as well.
    transform->set_position(Vector3{10.0f, 0.0f, 0.0f});
    FixedStep();
    FixedStep();
    EXPECT_EQ(PhysicsScriptFixture::TriggerNotes(),
              (std::vector<std::string>{"Ball OnTriggerEnter Zone", "Ball OnTriggerExit Zone"}));
}

TEST_F(PhysicsScriptTest, TheTwoArgumentOverlapSeesTheIgnoreRaycastLayerThatRaysSkip)
{
    GameObject& hidden = Place("Hidden", {"BoxCollider"}, Vector3f(0.0f, 0.0f, 0.0f));
    hidden.SetLayer(kIgnoreRaycastLayer);
    // No mask is passed, and the overlap still includes layer 2.
    auto* found = Physics::OverlapSphere(Vector3{0.0f, 0.0f, 0.0f}, 1.0f);
    ASSERT_EQ(found->Length(), 1);
    EXPECT_EQ(found->Get(0)->get_gameObject()->GetInstanceID(), hidden.GetInstanceID());
    OrvexEngine::RaycastHit hit{};
    // The ray runs straight through the hidden box, so only the default mask makes it miss. The
    // next call passes -1, which has every bit set including that of layer 2; the infinite
    // distance is spelled out only because the mask comes after it.
    EXPECT_FALSE(Physics::Raycast(Vector3{0.0f, 5.0f, 0.0f}, Vector3{0.0f, -1.0f, 0.0f}, &hit));
    EXPECT_TRUE(Physics::Raycast(Vector3{0.0f, 5.0f, 0.0f}, Vector3{0.0f, -1.0f, 0.0f}, &hit, INFINITY, -1));
}

TEST_F(PhysicsScriptTest, ASegmentTestReachesItsEndPointAndNoFurther)
{
    Place("Wall", {"BoxCollider"}, Vector3f(0.0f, 0.0f, 0.0f));
    const Vector3 start{0.0f, 0.0f, -5.0f};
    // The wall's near face is at z -0.5. A segment ending at -0.6 stops 0.1 short of it, one
    // ending at -0.4 reaches 0.1 inside, and one ending at 5 passes right through.
    EXPECT_FALSE(Physics::RaycastSegment(start, Vector3{0.0f, 0.0f, -0.6f}));
    EXPECT_TRUE(Physics::RaycastSegment(start, Vector3{0.0f, 0.0f, -0.4f}));
    EXPECT_TRUE(Physics::RaycastSegment(start, Vector3{0.0f, 0.0f, 5.0f}));
    // Start and end are the same point, so the segment has no direction. It reports no hit
    // although the point lies on the wall's face.
    EXPECT_FALSE(Physics::RaycastSegment(Vector3{0.0f, 0.0f, -0.5f}, Vector3{0.0f, 0.0f, -0.5f}));
}

TEST_F(PhysicsScriptTest, AMissNullsOnlyTheCollider)
{
    OrvexEngine::RaycastHit hit{};
    hit.m_Point = Vector3{1.0f, 2.0f, 3.0f};
    hit.m_Distance = 7.0f;
    // The hit starts out with a real collider, so the null below has to come from the miss. Its
    // box stands at x 50, well away from the ray going up from the origin.
    hit.m_Collider = ManagedOf<OrvexEngine::Collider>(ComponentOf<BoxCollider>(Place("Old", {"BoxCollider"}, Vector3f(50, 0, 0))));
    EXPECT_FALSE(Physics::Raycast(Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}, &hit, 10.0f));
    EXPECT_EQ(hit.m_Collider, nullptr);
    EXPECT_EQ(hit.m_Point.y, 2.0f);
    EXPECT_EQ(hit.m_Distance, 7.0f);
    // A query for all hits that finds nothing returns an array of length 0, so a script can loop
    // over it without a null check.
    auto* none = Physics::RaycastAll(Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Length(), 0);
}

TEST_F(PhysicsScriptTest, EveryHitAlongARayReadsAsTheNativeQueryFoundItUntilItsColliderGoes)
{
    GameObject& near = Place("Near", {"BoxCollider"}, Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& far = Place("Far", {"SphereCollider"}, Vector3f(0.0f, 0.0f, 4.0f));
    // The offset of 0.1 and 0.2 keeps the ray off the sphere's axis, which gives a slanted normal.
    // The box is hit at distance 4.5, and the sphere at 9 - sqrt(0.25 - 0.05), about 8.553.
    const Vector3f origin(0.1f, 0.2f, -5.0f);
    // This is the native Ray and RaycastHit, not the managed types of the same name. The mask ~0u
    // takes in every layer.
    const std::vector<RaycastHit> native = m_Physics->RaycastAll(::Ray(origin, Vector3f(0.0f, 0.0f, 1.0f)), ~0u, 0, INFINITY);
    ASSERT_EQ(native.size(), 2u);
    OrvexEngine::Ray ray{};
    ray._ctor(Managed(origin), Vector3{0.0f, 0.0f, 1.0f});
    auto* hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits->Length(), 2);
    // The elements are compared index by index without sorting, so the managed array has to keep
    // the native order of hits.
    for (int32_t i = 0; i < 2; ++i)
    {
        OrvexEngine::RaycastHit hit = hits->Get(i);
        EXPECT_TRUE(Vector3::op_Equality(hit.get_point(), Managed(native[size_t(i)].point))) << i;
        EXPECT_TRUE(Vector3::op_Equality(hit.get_normal(), Managed(native[size_t(i)].normal))) << i;
        EXPECT_EQ(hit.get_distance(), native[size_t(i)].distance) << i;
        // The pointers are compared directly: the hit has to hand out the very wrapper the engine
        // keeps for that collider, not another object that stands for it.
        EXPECT_EQ(reinterpret_cast<XelcorObject*>(hit.get_collider()), WrapperOf(native[size_t(i)].collider)) << i;
    }
    // Destroyed in the same frame, the colliders read as null through every element.
    DestroyObjectImmediate(ComponentOf<BoxCollider>(near), true);
    DestroyObjectImmediate(ComponentOf<SphereCollider>(far), true);
    // The array was filled before the colliders were destroyed, and each element is read again
    // here. The engine's equality operator is what makes a destroyed collider count as null.
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(OrvexEngine::Object::op_Equality(hits->Get(i).get_collider(), nullptr)) << i;
}

TEST_F(PhysicsScriptTest, ColliderBoundsAndAttachedBodiesAreTheWorldsAndTheParents)
{
    GameObject& box = Place("Box", {"BoxCollider"}, Vector3f(1.0f, 2.0f, 3.0f));
    auto* managedBox = ManagedOf<OrvexEngine::BoxCollider>(ComponentOf<BoxCollider>(box));
    // Extents are half the size, so (2, 4, 6) gives (1, 2, 3). The bounds reflect the new size at
    // once, with no physics step in between.
    managedBox->set_size(Vector3{2.0f, 4.0f, 6.0f});
    const OrvexEngine::Bounds bounds = managedBox->get_bounds();
    EXPECT_TRUE(Vector3::op_Equality(bounds.m_Center, Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(Vector3::op_Equality(bounds.m_Extents, Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(managedBox->get_attachedRigidbody(), nullptr);

    GameObject& parent = Place("Body", {"Rigidbody"}, Vector3f(0.0f, 0.0f, 0.0f));
    // The child is made without Place, because its collider has to be recreated after it has its
    // parent, not before.
    GameObject& child = MakeGameObject("Part", {"SphereCollider"});
    static_cast<Transform*>(child.GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()));
    ComponentOf<SphereCollider>(child)->Recreate();
    OrvexEngine::Rigidbody* attached = ManagedOf<OrvexEngine::Collider>(ComponentOf<SphereCollider>(child))->get_attachedRigidbody();
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(attached), WrapperOf(ComponentOf<Rigidbody>(parent)));
}

TEST_F(PhysicsScriptTest, ValuesThatAreNotFiniteNeverReachTheBody)
{
    GameObject& ball = Place("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(0.0f, 3.0f, 0.0f));
    auto* body = ManagedOf<OrvexEngine::Rigidbody>(ComponentOf<Rigidbody>(ball));
    // A valid velocity goes in first, so there is a known value that the rejected calls must leave
    // in place.
    body->set_velocity(Vector3{1.0f, 0.0f, 0.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    body->set_velocity(Vector3{nan, 0.0f, 0.0f});
    body->set_velocity(Vector3{0.0f, INFINITY, 0.0f});
    body->AddForce(Vector3{0.0f, 0.0f, nan});
    body->AddForce(Vector3{-INFINITY, 0.0f, 0.0f}, OrvexEngine::ForceMode::Impulse);
    body->set_drag(nan);
    // The counts match the calls above one for one: two velocities, two forces and one drag, with
    // NaN and infinity both caught.
    EXPECT_EQ(log.CountOf("Rigidbody.velocity is not finite; the value is ignored"), 2u);
    EXPECT_EQ(log.CountOf("Rigidbody.AddForce is not finite; the value is ignored"), 2u);
    EXPECT_EQ(log.CountOf("Rigidbody.drag is not finite; the value is ignored"), 1u);
    // The second rejected velocity had a finite x of 0, so reading 1 shows that the vector is
    // refused as a whole, not component by component.
    EXPECT_EQ(body->get_velocity().x, 1.0f);
    // The shapes catch what they are given.
    ManagedOf<OrvexEngine::SphereCollider>(ComponentOf<SphereCollider>(ball))->set_radius(nan);
    GameObject& crate = Place("Crate", {"Rigidbody", "BoxCollider"}, Vector3f(3.0f, 3.0f, 0.0f));
    // One size mixes NaN, a finite value and infinity, so each component needs its own handling.
    // These setters are judged only by the positions after the simulation.
    ManagedOf<OrvexEngine::BoxCollider>(ComponentOf<BoxCollider>(crate))->set_size(Vector3{nan, 1.0f, INFINITY});
    GameObject& pill = Place("Pill", {"Rigidbody", "CapsuleCollider"}, Vector3f(-3.0f, 3.0f, 0.0f));
    auto* capsule = ManagedOf<OrvexEngine::CapsuleCollider>(ComponentOf<CapsuleCollider>(pill));
    capsule->set_height(nan);
    capsule->set_radius(-INFINITY);
    // The floor gives the odd shapes something to collide with. A body with a half-height of 0.5
    // falls 2 m from y 3 to rest on the top face at 0.5, which takes about 0.64 s, so 50 steps, or
    // 1 s, include the contact.
    ComponentOf<BoxCollider>(Place("Floor", {"BoxCollider"}, Vector3f(0.0f, 0.0f, 0.0f)))->SetSize(Vector3f(20.0f, 1.0f, 20.0f));
    for (int i = 0; i < 50; ++i)
        FixedStep();
    // The loop variable hides the managed body declared above; here it is the native game object,
    // whose Transform shows whether a bad value got through.
    for (GameObject* body : {&ball, &crate, &pill})
    {
        const Vector3f position = static_cast<Transform*>(body->GetTransform())->GetPosition();
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) << body->GetName();
    }
}

TEST_F(PhysicsScriptTest, ADestroyedReceiverRaisesNullReferenceWithAnEmptyMessage)
{
    GameObject& parts = Place("Parts", {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider"}, Vector3f(0, 0, 0));
    // The wrappers are fetched while the components exist. Destroying the game object takes its
    // components with it, and the managed pointers are left without a native object behind them.
    auto* body = ManagedOf<OrvexEngine::Rigidbody>(ComponentOf<Rigidbody>(parts));
    auto* box = ManagedOf<OrvexEngine::BoxCollider>(ComponentOf<BoxCollider>(parts));
    auto* sphere = ManagedOf<OrvexEngine::SphereCollider>(ComponentOf<SphereCollider>(parts));
    auto* capsule = ManagedOf<OrvexEngine::CapsuleCollider>(ComponentOf<CapsuleCollider>(parts));
    DestroyObjectImmediate(&parts, true);
    // The calls cover a getter or setter from each class, the base Collider included. The string
    // is only a label, so a failure names the member that caused it.
    const std::pair<const char*, std::function<void()>> kCalls[] = {
        {"Rigidbody.velocity", [&] { body->get_velocity(); }},
        {"Collider.enabled", [&] { box->get_enabled(); }},
        {"BoxCollider.size", [&] { box->set_size(Vector3{1.0f, 1.0f, 1.0f}); }},
        {"SphereCollider.radius", [&] { sphere->get_radius(); }},
        {"CapsuleCollider.height", [&] { capsule->set_height(2.0f); }},
    };
    for (const auto& [member, call] : kCalls)
    {
        // The message is checked along with the class, because a script that logs the exception
        // would show any extra text.
        const RaisedException raised = RaisedBy(call);
        EXPECT_EQ(raised.className, "NullReferenceException") << member;
        EXPECT_EQ(raised.message, "") << member;
    }
}
}  // namespace
