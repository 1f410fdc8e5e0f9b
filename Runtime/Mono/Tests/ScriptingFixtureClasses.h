#pragma once

// A small managed assembly, "MonoFixture.dll", for the scripting-bridge tests.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/TextAsset.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace MonoFixture
{
struct Walker : System::Object
{
    XELCOR_MANAGED_CLASS();
    int32_t Step(int32_t) { return 1; }
    static int32_t Count() { return 2; }
    int32_t Reset() { return 3; }
    void Awake() {}
};

struct Runner : Walker
{
    XELCOR_MANAGED_CLASS();
    int32_t Step(int32_t, int32_t) { return 10; }
    template <typename T>
    int32_t Make() { return static_cast<int32_t>(sizeof(T)); }
};

// Static methods the invocation tests call; each records its call.
struct Calls : System::Object
{
    XELCOR_MANAGED_CLASS();
    static std::vector<std::string>& Log();
    static int32_t AddOne(int32_t value);
    static bool IsPositive(int32_t value);
    static void Nothing();
    static void Throw();
    static void RaiseLongMessage();
    static void TakeObject(System::Object* value);
    static int32_t TagOf(System::String* name);
    static void LogFromManaged(int32_t mode);
    static void EngineBefore() { Log().push_back("EngineBefore"); }
    static void GameBefore() { Log().push_back("GameBefore"); }
    static void EngineAfter() { Log().push_back("EngineAfter"); }
    static void GameAfter() { Log().push_back("GameAfter"); }
};

// Scripts for the method cache.
struct BaseMover : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Update() {}
    void Awake() {}
};

struct Mover : BaseMover
{
    XELCOR_MANAGED_CLASS();
    void Update() {}
};

struct CoroutineScript : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    System::Collections::IEnumerator* Start() { return nullptr; }
    System::Collections::IEnumerator* Update() { return nullptr; }
};

struct AwakeWithParameter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Awake(int32_t) {}
};

struct AbstractScript : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};

struct SettingsAsset : OrvexEngine::ScriptableObject
{
    XELCOR_MANAGED_CLASS();
};

// Trigger message receivers with each kind of parameter.
struct TriggerByCollider : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTriggerEnter(OrvexEngine::Component* other) {}
};

struct TriggerByObject : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTriggerEnter(System::Object* other) {}
};

struct TriggerByString : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTriggerEnter(System::String* other) {}
};

struct TriggerWithTwoParameters : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTriggerEnter(System::Object* a, System::Object* b) {}
};

// Physics message receivers: the methods the physics reads from a behaviour's message mask.
struct CollisionListener : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnCollisionEnter() {}
    void OnCollisionExit() {}
};

struct StayListener : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnCollisionStay() {}
    void OnTriggerStay() {}
};

// Starts the runtime the way the player does, with the engine assembly and this one.
void StartRuntimeWithFixture();
}

// Named like a native class without a managed one, to test the class-ID table: it does not
// derive from OrvexEngine.Object.
namespace MonoFixture
{
struct ParticleEmitterLookalike : System::Object
{
    XELCOR_MANAGED_CLASS();
};
}
