#pragma once

// Turns a splitting hazard's 2D contacts into damage: a shot of either side (layers 11 and 9)
// costs 1 with a hit effect at the contact and goes back to the shot pool when it is a pooled
// shot; a contact hazard (layer 12) costs 1 without an effect; a player shot's trigger costs its
// power, with the effect at the shot.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
struct Collision2D;
}

namespace Game
{
struct DamageReceiver;

struct HazardHitHandler : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* lastCollisionObject;
    OrvexEngine::GameObject* lastTriggerObject;
    DamageReceiver* receiver;
    OrvexEngine::Transform* hitEffect;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);

private:
    // The receiver Start found, or found now: a rock can be hit in the physics step before its
    // start-up has run.
    DamageReceiver* Receiver();
    void SpawnHitEffect(OrvexEngine::Vector3 at);
};
}
