#pragma once

// The script of every pooled player shot: it flies a fixed step per frame in its own space,
// may home on a target its sensor reports, returns to the shot pool after its lifetime (0.3 s,
// or 0.75 s with the long-shot upgrade) and counts its hits: a powered shot passes through as
// many creatures or solid objects as its power, an unpowered one stops at solid scenery.
// Creatures read its `power` as the damage it deals.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Collider2D;
struct Rigidbody2D;
}

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct GameDataManager;
struct ProjectileTrail;

struct PlayerProjectile : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Rigidbody2D* body;
    float lifetime;
    OrvexEngine::Vector3 direction;
    int32_t power;
    int32_t hitsLeft;
    ProjectileTrail* trail;
    bool homing;
    bool powered;
    bool homingArmed;
    bool homingLocked;
    float launchTime;
    OrvexEngine::Transform* target;
    OrvexEngine::GameObject* homingMarker;
    float speed;
    float baseSpeed;
    float baseLifetime;
    float trailTime;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void Update();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void Launch();
    void ReturnToPool();
    void ResetShot();
    // The pool's take-back: the shot is reset for its next launch.
    void OnReturnedToPool(Quillomar::SpawnPool* pool);

private:
    float FlagLifetime() const;
    void Steer();
};
}
