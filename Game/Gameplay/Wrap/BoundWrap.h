#pragma once

// Moves its object across the strip's bounds only once it is beyond them: past 17 to -17,
// past -17 to 17, keeping y and z.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct BoundWrap : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* group;
    float bound;
    float lastX;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
