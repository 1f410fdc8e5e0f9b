#pragma once

// Turns its game object about the world's vertical axis by a fixed angle every frame, so that
// successive frames show the object from another side whatever the frame rate.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace PlayerSceneScripts
{
struct Spinner : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    static constexpr float kDegreesPerFrame = 2.0f;

    void Update();
};
}
