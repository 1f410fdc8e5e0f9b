#pragma once

// Draws a line between two transforms through the line renderer on its object, every frame
// after the objects have moved; with either end gone the line is empty.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CargoLink : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* first;
    OrvexEngine::Transform* second;

    XELCOR_MANAGED_CLASS();

    void LateUpdate();
};
}
