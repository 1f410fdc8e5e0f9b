#pragma once

// On the beam boss's collider: the player's shots that strike it, and contact hazards, become
// plain hits on the beam boss's health, and struck shots go back to their pool; a shot that passes
// through the trigger hits through the shield with its power.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
struct Collision2D;
}

namespace Game
{
struct BeamBossHealth;

struct BeamBossHitRelay : OrvexEngine::MonoBehaviour
{
    BeamBossHealth* receiver;
    OrvexEngine::GameObject* lastCollision;
    OrvexEngine::GameObject* lastTrigger;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
