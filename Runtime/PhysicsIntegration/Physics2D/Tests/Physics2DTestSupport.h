#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/ContactRecord2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

class GameObject;

// One delivered 2D message as a recorder saw it.
struct RecordedMessage2D
{
    std::string message;
    std::string receiver;
    ContactRecord2D record;       // collision messages: the record as delivered
    Collider2D* other = nullptr;  // trigger messages: the other collider
};

// Stands in for a script (bound to the "MeshFilter" row, a plain component): records every 2D
// contact message its game object receives, and may run a reaction on the first one.
class MessageRecorder2D : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(MessageRecorder2D, Component, 33)
public:
    MessageRecorder2D(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    static void InitializeClass();

    std::function<void(const RecordedMessage2D&)> reaction;
};

std::vector<RecordedMessage2D>& RecordedMessages2D();

// A world with default settings, a fixed step of 0.02 s, and the objects a test makes,
// destroyed at its end.
class Physics2DTest : public testing::Test
{
protected:
    Physics2DTest();
    ~Physics2DTest() override;

    GameObject& MakeGameObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
                               Transform* parent = nullptr);
    Rigidbody2D& AddRigidbody(GameObject& gameObject);
    BoxCollider2D& AddBox(GameObject& gameObject, const Vector2f& size = Vector2f(1.0f, 1.0f));
    CircleCollider2D& AddCircle(GameObject& gameObject, float radius = 0.5f);
    MessageRecorder2D& AddRecorder(GameObject& gameObject);
    Transform& TransformOf(GameObject& gameObject);
    void Step(int count = 1);
    // Messages named `message` that `receiver` got, in order.
    std::vector<RecordedMessage2D> MessagesTo(const char* receiver, const char* message = nullptr) const;

    Physics2DSettings& settings;
    Physics2DManager& manager;
    b2World& world;
    std::vector<GameObject*> gameObjects;
};

Physics2DSettings& GetTestPhysics2DSettings();

// The 2D side of the physics tests' environment (Tests/PhysicsTestEnvironment.cpp): the classes to
// register before the class registry is built, and the scripting runtime, persistent manager and
// settings after the classes are initialised.
void RegisterPhysics2DTestClasses();
void StartPhysics2DTestWorld();
void StopPhysics2DTestWorld();
