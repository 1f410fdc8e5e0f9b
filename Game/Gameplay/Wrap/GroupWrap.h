#pragma once

// Moves its object across the scenery group's half width once it is beyond it, onto the plane
// z = 0. Its mover is the component on its object whose transform it moves.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct GroupWrap : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* group;
    float halfWidth;
    OrvexEngine::Component* mover;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
