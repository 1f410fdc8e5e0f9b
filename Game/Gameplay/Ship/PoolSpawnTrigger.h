#pragma once

// Spawns its prefab from the effects pool where it stands, when the scene's wiring calls Spawn.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct PoolSpawnTrigger : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* prefab;

    XELCOR_MANAGED_CLASS();

    static constexpr char kSpawnLog[] = "PoolSpawnTrigger: spawn";

    void Spawn();
};
}
