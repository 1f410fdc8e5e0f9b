#pragma once

// Spreads 5 to 14 pieces of rubble from the rubble pool across the level's width at start-up,
// at whole heights of 5 to 19, each given a random size of 1 to 4.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct RubbleScatter : OrvexEngine::MonoBehaviour
{
    float width;
    OrvexEngine::Transform* prefab;
    int32_t count;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
