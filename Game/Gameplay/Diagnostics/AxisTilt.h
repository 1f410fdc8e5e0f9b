#pragma once

// A development aid: the vertical axis sets a turn rate about y that eases toward the negated
// input, so that releasing the axis lets the turning die down.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct AxisTilt : OrvexEngine::MonoBehaviour
{
    float tiltRate;
    float tilt;
    float tiltInput;
    float tiltScale;
    float tiltStep;

    XELCOR_MANAGED_CLASS();

    void _ctor() { tiltRate = 180.0f; }
    void Update();
};
}
