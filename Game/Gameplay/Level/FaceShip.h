#pragma once

// Turns its forward toward the ship, easing at a fixed rate.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct FaceShip : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* ship;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
