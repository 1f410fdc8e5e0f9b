#pragma once

// The hit relay on a destructible target's collider: a player shot that enters it hits the target
// with the shot's power (one at least), heavily when the shot was powered up.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct DestructibleWithBar;

struct DestructibleHitbox : OrvexEngine::MonoBehaviour
{
    DestructibleWithBar* target;

    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
