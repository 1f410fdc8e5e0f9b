#pragma once

// Eases toward its target every frame while it is a unit or more away.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct PositionFollower : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* target;
    float followRate;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
