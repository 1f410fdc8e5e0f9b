#pragma once

// Stretches its object along x by 1 % a frame.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SlowGrow : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Update();
};
}
