#pragma once

// A stream of scenery sliding back past the ship: its object moves along −x from where it began at
// `rate` units a second and jumps back by `reach` each time it has slid that far. The fly-through
// raises and eases the rate (the second field) and the reach (the fourth).

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SceneryStream : OrvexEngine::MonoBehaviour
{
    float startX;
    float rate;
    float travelled;
    float reach;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
