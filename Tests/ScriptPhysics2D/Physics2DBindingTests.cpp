/*
 * Tests the 2D physics internal calls as managed code would reach them: each test builds native
 * components, passes their managed wrappers to a call's Invoke, and checks the answer against the
 * component or its Box2D body. One macro list yields both the callable wrappers and the table of
 * names to resolve. The binding tables must be handed to the shared fixture before it starts the
 * runtime, which a static initialiser does. The last test goes the other way and turns recorded
 * contacts into managed collision objects.
 */
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/Physics2DInternalCalls.h"
#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DScripting.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DScriptingTestSupport.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace Physics2DCalls
{
// Expands the list into one wrapper per call, whose Invoke the tests below use. The namespace
// keeps these names apart from the rest of the program.
ORVEX_ALL_PHYSICS2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using namespace Physics2DCalls;
using Physics2DBindingTest = Physics2DTest;

// The bindings' tables join the runtime the physics tests start.
const bool gBindingTablesGiven = [] {
    // Runs during static initialisation, ahead of the tests, so the pointer is set when the
    // fixture brings the runtime up. The constant exists for this side effect.
    gPhysics2DTestBindingTables = &AddPhysics2DBindings;
    return true;
}();

XelcorObject* Managed(Object* object)
{
    // The tests compare wrappers by pointer, which relies on getting the same wrapper back for the
    // same native object.
    return GetOrCreateManagedWrapper(object);
}

std::string RaisedClassOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        // The name comes from the raised object's own class, so a test tells one managed exception
        // from another. Other C++ exceptions are not caught here and reach the test framework.
        return reinterpret_cast<System::Exception*>(raised.Exception())->klass->name;
    }
    // Reached when the call returned without raising a managed exception.
    return "";
}

// Keeps just the method name of each list entry, the string under which the runtime resolves the
// call.
#define ORVEX_PHYSICS2D_CALL_NAME(Name, ReturnType, Parameters, MethodName, ParameterSignature) MethodName,
const char* const kCallNames[] = {ORVEX_ALL_PHYSICS2D_INTERNAL_CALLS(ORVEX_PHYSICS2D_CALL_NAME)};

TEST_F(Physics2DBindingTest, TheNineteenCallsAreRegisteredUnderTheirNames)
{
    // The array's size follows the macro list, so adding or dropping a call fails here until the
    // expected count is changed too.
    EXPECT_EQ(std::size(kCallNames), 19u);
    for (const char* name : kCallNames)
        EXPECT_NE(xelcor::ResolveInternalCall(name), nullptr) << name;
}

TEST_F(Physics2DBindingTest, ADisabledColliderFindsTheRigidbodyOnItsParent)
{
    GameObject& parent = MakeGameObject("Parent");
    Rigidbody2D& rigidbody = AddRigidbody(parent);
    GameObject& child = MakeGameObject("Child", Vector3f(0.0f, 0.0f, 0.0f), &TransformOf(parent));
    BoxCollider2D& box = AddBox(child);
    // A disabled collider has no fixtures, as the next line confirms, so the rigidbody cannot be
    // found through one and has to come from the object hierarchy.
    box.SetEnabled(false);
    ASSERT_TRUE(box.GetFixtures().empty());
    EXPECT_EQ(Collider2D_get_attachedRigidbody::Invoke(Managed(&box)), Managed(&rigidbody));
    // The opposite case: with no rigidbody on the object and no parent given, the answer is null.
    CircleCollider2D& loose = AddCircle(MakeGameObject("Loose"));
    EXPECT_EQ(Collider2D_get_attachedRigidbody::Invoke(Managed(&loose)), nullptr);
}

TEST_F(Physics2DBindingTest, PropertiesPassThroughToTheComponents)
{
    GameObject& body = MakeGameObject("Body");
    Rigidbody2D& rigidbody = AddRigidbody(body);
    BoxCollider2D& box = AddBox(body);
    CircleCollider2D& circle = AddCircle(MakeGameObject("Round", Vector3f(5.0f, 0.0f, 0.0f)));
    // A radius of zero is not kept: the setter raises it to 1e-4, and the getter returns that
    // value.
    CircleCollider2D_set_radius::Invoke(Managed(&circle), 0.0f);
    EXPECT_EQ(CircleCollider2D_get_radius::Invoke(Managed(&circle)), 1e-4f);
    OrvexEngine::Vector2 size{2.0f, 3.0f};
    BoxCollider2D_INTERNAL_set_size::Invoke(Managed(&box), &size);
    OrvexEngine::Vector2 read{};
    BoxCollider2D_INTERNAL_get_size::Invoke(Managed(&box), &read);
    EXPECT_EQ(read.y, 3.0f);
    Collider2D_set_isTrigger::Invoke(Managed(&box), true);
    EXPECT_TRUE(Collider2D_get_isTrigger::Invoke(Managed(&box)));
    // Looks at the Box2D fixture itself, since a trigger flag held by the component alone would
    // satisfy the getter but not the physics.
    EXPECT_TRUE(box.GetFixtures()[0]->IsSensor());
    Collider2D_INTERNAL_get_offset::Invoke(Managed(&box), &read);
    EXPECT_EQ(read.x, 0.0f);
    OrvexEngine::Vector2 velocity{1.0f, 2.0f};
    Rigidbody2D_INTERNAL_set_velocity::Invoke(Managed(&rigidbody), &velocity);
    Rigidbody2D_INTERNAL_get_velocity::Invoke(Managed(&rigidbody), &read);
    EXPECT_EQ(read.y, 2.0f);
    OrvexEngine::Vector2 impulse{2.0f, 0.0f};
    Rigidbody2D_INTERNAL_CALL_AddForce::Invoke(Managed(&rigidbody), &impulse, 1);
    // The x velocity was set to 1 above, and the impulse of 2 adds 2 / mass at once, without a
    // simulation step. The mass is read from the body instead of being assumed.
    EXPECT_FLOAT_EQ(rigidbody.GetVelocity().x, 1.0f + 2.0f / rigidbody.GetBody()->GetMass());
    Rigidbody2D_set_gravityScale::Invoke(Managed(&rigidbody), 0.5f);
    EXPECT_EQ(rigidbody.GetBody()->GetGravityScale(), 0.5f);
    Rigidbody2D_set_angularVelocity::Invoke(Managed(&rigidbody), 45.0f);
    EXPECT_NEAR(rigidbody.GetAngularVelocity(), 45.0f, 1e-3f);
    // Comes last because Box2D applies impulses to dynamic bodies only; made kinematic earlier,
    // the body would have ignored the AddForce above.
    Rigidbody2D_set_isKinematic::Invoke(Managed(&rigidbody), true);
    EXPECT_EQ(rigidbody.GetBody()->GetType(), b2_kinematicBody);
}

TEST_F(Physics2DBindingTest, IsSleepingWithoutABodyIsFalse)
{
    GameObject& body = MakeGameObject("Body");
    Rigidbody2D& rigidbody = AddRigidbody(body);
    // The body is put to sleep first, so the false further down must come from the deactivation
    // and not from a body that was awake anyway.
    rigidbody.SetSleeping(true);
    EXPECT_TRUE(Rigidbody2D_IsSleeping::Invoke(Managed(&rigidbody)));
    body.SetActive(false);
    EXPECT_FALSE(Rigidbody2D_IsSleeping::Invoke(Managed(&rigidbody)));
}

TEST_F(Physics2DBindingTest, ANullOrDestroyedReceiverRaisesNullReferenceException)
{
    OrvexEngine::Vector2 value{};
    EXPECT_EQ(RaisedClassOf([] { Rigidbody2D_IsSleeping::Invoke(nullptr); }), "NullReferenceException");
    EXPECT_EQ(RaisedClassOf([&] { BoxCollider2D_INTERNAL_get_size::Invoke(nullptr, &value); }), "NullReferenceException");
    GameObject& body = MakeGameObject("Gone");
    CircleCollider2D& circle = AddCircle(body);
    // The wrapper is fetched while the collider still exists; afterwards it stands for a managed
    // reference whose native object is gone, which must raise the same exception as null.
    XelcorObject* wrapper = Managed(&circle);
    DestroyObjectImmediate(&circle, true);
    EXPECT_EQ(RaisedClassOf([&] { CircleCollider2D_set_radius::Invoke(wrapper, 1.0f); }), "NullReferenceException");
}

TEST_F(Physics2DBindingTest, OverlapsAnswerArraysOfTheColliderClass)
{
    XelcorArray* none = nullptr;
    OrvexEngine::Vector2 point{50.0f, 50.0f};
    // The world is still empty here. The mask of -1 has every layer bit set and the depth range is
    // unbounded, so neither filter can be the reason for finding nothing.
    none = Physics2D_INTERNAL_CALL_OverlapCircleAll::Invoke(&point, 1.0f, -1, -INFINITY, INFINITY);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(GetManagedArrayLength(none), 0u);
    // The element class matters even with no elements, because managed code receives the array as
    // one of Collider2D.
    EXPECT_EQ(std::string(ScriptingClassGetName(none->klass->elementClass)), "Collider2D");
    // Added after the empty query and centred on the same point, inside the area from 49 to 51 on
    // both axes, so the second query must find exactly this box.
    BoxCollider2D& box = AddBox(MakeGameObject("Box", Vector3f(50.0f, 50.0f, 0.0f)));
    OrvexEngine::Vector2 a{49.0f, 49.0f};
    OrvexEngine::Vector2 b{51.0f, 51.0f};
    XelcorArray* found = Physics2D_INTERNAL_CALL_OverlapAreaAll::Invoke(&a, &b, -1, -INFINITY, INFINITY);
    ASSERT_EQ(GetManagedArrayLength(found), 1u);
    EXPECT_EQ(ScriptingArrayGetReference(found, 0), Managed(&box));
}

TEST_F(Physics2DBindingTest, RaysAnswerManagedHitsWithManagedColliders)
{
    BoxCollider2D& box = AddBox(MakeGameObject("Target", Vector3f(3.0f, 0.0f, 0.0f)));
    OrvexEngine::Vector2 origin{0.0f, 0.0f};
    OrvexEngine::Vector2 direction{1.0f, 0.0f};
    OrvexEngine::RaycastHit2D hit{};
    EXPECT_EQ(Physics2D_INTERNAL_CALL_Internal_Raycast::Invoke(&origin, &direction, INFINITY, -1, -INFINITY, INFINITY,
                                                               &hit),
              1);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(hit.m_Collider), Managed(&box));
    // The ray starts at x = 0 and the box is centred at x = 3; its near face at 3 - 0.5 = 2.5
    // gives the distance.
    EXPECT_NEAR(hit.m_Distance, 2.5f, 1e-5f);
    // This ray runs along z, straight at the box's centre. From z = -5 to the collider's plane at
    // z = 0 it covers the 5 units expected below.
    OrvexEngine::Ray ray{{3.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}};
    XelcorArray* hits = Physics2D_INTERNAL_CALL_GetRayIntersectionAll::Invoke(&ray, INFINITY, -1);
    ASSERT_EQ(GetManagedArrayLength(hits), 1u);
    auto* first = static_cast<OrvexEngine::RaycastHit2D*>(ScriptingArrayElementAddress(hits, 0, 40));
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(first->m_Collider), Managed(&box));
    EXPECT_NEAR(first->m_Distance, 5.0f, 1e-5f);
    // At x = 30 the ray passes far from the box around x = 3; a miss must give an empty array, not
    // null.
    OrvexEngine::Ray away{{30.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}};
    XelcorArray* empty = Physics2D_INTERNAL_CALL_GetRayIntersectionAll::Invoke(&away, INFINITY, -1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetManagedArrayLength(empty), 0u);
}

TEST_F(Physics2DBindingTest, TheCollisionArgumentIsBuiltFromTheDeliveredSide)
{
    GameObject& ground = MakeGameObject("Ground", Vector3f(0.0f, -0.5f, 0.0f));
    // The box is 1 high and centred at y = -0.5, so the ground's surface lies at y = 0.
    BoxCollider2D& groundBox = AddBox(ground, Vector2f(20.0f, 1.0f));
    AddRecorder(ground);
    // A unit box centred at 0.45 reaches down to -0.05, already 0.05 into the ground, so a single
    // step is enough to start the contact.
    GameObject& crate = MakeGameObject("Crate", Vector3f(0.0f, 0.45f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(crate);
    BoxCollider2D& crateBox = AddBox(crate);
    AddRecorder(crate);
    Step();
    std::vector<RecordedMessage2D> seen = MessagesTo("Crate", "OnCollisionEnter2D");
    ASSERT_EQ(seen.size(), 1u);
    auto* collision = static_cast<OrvexEngine::Collision2D*>(manager.CreateCollision2D(&seen[0].record));
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->klass, OrvexEngine::Collision2D::Class());
    // Seen from the crate: the ground is the collider, without a rigidbody.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(collision->m_Collider), Managed(&groundBox));
    // The ground was given a collider but no rigidbody, so the crate's view of the collision has
    // none to report.
    EXPECT_EQ(collision->m_Rigidbody, nullptr);
    auto* contacts = reinterpret_cast<XelcorArray*>(collision->m_Contacts);
    ASSERT_EQ(GetManagedArrayLength(contacts), size_t(seen[0].record.contactCount));
    // Element 0 is read next, so an empty contact array has to stop the test here.
    ASSERT_GT(GetManagedArrayLength(contacts), 0u);
    auto* contact = static_cast<OrvexEngine::ContactPoint2D*>(ScriptingArrayElementAddress(contacts, 0, 32));
    // Within a contact point, m_Collider is the object met and m_OtherCollider the receiver's own
    // collider, here the crate's.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(contact->m_Collider), Managed(&groundBox));
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(contact->m_OtherCollider), Managed(&crateBox));
    // The same contact as delivered to the ground: now the crate's rigidbody is reported, and the
    // relative velocity has the opposite sign. A collision built without regard to the receiver
    // would fail one of the two checks.
    ContactRecord2D fromGround = MessagesTo("Ground", "OnCollisionEnter2D")[0].record;
    auto* other = static_cast<OrvexEngine::Collision2D*>(manager.CreateCollision2D(&fromGround));
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(other->m_Rigidbody), Managed(&rigidbody));
    EXPECT_EQ(other->m_RelativeVelocity.y, -collision->m_RelativeVelocity.y);
}
}  // namespace
