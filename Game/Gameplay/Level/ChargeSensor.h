#pragma once

// The arena's charge sensor: the mirror image of the touch input's hold, which the arena's gauge
// reads by the field names of GameNames.h. The arena charges while the flag is clear and the value
// is below -0.5, so the flag is set while the finger is up and the value is the hold level
// negated: the gauge rises while the player holds a finger down past half the hold level.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct TouchInputController;

struct ChargeSensor : OrvexEngine::MonoBehaviour
{
    TouchInputController* touchInput;
    bool touching;
    float holdLevel;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Update();
};
}
