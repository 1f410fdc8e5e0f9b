#pragma once

// Shakes a UI rectangle by random steps (offsets add up) until StopShake puts it back home.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace Game
{
struct UiShake : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 home;
    float amplitude;
    OrvexEngine::RectTransform* rect;
    bool homeIsZero;

    XELCOR_MANAGED_CLASS();

    static constexpr float kStepSeconds = 0.0125f;
    static constexpr float kStopDelay = 0.3f;

    void Start();
    void StartShake();
    void StopSoon();
    void ShakeStep();
    void StopShake();
};
}
