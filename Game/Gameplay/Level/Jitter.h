#pragma once

// Makes its object jump to a random local position every `period` seconds, each coordinate
// drawn between the origin's and `amount` (either way round).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Transform;
}

namespace Game
{
struct Jitter : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* target;
    OrvexEngine::Vector3 origin;
    float period;
    float amount;

    XELCOR_MANAGED_CLASS();

    static constexpr char kJumpMethod[] = "Jump";

    void Start();
    void Jump();
};
}
