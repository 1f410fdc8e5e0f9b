#pragma once

// Moves its object from above 40 to -20 and from below -20 to 40, onto the plane z = 0. Its
// mover is the component on its object whose transform it moves.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Transform.h"

namespace Game
{
struct VerticalWrap : OrvexEngine::MonoBehaviour
{
    float lastY;
    OrvexEngine::Component* mover;

    XELCOR_MANAGED_CLASS();

    void Start() { mover = get_transform(); }
    void Update();
};
}
