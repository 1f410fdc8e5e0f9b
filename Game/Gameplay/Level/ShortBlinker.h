#pragma once

// Blinks its object's renderer six times, a tenth of a second apart, and leaves it visible.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Renderer;
}

namespace Game
{
struct ShortBlinker : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Renderer* blinkRenderer;
    bool startHidden;
    int32_t toggles;

    XELCOR_MANAGED_CLASS();

    void Start();
    void StartBlinking();
    // The message a targeting messenger broadcasts down its object at each fire: a light under
    // a turret blinks as it shoots. The fired-at list it carries is not needed.
    void OnFireControllerFire() { StartBlinking(); }
    void Blink();
};
}
