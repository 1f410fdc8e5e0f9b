#pragma once

// Throws seven copies of its prefab from the objects pool, each turned about z by its own random
// angle, when Fire is called (the ship's launchable attack fires it).

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct RadialBurst : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* prefab;
    float lastAngle;

    XELCOR_MANAGED_CLASS();

    static constexpr int kBurstCount = 7;
    static constexpr char kFireLog[] = "RadialBurst: fire";

    void Fire();
};
}
