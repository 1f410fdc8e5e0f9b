#pragma once

// Eases toward the ship while it is at least 2 units away.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct LerpFollower : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* ship;
    float followRate;
    OrvexEngine::Vector3 position;

    XELCOR_MANAGED_CLASS();

    void Awake();
    void Start();
    void Update();
};
}
