#pragma once

// The ship's hit box: a creature shot or a ramming creature entering its trigger hurts the ship,
// first its shield while the shield's charge is up, otherwise its hit points (a ramming creature
// by the int setting on it). A creature shot on
// the creature-shot layer goes back to the shot pool.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct HealthRecord;
struct ShipHealth;
struct ShipShield;

struct ShipHitDetector : OrvexEngine::MonoBehaviour
{
    HealthRecord* shieldCharge;
    ShipShield* shield;
    ShipHealth* health;

    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);

private:
    void Hurt(float damage);
};
}
