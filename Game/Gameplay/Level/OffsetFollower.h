#pragma once

// Keeps its object at a fixed offset from a target.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct OffsetFollower : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* followTarget;
    OrvexEngine::Vector3 offset;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
