#pragma once

// Pushes its 2D body with a constant force every physics step.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Rigidbody2D;
}

namespace Game
{
struct ConstantPush2D : OrvexEngine::MonoBehaviour
{
    float strength;
    float directionX;
    float directionY;
    OrvexEngine::Rigidbody2D* body;

    XELCOR_MANAGED_CLASS();

    void Start();
    void FixedUpdate();
};
}
