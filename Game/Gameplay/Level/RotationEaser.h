#pragma once

// Eases the reference's turn about z every frame, toward a fixed 10 or toward the z of its own
// rotation quaternion.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct RotationEaser : OrvexEngine::MonoBehaviour
{
    float easeSpeed;
    bool useFixedTarget;
    OrvexEngine::GameObject* reference;
    float targetValue;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
