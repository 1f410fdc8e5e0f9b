#pragma once

// A development aid: the vertical axis turns the object about z and the horizontal one moves it
// along its own x.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct AxisDriver : OrvexEngine::MonoBehaviour
{
    float moveSpeed;
    float turnSpeed;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Update();
};
}
