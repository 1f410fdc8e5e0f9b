#pragma once

// Reports each message it receives through the engine's log, so that a run shows the script
// lifecycle frame by frame. Updates are reported for the first three frames and then every
// thirtieth, to keep a long run readable.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace PlayerSceneScripts
{
struct FrameReporter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    int32_t m_Updates;

    void Awake() { Report("Awake"); }
    void OnEnable() { Report("OnEnable"); }
    void Start() { Report("Start"); }
    void Update();
    void OnDisable() { Report("OnDisable"); }
    void OnDestroy() { Report("OnDestroy"); }

private:
    void Report(const char* message);
};
}
