#pragma once

// Blinks the renderer of its object: Toggle flips it, StartBlinking toggles it every 0.025 s
// from now on, StopBlinking ends that and leaves the renderer shown.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Renderer;
}

namespace Game
{
struct RendererBlinker : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Renderer* target;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Toggle();
    void StartBlinking();
    void StopBlinking();
};
}
