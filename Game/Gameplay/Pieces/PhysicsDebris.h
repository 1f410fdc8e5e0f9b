#pragma once

// A piece of 3D debris of random size and drag that turns about its own up axis.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct PhysicsDebris : OrvexEngine::MonoBehaviour
{
    float sizeMin;
    float sizeMax;
    float dragMin;
    float dragMax;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
