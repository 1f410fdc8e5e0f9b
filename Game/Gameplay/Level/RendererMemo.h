#pragma once

// Copies its reference setting and keeps its object's renderer at start.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Renderer;
}

namespace Game
{
struct RendererMemo : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Object* keptReference;
    OrvexEngine::Object* keptReferenceCopy;
    OrvexEngine::Renderer* keptRenderer;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
