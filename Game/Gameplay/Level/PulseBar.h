#pragma once

// A bar that pulses while its source's value (the first field of the source component, a
// float) is above 0 and hides otherwise.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct PulseBar : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* barObject;
    float magnitude;
    float pulseLength;
    float pulseRate;
    OrvexEngine::SpriteRenderer* barRenderer;
    OrvexEngine::Component* source;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
