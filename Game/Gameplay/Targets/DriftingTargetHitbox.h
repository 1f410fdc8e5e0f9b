#pragma once

// A drifting target's trigger: each player shot costs the target one hit point while it has any;
// a pooled shot (layer 9) goes back to the shot pool.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct DriftingTarget;

struct DriftingTargetHitbox : OrvexEngine::MonoBehaviour
{
    DriftingTarget* target;

    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
