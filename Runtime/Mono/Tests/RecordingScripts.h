#pragma once

// Managed scripts that record every message they receive as "<game object>.<message>", for the
// script component tests. Registered into "MonoFixture.dll".

#include <functional>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"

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

    void Note(const char* message);
    ::MonoBehaviour& Native();
};

// Raises a managed exception from "Awake".
struct FailingAwake : Recorder
{
    XELCOR_MANAGED_CLASS();
    void Awake();
};

struct RecordingLog
{
    std::vector<std::string> entries;
    // Runs after each entry is recorded, with the recording behaviour and the message.
    std::function<void(::MonoBehaviour&, const std::string&)> onRecord;
};
RecordingLog& Recordings();

void RegisterRecordingScripts();
}
