#pragma once

// Keeps its object's renderer; Detach hides it and unparents the object where it stands.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Renderer;
}

namespace Game
{
struct RendererDetacher : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Renderer* keptRenderer;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Detach();
};
}
