#pragma once

// Moves a shot across the level's ground width once it is beyond it, its trail detached for the
// jump so that no streak crosses the level. A pooled shot waiting in its pool is left alone.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ProjectileTrail;

struct ShotWrap : OrvexEngine::MonoBehaviour
{
    float bound;
    ProjectileTrail* trail;
    float lastX;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
