#pragma once

// Keeps its object's world height within [minHeight, maxHeight], every frame.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct HeightClamp : OrvexEngine::MonoBehaviour
{
    float maxHeight;
    float minHeight;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Update();
};
}
