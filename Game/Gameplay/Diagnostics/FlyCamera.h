#pragma once

// A development aid: looks at its target every frame and moves by the two input axes, the
// horizontal one scaled by time and speed, the vertical one not.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct FlyCamera : OrvexEngine::MonoBehaviour
{
    float moveSpeed;
    // Kept for the scenes that store them; nothing reads them.
    float turnSpeedX;
    float turnSpeedY;
    float climbSpeed;
    OrvexEngine::GameObject* lookTarget;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Update();
};
}
