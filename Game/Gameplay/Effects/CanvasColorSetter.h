#pragma once

// Gives the target's canvas renderer this colour when it starts.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"

namespace Game
{
struct CanvasColorSetter : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color color;
    OrvexEngine::GameObject* target;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
