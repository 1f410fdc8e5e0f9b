#pragma once

// A debris target's collider: a player shot's contact hurts it by 1 and goes back to the shot
// pool, a contact hazard's hurts it by 1, and a player shot's trigger by the shot's power.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
struct Collision2D;
}

namespace Game
{
struct DebrisTarget;

struct DebrisTargetHitbox : OrvexEngine::MonoBehaviour
{
    DebrisTarget* target;
    OrvexEngine::GameObject* lastHit;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
