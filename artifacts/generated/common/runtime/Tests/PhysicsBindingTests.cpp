// The 3D physics internal calls as scripts reach them, on real native colliders and bodies, and
// the managed Collision built for the collision messages; receivers are the wrappers the engine
// makes.
#include <gtest/gtest.h>

#include <cmath>

#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/Components/PhysicsInternalCalls.h"
#include "Managed/EngineAPI/Components/ControllerColliderHit.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/PhysicsIntegration/CollisionRecord.h"
#include "Runtime/PhysicsIntegration/PhysicsClassCache.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

// The calls as the managed side resolves them.
namespace ManagedPhysicsCalls
{
// Each list macro is handed the wrapper macro, which yields one type per call with a static
// Invoke. The tests go through names such as Physics_INTERNAL_CALL_RaycastAll::Invoke, so a call
// dropped from its list stops this file from compiling.
ORVEX_PHYSICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_RIGIDBODY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SPHERE_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using OrvexEngine::Vector3;
using namespace ManagedPhysicsCalls;

class PhysicsBindingTest : public BindingTest
{
protected:
    void SetUp() override
    {
        // The manager goes into its context slot before Reset and AfterLoad run, so code that
        // looks it up through the context during those calls already finds it.
        manager = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kPhysicsManager, manager);
        manager->Reset();
        manager->AfterLoad(0);
    }
    void TearDown() override
    {
        // The base fixture tears down while the physics manager is still in its slot. The slot is
        // then emptied before the manager is deleted, so the context never holds a dangling
        // pointer.
        BindingTest::TearDown();
        SetManagerInContext(kPhysicsManager, nullptr);
        DeleteObject(manager);
    }
    PhysicsManager* manager = nullptr;
};
}  // namespace

TEST_F(PhysicsBindingTest, RaysWithoutAHeadingFindNothing)
{
    MakeGameObject("Box", {"BoxCollider"});
    Vector3 origin{0.0f, 0.0f, -5.0f};
    // The length is 1e-6, not zero, so the test needs a threshold on the heading; a comparison
    // with exactly zero would let this ray through. Finding nothing means an empty array, not a
    // null one.
    Vector3 tiny{0.0f, 0.0f, 1e-6f};
    XelcorArray* hits = Physics_INTERNAL_CALL_RaycastAll::Invoke(&origin, &tiny, 100.0f, -1, 0);
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(GetManagedArrayLength(hits), 0u);
    EXPECT_FALSE(Physics_INTERNAL_CALL_Internal_RaycastTest::Invoke(&origin, &tiny, 100.0f, -1, 0));
    // The heading has length 2 on purpose. The box's near face is at z -0.5, so the distance from
    // z -5 is 4.5; a ray that used the heading unnormalized would report 2.25.
    Vector3 forward{0.0f, 0.0f, 2.0f};
    XelcorArray* found = Physics_INTERNAL_CALL_RaycastAll::Invoke(&origin, &forward, 100.0f, -1, 0);
    ASSERT_EQ(GetManagedArrayLength(found), 1u);
    auto* hit = static_cast<OrvexEngine::RaycastHit*>(ScriptingArrayElementAddress(found, 0, sizeof(OrvexEngine::RaycastHit)));
    EXPECT_NEAR(hit->m_Distance, 4.5f, 1e-4f);
    EXPECT_NE(hit->m_Collider, nullptr);
}

TEST_F(PhysicsBindingTest, AMissedRaycastLeavesTheHitAsPassedWithANullCollider)
{
    OrvexEngine::RaycastHit hit{};
    // These values are markers: the call has to leave point, normal and distance exactly as they
    // are here.
    hit.m_Point = Vector3{1.0f, 2.0f, 3.0f};
    hit.m_Normal = Vector3{0.0f, 1.0f, 0.0f};
    hit.m_Distance = 7.0f;
    // The hit's own address serves as a non-null marker, so the later null can only come from the
    // call. It is no collider and must not be followed.
    hit.m_Collider = reinterpret_cast<OrvexEngine::Collider*>(&hit);
    Vector3 origin{0.0f, 100.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    EXPECT_FALSE(Physics_INTERNAL_CALL_Internal_Raycast::Invoke(&origin, &up, &hit, 10.0f, -1, 0));
    EXPECT_EQ(hit.m_Collider, nullptr);
    EXPECT_EQ(hit.m_Point.y, 2.0f);
    EXPECT_EQ(hit.m_Normal.y, 1.0f);
    EXPECT_EQ(hit.m_Distance, 7.0f);
}

TEST_F(PhysicsBindingTest, AttachedRigidbodyIsNullForStaticsAndTheParentsBodyForAChild)
{
    // Ground has a collider and no Rigidbody on itself or above it, which is the static case.
    GameObject& ground = MakeGameObject("Ground", {"BoxCollider"});
    XelcorObject* groundCollider = WrapperOf(ComponentOf<BoxCollider>(ground));
    EXPECT_EQ(Collider_get_attachedRigidbody::Invoke(groundCollider), nullptr);
    GameObject& parent = MakeGameObject("Body", {"Rigidbody"});
    GameObject& child = MakeGameObject("Part", {"SphereCollider"});
    static_cast<Transform*>(child.GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()));
    SphereCollider* sphere = ComponentOf<SphereCollider>(child);
    // The sphere existed before it had a parent, so it is recreated after SetParent. The lookup
    // can then arrive at the body on the parent object, since the child has none of its own.
    sphere->Recreate();
    XelcorObject* body = Collider_get_attachedRigidbody::Invoke(WrapperOf(sphere));
    EXPECT_EQ(GetNativePointerFromManagedObject(body), ComponentOf<Rigidbody>(parent));
    Collider_set_isTrigger::Invoke(WrapperOf(sphere), true);
    EXPECT_TRUE(Collider_get_isTrigger::Invoke(WrapperOf(sphere)));
    SphereCollider_set_radius::Invoke(WrapperOf(sphere), 2.0f);
    EXPECT_EQ(SphereCollider_get_radius::Invoke(WrapperOf(sphere)), 2.0f);
}

TEST_F(PhysicsBindingTest, ANullReceiverRaisesNullReferenceException)
{
    // RaisedBy runs the lambda and reports the exception it raised. One setter and one getter, on
    // two different classes, show that the receiver is checked before the value or the result
    // matters.
    EXPECT_EQ(RaisedBy([] { Rigidbody_set_drag::Invoke(nullptr, 1.0f); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Collider_get_enabled::Invoke(nullptr); }).className, "NullReferenceException");
}

TEST_F(PhysicsBindingTest, ACollisionSeenFromBothSidesMirrorsItself)
{
    GameObject& a = MakeGameObject("A", {"Rigidbody", "SphereCollider"});
    GameObject& b = MakeGameObject("B", {"BoxCollider"});
    CollisionRecord record;
    // Side 0 is A with its body and sphere, and side 1 is B's box, which leaves the second
    // rigidbody unset. The contact normal (0, 1, 0) is stored once and serves both views.
    record.rigidbody0 = ComponentOf<Rigidbody>(a);
    record.collider0 = ComponentOf<SphereCollider>(a);
    record.collider1 = ComponentOf<BoxCollider>(b);
    record.impulse = Vector3f(0.0f, 3.0f, 0.0f);
    record.relativeVelocity = Vector3f(0.0f, -2.0f, 0.0f);
    record.contacts.push_back(ContactPointRecord{record.collider0, record.collider1, Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0)});
    PhysicsModule module;
    // Only this flag differs between the two calls. False builds the argument for the script on
    // side 0, true the one for side 1.
    record.flipped = false;
    auto* fromA = static_cast<OrvexEngine::Collision*>(module.CreateCollisionScriptObject(record));
    record.flipped = true;
    auto* fromB = static_cast<OrvexEngine::Collision*>(module.CreateCollisionScriptObject(record));
    ASSERT_NE(fromA, nullptr);
    ASSERT_NE(fromB, nullptr);
    // The recorded relative velocity is -2 in y. The unflipped view negates it to 2 and the
    // flipped view keeps -2, while the impulse reads 3 from both sides and is not mirrored.
    EXPECT_EQ(fromA->m_RelativeVelocity.y, 2.0f);
    EXPECT_EQ(fromB->m_RelativeVelocity.y, -2.0f);
    EXPECT_EQ(fromA->m_Impulse.y, 3.0f);
    EXPECT_EQ(fromB->m_Impulse.y, 3.0f);
    // Side 0 is told about side 1, which has no rigidbody.
    EXPECT_EQ(fromA->m_Rigidbody, nullptr);
    EXPECT_EQ(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(fromA->m_Collider)), record.collider1);
    EXPECT_EQ(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(fromB->m_Rigidbody)), record.rigidbody0);
    auto* contactA = static_cast<OrvexEngine::ContactPoint*>(ScriptingArrayElementAddress(reinterpret_cast<XelcorArray*>(fromA->m_Contacts), 0, 32));
    auto* contactB = static_cast<OrvexEngine::ContactPoint*>(ScriptingArrayElementAddress(reinterpret_cast<XelcorArray*>(fromB->m_Contacts), 0, 32));
    // The normal is mirrored the other way round from the velocity: the unflipped view keeps the
    // recorded 1 and the flipped view turns it into -1. The collider IDs swap too, so what A calls
    // the other collider is what B calls this one.
    EXPECT_EQ(contactA->m_Normal.y, 1.0f);
    EXPECT_EQ(contactB->m_Normal.y, -1.0f);
    EXPECT_EQ(contactA->m_ThisColliderInstanceID, record.collider0->GetInstanceID());
    EXPECT_EQ(contactB->m_ThisColliderInstanceID, record.collider1->GetInstanceID());
    EXPECT_EQ(contactA->m_OtherColliderInstanceID, contactB->m_ThisColliderInstanceID);
}

TEST_F(PhysicsBindingTest, TheClassCacheFindsEveryRecordClassOfTheEngineAssembly)
{
    // The capture has to exist before the callbacks run, because a failed class lookup is logged
    // while the cache is being filled.
    LogCapture log;
    RunScriptingClassCacheFillCallbacks();
    const PhysicsClassCache& cache = GetPhysicsClassCache();
    EXPECT_FALSE(log.ContainsSubstring("Unable to find type"));
    // Collision and ControllerColliderHit are reference types, so ClassOf takes a pointer type for
    // them; ContactPoint and RaycastHit are value types and are named without one.
    EXPECT_EQ(cache.collision, xelcor::ClassOf<OrvexEngine::Collision*>());
    EXPECT_EQ(cache.controllerColliderHit, xelcor::ClassOf<OrvexEngine::ControllerColliderHit*>());
    EXPECT_EQ(cache.contactPoint, xelcor::ClassOf<OrvexEngine::ContactPoint>());
    EXPECT_EQ(cache.raycastHit, xelcor::ClassOf<OrvexEngine::RaycastHit>());
}
