#pragma once

// On the fuse creature's root, beside its body collider: touching the ship sets it off at
// once, and a player shot's hit goes to the damage receiver, bypassing the shield.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct CreatureDamageReceiver;
struct FuseCreatureMotion;

struct FuseContactRelay : OrvexEngine::MonoBehaviour
{
    CreatureDamageReceiver* receiver;
    OrvexEngine::GameObject* lastHit;
    bool ignoreShipContact;
    FuseCreatureMotion* motion;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
