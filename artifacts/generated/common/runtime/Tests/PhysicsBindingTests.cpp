// The 3D physics internal calls as scripts reach them, on real native colliders and bodies, and
// the managed Collision built for the collision messages. The managed physics classes are not
// part of the engine assembly yet: the value and record classes the calls build are declared
// here with the class builder, and receivers are the wrappers the engine makes.
#include <gtest/gtest.h>

#include <cmath>

#include "Managed/EngineAPI/Components/PhysicsInternalCalls.h"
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

namespace OrvexEngine
{
struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    uint32_t m_FaceID;
    float m_Distance;
    Vector2 m_UV;
    System::Object* m_Collider;
    XELCOR_MANAGED_CLASS();
};

struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_ThisColliderInstanceID;
    int32_t m_OtherColliderInstanceID;
    XELCOR_MANAGED_CLASS();
};

struct Collision : System::Object
{
    Vector3 m_Impulse;
    Vector3 m_RelativeVelocity;
    System::Object* m_Rigidbody;
    System::Object* m_Collider;
    System::SZArray<ContactPoint>* m_Contacts;
    XELCOR_MANAGED_CLASS();
};
}  // namespace OrvexEngine

XELCOR_DEFINE_CLASS(OrvexEngine::RaycastHit, "EngineBindingsFixture.dll", "OrvexEngine", "RaycastHit", System::ValueType)
{
    using OrvexEngine::RaycastHit;
    c.Field<&RaycastHit::m_Point>("m_Point", kFieldPrivate);
    c.Field<&RaycastHit::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&RaycastHit::m_FaceID>("m_FaceID", kFieldPrivate);
    c.Field<&RaycastHit::m_Distance>("m_Distance", kFieldPrivate);
    c.Field<&RaycastHit::m_UV>("m_UV", kFieldPrivate);
    c.Field<&RaycastHit::m_Collider>("m_Collider", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::ContactPoint, "EngineBindingsFixture.dll", "OrvexEngine", "ContactPoint", System::ValueType)
{
    using OrvexEngine::ContactPoint;
    c.Field<&ContactPoint::m_Point>("m_Point", kFieldPrivate);
    c.Field<&ContactPoint::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&ContactPoint::m_ThisColliderInstanceID>("m_ThisColliderInstanceID", kFieldPrivate);
    c.Field<&ContactPoint::m_OtherColliderInstanceID>("m_OtherColliderInstanceID", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Collision, "EngineBindingsFixture.dll", "OrvexEngine", "Collision", System::Object)
{
    using OrvexEngine::Collision;
    c.Field<&Collision::m_Impulse>("m_Impulse", kFieldPrivate);
    c.Field<&Collision::m_RelativeVelocity>("m_RelativeVelocity", kFieldPrivate);
    c.Field<&Collision::m_Rigidbody>("m_Rigidbody", kFieldPrivate);
    c.Field<&Collision::m_Collider>("m_Collider", kFieldPrivate);
    c.Field<&Collision::m_Contacts>("m_Contacts", kFieldPrivate);
}

// The calls as the managed side resolves them.
namespace ManagedPhysicsCalls
{
ORVEX_PHYSICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_RIGIDBODY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SPHERE_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using OrvexEngine::Vector3;
using namespace ManagedPhysicsCalls;
static_assert(sizeof(OrvexEngine::RaycastHit) == sizeof(RaycastHit));
static_assert(sizeof(OrvexEngine::ContactPoint) == sizeof(ManagedContactPoint));
static_assert(offsetof(OrvexEngine::Collision, m_Contacts) == offsetof(ManagedCollision, contacts));

class PhysicsBindingTest : public BindingTest
{
protected:
    void SetUp() override
    {
        xelcor::ClassOf<OrvexEngine::RaycastHit>();
        xelcor::ClassOf<OrvexEngine::ContactPoint>();
        xelcor::ClassOf<OrvexEngine::Collision*>();
        manager = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kPhysicsManager, manager);
        manager->Reset();
        manager->AfterLoad(0);
    }
    void TearDown() override
    {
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
    Vector3 tiny{0.0f, 0.0f, 1e-6f};
    XelcorArray* hits = Physics_INTERNAL_CALL_RaycastAll::Invoke(&origin, &tiny, 100.0f, -1, 0);
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(GetManagedArrayLength(hits), 0u);
    EXPECT_FALSE(Physics_INTERNAL_CALL_Internal_RaycastTest::Invoke(&origin, &tiny, 100.0f, -1, 0));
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
    hit.m_Point = Vector3{1.0f, 2.0f, 3.0f};
    hit.m_Normal = Vector3{0.0f, 1.0f, 0.0f};
    hit.m_Distance = 7.0f;
    hit.m_Collider = reinterpret_cast<System::Object*>(&hit);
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
    GameObject& ground = MakeGameObject("Ground", {"BoxCollider"});
    XelcorObject* groundCollider = WrapperOf(ComponentOf<BoxCollider>(ground));
    EXPECT_EQ(Collider_get_attachedRigidbody::Invoke(groundCollider), nullptr);
    GameObject& parent = MakeGameObject("Body", {"Rigidbody"});
    GameObject& child = MakeGameObject("Part", {"SphereCollider"});
    static_cast<Transform*>(child.GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()));
    SphereCollider* sphere = ComponentOf<SphereCollider>(child);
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
    EXPECT_EQ(RaisedBy([] { Rigidbody_set_drag::Invoke(nullptr, 1.0f); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Collider_get_enabled::Invoke(nullptr); }).className, "NullReferenceException");
}

TEST_F(PhysicsBindingTest, ACollisionSeenFromBothSidesMirrorsItself)
{
    GameObject& a = MakeGameObject("A", {"Rigidbody", "SphereCollider"});
    GameObject& b = MakeGameObject("B", {"BoxCollider"});
    CollisionRecord record;
    record.rigidbody0 = ComponentOf<Rigidbody>(a);
    record.collider0 = ComponentOf<SphereCollider>(a);
    record.collider1 = ComponentOf<BoxCollider>(b);
    record.impulse = Vector3f(0.0f, 3.0f, 0.0f);
    record.relativeVelocity = Vector3f(0.0f, -2.0f, 0.0f);
    record.contacts.push_back(ContactPointRecord{record.collider0, record.collider1, Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0)});
    PhysicsModule module;
    record.flipped = false;
    auto* fromA = static_cast<OrvexEngine::Collision*>(module.CreateCollisionScriptObject(record));
    record.flipped = true;
    auto* fromB = static_cast<OrvexEngine::Collision*>(module.CreateCollisionScriptObject(record));
    ASSERT_NE(fromA, nullptr);
    ASSERT_NE(fromB, nullptr);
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
    EXPECT_EQ(contactA->m_Normal.y, 1.0f);
    EXPECT_EQ(contactB->m_Normal.y, -1.0f);
    EXPECT_EQ(contactA->m_ThisColliderInstanceID, record.collider0->GetInstanceID());
    EXPECT_EQ(contactB->m_ThisColliderInstanceID, record.collider1->GetInstanceID());
    EXPECT_EQ(contactA->m_OtherColliderInstanceID, contactB->m_ThisColliderInstanceID);
}

TEST_F(PhysicsBindingTest, ARequiredClassMissingFromTheAssemblyIsReportedWhenTheCacheFills)
{
    LogCapture log;
    RunScriptingClassCacheFillCallbacks();
    GetPhysicsClassCache();
    EXPECT_TRUE(log.ContainsSubstring("Unable to find type [OrvexEngine.dll]OrvexEngine.ControllerColliderHit"));
    EXPECT_FALSE(log.ContainsSubstring("OrvexEngine.Collision\n"));
    EXPECT_NE(GetPhysicsClassCache().collision, nullptr);
}
