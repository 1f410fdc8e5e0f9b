#pragma once

// Managed scripts that record every message they receive as "<game object>.<message>", for the
// script component tests. Registered into "MonoFixture.dll".

#include <functional>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

class MonoBehaviour;

namespace MonoFixture
{
struct Recorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Awake() { Note("Awake"); }
    void OnEnable() { Note("OnEnable"); }
    void Start() { Note("Start"); }
    void FixedUpdate() { Note("FixedUpdate"); }
    void Update() { Note("Update"); }
    void LateUpdate() { Note("LateUpdate"); }
    void OnDisable() { Note("OnDisable"); }
    void OnDestroy() { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void OnBecameVisible() { Note("OnBecameVisible"); }
    void OnWillRenderObject() { Note("OnWillRenderObject"); }
    void Count(int32_t value) { Note(("Count " + std::to_string(value)).c_str()); }

    void Note(const char* message);
    ::MonoBehaviour& Native();
};

// Raises a managed exception from "Awake".
struct FailingAwake : Recorder
{
    XELCOR_MANAGED_CLASS();
    void Awake();
};

// Starts coroutines by name: "Walk" answers the enumerator the test queued.
struct CoroutineHost : Recorder
{
    XELCOR_MANAGED_CLASS();
    System::Collections::IEnumerator* Walk();
};

// An enumerator whose steps are native functions; each step's result is what it yields.
struct StepEnumerator : System::Object
{
    XELCOR_MANAGED_CLASS();
    int32_t table;
    int32_t index;
    System::Object* current;
    bool MoveNext();
    System::Object* get_Current() { return current; }
    void Reset() { index = 0; }
};
using EnumeratorStep = std::function<System::Object*()>;
// A new managed enumerator over the steps.
System::Object* MakeStepEnumerator(std::vector<EnumeratorStep> steps);

// Managed code calling the engine's internal calls, so that what they raise reaches managed code.
struct CoreCalls : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void InvokeRepeating(OrvexEngine::Object* target, System::String* name, float time, float rate);
    static void StartCoroutineWithNull(OrvexEngine::Object* target);
    static void StartCoroutineOn(OrvexEngine::Object* target, System::Object* enumerator);
};

}

namespace MonoFixture
{
struct RecordingLog
{
    // What the next "Walk" answers.
    System::Object* nextWalk = nullptr;
    std::vector<std::string> entries;
    // Runs after each entry is recorded, with the recording behaviour and the message.
    std::function<void(::MonoBehaviour&, const std::string&)> onRecord;
};
RecordingLog& Recordings();

void RegisterRecordingScripts();
}
