/*
 * Sorts what touches the creature by tag: the ship or the second target makes the motion script
 * explode, a player shot does damage through the inherited receiver, and other colliders are
 * ignored. Start has to run first, as it finds the motion script.
 */
#include "Game/Gameplay/Creatures/FuseContactRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/FuseCreatureMotion.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::FuseContactRelay, GameScripts::kGameAssemblyName, "", "FuseContactRelay", Game::CreatureHitRelayAlt)
{
    using Game::FuseContactRelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&FuseContactRelay::motion>("motion", kFieldPublic | kFieldNotSerialized);
    c.Method<&FuseContactRelay::Start>("Start", kMethodFamily);
    c.Method<&FuseContactRelay::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodFamily);
}

namespace Game
{
using System::String;
using xelcor::NullCheck;

void FuseContactRelay::Start()
{
    CreatureHitRelay::Start();
    // The motion script sits on the visual root, not on this object, so it is reached through the
    // reward script that knows that root.
    motion = OrvexEngine::GameObject::GetComponent<FuseCreatureMotion>(NullCheck(NullCheck(GetComponent<CreatureReward>())->visualRoot));
}

void FuseContactRelay::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    NullCheck(other);
    if (other->CompareTag(String::FromUtf8(Names::kShipTag)) || other->CompareTag(String::FromUtf8(Names::kSecondTargetTag)))
        NullCheck(motion)->Explode();
    if (!other->CompareTag(String::FromUtf8(Names::kPlayerShotTag)))
        return;
    // Recorded before the damage is applied, so that anything ApplyDamage sets off already finds
    // the new hit.
    lastHit = other->get_gameObject();
    const int32_t damage = NullCheck(other->GetComponent<PlayerProjectile>())->power;
    NullCheck(receiver)->ApplyDamage(true, float(damage));
}
}
