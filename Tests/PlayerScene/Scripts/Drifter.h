#pragma once

// Moves its game object from side to side: a fixed step along the world's x axis every frame,
// turning back after kStepsPerLeg steps, so that successive frames show it elsewhere.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace PlayerSceneScripts
{
struct Drifter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    static constexpr float kStep = 0.04f;
    static constexpr int32_t kStepsPerLeg = 75;

    int32_t m_Frames;

    void Update();
};
}
