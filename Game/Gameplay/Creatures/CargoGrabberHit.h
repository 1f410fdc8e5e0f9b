#pragma once

// The cargo grabber's trigger: a free cargo coming in starts the grab (once per life), a close
// shot while lifting may make it dodge, and without a cargo 3 s after its spawn the creature
// turns into its replacement kind, taking its shield sticker along.

#include "Game/Gameplay/Creatures/CreatureHitBase.h"

namespace Game
{
struct CargoGrabberMotion;
struct CreatureSpawner;
struct HealthRecord;

struct CargoGrabberHit : CreatureHitBase
{
    OrvexEngine::Transform* replacementPrefab;
    HealthRecord* health;
    CreatureSpawner* spawner;
    CargoGrabberMotion* grabberMotion;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnSpawned();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnTriggerExit2D(OrvexEngine::Collider2D* other);
    System::Collections::IEnumerator* TransformTimer();
    void TransformIntoReplacement();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunTransformTimer(CargoGrabberHit* self);
};
}
