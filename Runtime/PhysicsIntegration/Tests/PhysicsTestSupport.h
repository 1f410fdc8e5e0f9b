#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/PhysX/PxGlueObjects.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/PhysicsIntegration/JointHolder.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

class Collider;

// One physics message a listener heard.
struct HeardPhysicsMessage
{
    std::string listener;   // the listener's game object
    std::string message;
    std::string argument;   // the other collider's game object, or the collision's recipient side
    CollisionRecord collision;
};
std::vector<HeardPhysicsMessage>& HeardPhysicsMessages();

// A component that hears the trigger, collision and joint messages and announces the message
// mask a test gives it (bit 0x1 collision stay, 0x2 enter or exit, 0x200 trigger stay).
class PhysicsListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(PhysicsListener, Component, 12)
public:
    PhysicsListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    uint32_t GetSupportedMessages() override { return supportedMessages; }
    static void InitializeClass();

    uint32_t supportedMessages = 0;
    // Called from inside each message, for the destruction tests.
    void (*onMessage)(PhysicsListener& self, const char* message) = nullptr;
};

// A joint component: keeps a stand-in kit joint whose user data is itself.
class TestJoint : public Component, public JointHolder
{
    ORVEX_DECLARE_OBJECT_CLASS(TestJoint, Component, 124)
public:
    TestJoint(MemoryLabel label, ObjectCreationMode mode);
    ~TestJoint() override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    physx::PxJoint* GetKitJoint() override { return joint; }
    physx::PxJoint* joint = nullptr;
};

// The physics system started by the class initialisation; per test a time manager and a
// physics manager in their context slots, game objects made by the helpers and destroyed at
// the end, and a fixed step of 0.02.
class PhysicsTest : public testing::Test
{
protected:
    PhysicsTest();
    ~PhysicsTest() override;

    GameObject& NewGameObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
                              Transform* parent = nullptr);
    template <class T>
    T& Add(GameObject& gameObject)
    {
        T* component = static_cast<T*>(AddComponentOfClass(gameObject, T::kClassID));
        return *component;
    }
    Component* AddComponentOfClass(GameObject& gameObject, int classID);
    Transform& TransformOf(GameObject& gameObject) { return *static_cast<Transform*>(gameObject.GetTransform()); }
    BoxCollider& AddStaticBox(const char* name, const Vector3f& position, const Vector3f& size, bool trigger = false);
    Rigidbody& AddBodyWithSphere(const char* name, const Vector3f& position, float radius);
    void Step(int count = 1);

    TimeManager* time = nullptr;
    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> gameObjects;
};

// The 3D side of the physics tests' environment (Tests/PhysicsTestEnvironment.cpp): the classes to
// register before the class registry is built.
void RegisterPhysicsTestClasses();
