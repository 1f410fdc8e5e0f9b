#pragma once

// How the player's shots and the contact hazards hurt a boss, shared by the bosses' hit relays:
// a shot that strikes the boss is a plain hit and goes back to its pool, a hazard's contact is a
// plain hit, and a shot passing through the boss's trigger hits through the shield with its power.
// `Health` is the boss's health, whose TakeDamage takes (bypassShield, amount).

#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::BossHitRules
{
inline constexpr float kPlainHit = 1.0f;

// Returns the object that struck the boss.
template <class Health>
OrvexEngine::GameObject* OnStruck(Health* receiver, OrvexEngine::Collision2D* collision)
{
    OrvexEngine::GameObject* struck = xelcor::NullCheck(collision)->get_gameObject();
    if (struck->get_layer() == Names::kPlayerShotLayer)
    {
        xelcor::NullCheck(receiver)->TakeDamage(false, kPlainHit);
        PoolNamed(Names::kShotPool)->Despawn(collision->get_transform());
    }
    if (struck->get_layer() == Names::kContactHazardLayer)
        xelcor::NullCheck(receiver)->TakeDamage(false, kPlainHit);
    return struck;
}

// Returns the object that passed into the boss's trigger.
template <class Health>
OrvexEngine::GameObject* OnPassedThrough(Health* receiver, OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* passing = xelcor::NullCheck(other)->get_gameObject();
    if (passing->get_layer() != Names::kPlayerShotLayer)
        return passing;
    PlayerProjectile* shot = xelcor::NullCheck(passing->GetComponent<PlayerProjectile>());
    xelcor::NullCheck(receiver)->TakeDamage(true, float(shot->power));
    return passing;
}
}
