/*
 * Turns collision and trigger callbacks into ApplyDamage calls on the CreatureDamageReceiver of
 * the same object. Start caches the receiver and the contact option, and both handlers rely on it
 * having run. Each handler first records the object it met in lastHit, then chooses by that
 * object's layer; an object on an unlisted layer changes nothing else.
 */
#include "Game/Gameplay/Targets/CreatureHitRelay.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CreatureHitRelay, GameScripts::kGameAssemblyName, "", "CreatureHitRelay", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureHitRelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureHitRelay::receiver>("receiver");
    c.Field<&CreatureHitRelay::lastHit>("lastHit");
    c.Field<&CreatureHitRelay::ignoreShipContact>("ignoreShipContact");
    c.Method<&CreatureHitRelay::Start>("Start", kMethodPrivate);
    c.Method<&CreatureHitRelay::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
    c.Method<&CreatureHitRelay::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

// Adds no fields or callbacks of its own: they come from the base registration, so a change to the
// relay's handlers reaches both names.
XELCOR_DEFINE_CLASS(Game::CreatureHitRelayAlt, GameScripts::kGameAssemblyName, "", "CreatureHitRelayAlt", Game::CreatureHitRelay)
{
    c.Flags(kTypeAttributePublic);
}

namespace Game
{
namespace
{
constexpr float kRelayedHit = 1.0f;
}

void CreatureHitRelay::Start()
{
    receiver = GetComponent<CreatureDamageReceiver>();
    // Read once here, so a later change of the option does not reach a relay that has already
    // started.
    ignoreShipContact = RequiredGameData()->noContactDamage;
}

void CreatureHitRelay::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    OrvexEngine::GameObject* other = xelcor::NullCheck(xelcor::NullCheck(collision)->get_gameObject());
    lastHit = other;
    const int32_t layer = other->get_layer();
    if (layer == Names::kPlayerShotLayer)
    {
        // The contact deals a fixed 1 whatever the shot's power. Only the shot is despawned; a
        // contact hazard stays in play after its hurt.
        xelcor::NullCheck(receiver)->ApplyDamage(false, kRelayedHit);
        PoolNamed(Names::kShotPool)->Despawn(other->get_transform());
    }
    if (layer == Names::kContactHazardLayer)
        xelcor::NullCheck(receiver)->ApplyDamage(false, kRelayedHit);
}

void CreatureHitRelay::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* touching = xelcor::NullCheck(other)->get_gameObject();
    lastHit = touching;
    const int32_t layer = touching->get_layer();
    // Either ship layer counts, and the option silences both; shots below are not affected by it.
    if ((layer == Names::kShipLayer || layer == Names::kShipSecondLayer) && !ignoreShipContact)
        xelcor::NullCheck(receiver)->ApplyDamage(false, kRelayedHit);
    if (layer == Names::kPlayerShotLayer)
    {
        auto* projectile = xelcor::NullCheck(OrvexEngine::GameObject::GetComponent<PlayerProjectile>(touching));
        // A power of 3 deals 3 here, where the same shot's collision would deal 1. The shot is not
        // despawned on this path.
        xelcor::NullCheck(receiver)->ApplyDamage(true, float(projectile->power));
    }
}
}
