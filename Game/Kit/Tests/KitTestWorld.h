#pragma once

// The kit's tests run its managed classes over the real engine, in scenes built in code: the
// engine's classes (particles and audio included) and its script bindings, the managed runtime
// with the engine assembly, the kit's assembly and the tests' own "KitTests.dll", a scripting
// manager that opened all three, and game objects stepped frame by frame on a manual clock as
// the player steps them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Xelcor/Runtime.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tests/Support/RaisedManagedException.h"
#include "Tests/Support/SceneFrameClock.h"
#include "Tests/Support/ScriptComponentTesting.h"

namespace OrvexEngine
{
struct GameObject;
struct Transform;
}

namespace KitTest
{
constexpr const char* kFixtureImage = "KitTests.dll";

// The managed wrapper of a native object, typed.
XelcorObject* ManagedObjectOf(Object* native);
template <typename T>
T* Managed(Object* native)
{
    return reinterpret_cast<T*>(ManagedObjectOf(native));
}
OrvexEngine::GameObject* ManagedGameObject(GameObject& native);
OrvexEngine::Transform* ManagedTransform(GameObject& native);
}

class KitWorldTest : public testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    GameObject& MakeGameObject(const char* name, GameObject* parent = nullptr);
    // A script component of the managed class; its wake runs before this returns.
    static XelcorObject* AddScript(GameObject& gameObject, XelcorClass* klass);
    template <typename T>
    static T* Add(GameObject& gameObject)
    {
        return reinterpret_cast<T*>(AddScript(gameObject, T::Class()));
    }

    // One player frame of the given length: a step of 3D and of 2D physics with their contact
    // messages, start calls, updates with the coroutines they
    // resume, late updates, delayed destruction and the end of the frame.
    void RunFrame(double seconds = 0.1);
    void RunFrames(int count, double seconds = 0.1);

private:
    SceneFrameClock m_Clock;
    class PhysicsManager* m_Physics = nullptr;
    class Physics2DSettings* m_Physics2DSettings = nullptr;
    class TagManager* m_Tags = nullptr;
    ScriptComponentTesting::CreatedGameObjects m_Created;
    std::vector<int> m_GameObjectsBefore;
};
