/*
 * Gives physics tests a small scene to work in and a log of the messages its listeners hear. The
 * fixture's constructor empties the log and puts a new time manager and physics manager in their
 * context slots; the helpers then build game objects, noting them in a list, and Step runs the
 * simulation. When a message arrives, the callback registered for its kind adds an entry to one
 * list shared by the whole program, which a test reads back. The destructor takes down the game
 * objects first and the managers after them.
 */
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"

#include "Platform/PhysX/PxScene.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(PhysicsListener)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestJoint)

std::vector<HeardPhysicsMessage>& HeardPhysicsMessages()
{
    static std::vector<HeardPhysicsMessage> messages;
    return messages;
}

namespace
{
std::string NameOf(Object* object)
{
    // The cast yields null both for a null object and for one that is not a component; these, like
    // a component without a game object, are recorded as an empty name.
    auto* component = dynamic_cast<Component*>(object);
    return component != nullptr && component->GetGameObject() != nullptr ? component->GetGameObject()->GetName() : "";
}

void HearColliderMessage(Object* receiver, int messageIndex, MessageData& data)
{
    auto* listener = static_cast<PhysicsListener*>(receiver);
    const char* name = GetMessageHandler().GetMessageName(messageIndex);
    HeardPhysicsMessages().push_back({listener->GetGameObject()->GetName(), name, NameOf(data.Get<Object*>()), {}});
    // The entry is stored before the hook runs and the listener is not touched after it, so a hook
    // may destroy the listener and the message still counts as heard.
    if (listener->onMessage != nullptr)
        listener->onMessage(*listener, name);
}

void HearCollisionMessage(Object* receiver, int messageIndex, MessageData& data)
{
    auto* listener = static_cast<PhysicsListener*>(receiver);
    auto* record = data.Get<CollisionRecord*>();
    // The record is copied into the entry, so a test can read it after the message has been
    // delivered.
    HeardPhysicsMessage heard{listener->GetGameObject()->GetName(), GetMessageHandler().GetMessageName(messageIndex),
                              record->flipped ? "side 1" : "side 0", *record};
    HeardPhysicsMessages().push_back(heard);
}

void HearJointBreak(Object* receiver, int messageIndex, MessageData& data)
{
    auto* listener = static_cast<PhysicsListener*>(receiver);
    // The break force is kept as text with six decimals, so 12.5 is stored as "12.500000"; a test
    // must compare with that form or parse it back.
    HeardPhysicsMessages().push_back({listener->GetGameObject()->GetName(), GetMessageHandler().GetMessageName(messageIndex),
                                      std::to_string(data.Get<float>()), {}});
}

}  // namespace

void PhysicsListener::InitializeClass()
{
    // The payload decides the handler: trigger messages carry the other object, collision messages
    // a CollisionRecord pointer and the joint break a float. A message bound to the wrong handler
    // would be read as the wrong type.
    for (MessageIdentifier* message : {&kOnTriggerEnter, &kOnTriggerStay, &kOnTriggerExit})
        RegisterMessageCallback(kClassID, *message, &HearColliderMessage, 0);
    for (MessageIdentifier* message : {&kOnCollisionEnter, &kOnCollisionStay, &kOnCollisionExit})
        RegisterMessageCallback(kClassID, *message, &HearCollisionMessage, 0);
    RegisterMessageCallback(kClassID, kOnJointBreak, &HearJointBreak, 0);
}

TestJoint::TestJoint(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    joint = physx::PxJointCreate();
    joint->userData = this;
}

TestJoint::~TestJoint()
{
    // The pointer is public, so code that releases the joint itself has to set it to null, or it
    // would be released twice.
    if (joint != nullptr)
        joint->release();
}

PhysicsTest::PhysicsTest()
{
    // The list outlives a single test, while gtest builds a new fixture for each one, so entries
    // from the test before are dropped here.
    HeardPhysicsMessages().clear();
    time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->SetFixedDeltaTime(0.02f);
    SetManagerInContext(kTimeManager, time);
    manager = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kPhysicsManager, manager);
    manager->Reset();
    manager->AfterLoad(0);
}

PhysicsTest::~PhysicsTest()
{
    // A parent has to exist before its child can be made, so walking the list backwards reaches
    // children before their parents.
    for (auto gameObject = gameObjects.rbegin(); gameObject != gameObjects.rend(); ++gameObject)
        if (Object::IDToPointer((*gameObject)->GetInstanceID()) != nullptr)
            DestroyObjectImmediate(*gameObject, true);
    // Passing true waits for a step that is still running, so that none is in flight when the
    // managers are deleted.
    if (physx::PxScene* scene = GetPhysicsScene())
        scene->fetchResults(true);
    // Each slot is emptied before its manager is deleted, so the context does not hold a dangling
    // pointer. The managers go in the reverse of the order they were made.
    SetManagerInContext(kPhysicsManager, nullptr);
    DeleteObject(manager);
    SetManagerInContext(kTimeManager, nullptr);
    DeleteObject(time);
}

GameObject& PhysicsTest::NewGameObject(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name);
    gameObjects.push_back(gameObject);
    Transform& transform = TransformOf(*gameObject);
    if (parent != nullptr)
        transform.SetParent(parent, kTransformKeepLocalValues);
    // The position is in world space and is set after the parent; in the other order the parent's
    // own transform would shift the object away from it.
    transform.SetPosition(position);
    return *gameObject;
}

Component* PhysicsTest::AddComponentOfClass(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, &error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}

BoxCollider& PhysicsTest::AddStaticBox(const char* name, const Vector3f& position, const Vector3f& size, bool trigger)
{
    GameObject& gameObject = NewGameObject(name, position);
    BoxCollider& box = Add<BoxCollider>(gameObject);
    box.SetSize(size);
    box.Recreate();
    if (trigger)
        box.SetIsTrigger(true);
    return box;
}

Rigidbody& PhysicsTest::AddBodyWithSphere(const char* name, const Vector3f& position, float radius)
{
    GameObject& gameObject = NewGameObject(name, position);
    Rigidbody& body = Add<Rigidbody>(gameObject);
    SphereCollider& sphere = Add<SphereCollider>(gameObject);
    sphere.SetRadius(radius);
    return body;
}

void PhysicsTest::Step(int count)
{
    // Each call advances one fixed step, so with the fixture's 0.02 a count of 150 is three
    // simulated seconds.
    for (int i = 0; i < count; ++i)
        manager->Simulate();
}

void RegisterPhysicsTestClasses()
{
    RegisterPhysicsClasses();
    RegisterNativeClass<Mesh>(nullptr, nullptr, nullptr);
    RegisterNativeClass<PhysicsListener>(&PhysicsListener::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<TestJoint>(nullptr, nullptr, nullptr);
}
