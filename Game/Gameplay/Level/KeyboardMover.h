#pragma once

// A test aid: the horizontal input axis drives its 3D body's velocity along x.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct KeyboardMover : OrvexEngine::MonoBehaviour
{
    float axisSpeed;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
