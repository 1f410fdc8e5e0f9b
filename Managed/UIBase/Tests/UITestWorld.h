#pragma once

// The UI tests' world: the engine's classes, the managed runtime with the engine library, the UI
// assembly and one fixture assembly, a scripting manager that opened all three, and a scene of
// game objects on a manual clock with one call per player frame. The UI's statics are reset
// before every test (through the shared per-test reset) and after it.

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Xelcor/Runtime.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tests/Support/SceneFrameClock.h"
#include "Tests/Support/ScriptComponentTesting.h"

class InputManager;
class TimeManager;
class DelayedCallManager;
class MonoBehaviour;

namespace UITest
{
// Once per process: registers the engine assembly, then registerUI (which describes
// "OrvexEngine.UI.dll"), then the fixture classes in their own image.
void StartWorld(const char* fixtureImage, std::initializer_list<xelcor::ClassGetter> fixtureClasses, void (*registerUI)());

// The managed wrapper of a native object, typed.
template <typename T>
T* Managed(Object* native);
XelcorObject* ManagedObjectOf(Object* native);
}

class UIWorldTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject& MakeGameObject(const char* name, GameObject* parent = nullptr);
    // Adds a script component of the managed class (from any loaded assembly) and returns its
    // managed instance.
    static XelcorObject* AddScript(GameObject& gameObject, XelcorClass* klass);
    template <typename T>
    static T* Add(GameObject& gameObject)
    {
        return reinterpret_cast<T*>(AddScript(gameObject, T::Class()));
    }

    void AdvanceTime(double seconds);
    // One player frame of the given length: the input step, time, behaviour updates and
    // coroutines, late updates, then the input manager's end of frame.
    void RunFrame(double seconds = 0.1);

    InputManager& Input() { return *m_Input; }
    TimeManager& Time() { return m_Clock.Time(); }

private:
    SceneFrameClock m_Clock;
    InputManager* m_Input = nullptr;
    ScriptComponentTesting::CreatedGameObjects m_Created;
};

template <typename T>
T* UITest::Managed(Object* native)
{
    return reinterpret_cast<T*>(ManagedObjectOf(native));
}
