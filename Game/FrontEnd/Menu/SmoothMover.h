#pragma once

// Eases its object toward a target each frame while moving, and snaps onto the target once
// within 0.01 of it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct SmoothMover : OrvexEngine::MonoBehaviour
{
    static constexpr float kSnapDistance = 0.01f;

    bool moving;
    OrvexEngine::Vector3 target;
    float speed;

    XELCOR_MANAGED_CLASS();

    void Update();
    void MoveTo(OrvexEngine::Vector3 destination)
    {
        target = destination;
        moving = true;
    }
};
}
