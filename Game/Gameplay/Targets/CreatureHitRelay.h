#pragma once

// Passes hits on a creature's collider to its damage receiver: a player shot's contact (then
// back to the shot pool) and a contact hazard's hurt by 1 through the shield; the ship's touch
// (layers 15 and 30) by 1 unless the game's no-contact-damage option is on; a player shot's
// trigger by its power, past the shield. CreatureHitRelayAlt is the same relay under a second
// name, as the creature prefabs use both.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
struct Collision2D;
}

namespace Game
{
struct CreatureDamageReceiver;

struct CreatureHitRelay : OrvexEngine::MonoBehaviour
{
    CreatureDamageReceiver* receiver;
    OrvexEngine::GameObject* lastHit;
    bool ignoreShipContact;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};

struct CreatureHitRelayAlt : CreatureHitRelay
{
    XELCOR_MANAGED_CLASS();
};
}
