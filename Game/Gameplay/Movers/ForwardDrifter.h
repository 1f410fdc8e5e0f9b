#pragma once

// Drifts forward a step every frame and, once `maxDistance` from where it started, shrinks
// toward nothing; it keeps a copy of the ship's 3D velocity as it goes.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct ForwardDrifter : OrvexEngine::MonoBehaviour
{
    float speed;
    float maxDistance;
    OrvexEngine::Vector3 home;
    float distance;
    OrvexEngine::Vector3 shipVelocity;
    OrvexEngine::GameObject* ship;

    XELCOR_MANAGED_CLASS();

    static constexpr char kDriftLog[] = "ForwardDrifter: drifting";

    void _ctor();
    void Start();
    void Update();
};
}
