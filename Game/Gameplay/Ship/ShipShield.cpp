/*
 * Runs the shield's cycle of hit, wait and refill. Absorb takes the damage, resets the countdown
 * and starts the countdown coroutine unless one is already running; when the time is up, that
 * coroutine starts Refill. The two coroutines and Absorb share countdown, countdownRunning and
 * refilling, and a hit interrupts a refill by clearing the last of these. A worn shield whose
 * health runs out also breaks, which costs it its armour for good and lengthens or shortens the
 * wait to the break delay. Refresh matches the visuals to the equipped flag after the loadout has
 * changed the record.
 */
#include "Game/Gameplay/Ship/ShipShield.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Effects/DamageTint.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShipShield, GameScripts::kGameAssemblyName, "", "ShipShield", OrvexEngine::MonoBehaviour)
{
    using Game::ShipShield;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipShield::healthIcons>("healthIcons");
    c.Field<&ShipShield::armourIcons>("armourIcons");
    c.Field<&ShipShield::equipped>("equipped");
    c.Field<&ShipShield::cameraShake>("cameraShake");
    c.Field<&ShipShield::record>("record");
    c.Field<&ShipShield::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&ShipShield::breakEffectPrefab>("breakEffectPrefab");
    c.Field<&ShipShield::countdown>("countdown");
    c.Field<&ShipShield::hitRechargeDelay>("hitRechargeDelay");
    c.Field<&ShipShield::breakRechargeDelay>("breakRechargeDelay");
    c.Field<&ShipShield::refilling>("refilling");
    c.Field<&ShipShield::countdownRunning>("countdownRunning");
    c.Field<&ShipShield::armourLocked>("armourLocked");
    c.Field<&ShipShield::shieldVisual>("shieldVisual");
    c.Field<&ShipShield::soundEffects>("soundEffects");
    c.Field<&ShipShield::activeBehaviour>("activeBehaviour");
    c.Field<&ShipShield::damageTint>("damageTint");
    c.Field<&ShipShield::hitRechargeDelayAtStart>("hitRechargeDelayAtStart");
    c.Field<&ShipShield::breakReactionA>("breakReactionA");
    c.Field<&ShipShield::breakReactionB>("breakReactionB");
    c.Field<&ShipShield::gameData>("gameData");
    c.Method<&ShipShield::Start>("Start", kMethodFamily);
    c.Method<&ShipShield::Absorb>("Absorb");
    c.Method<&ShipShield::Refresh>("Refresh");
    c.Method<&ShipShield::RechargeCountdown>("RechargeCountdown");
    c.Method<&ShipShield::Refill>("Refill");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using xelcor::NullCheck;

constexpr float kRefillStepSeconds = 0.05f;
constexpr char kBreakReactionMethod[] = "OnShieldBreak";

OrvexEngine::Renderer* RendererOf(GameObject* visual)
{
    return NullCheck(GameObject::GetComponent<OrvexEngine::Renderer>(NullCheck(visual)));
}
}

void ShipShield::Start()
{
    gameData = FindGameData();
    // The boost is bought as a flag worth 2.
    const int32_t boost = NullCheck(gameData)->shieldRechargeBoost ? 2 : 0;
    if (boost >= 1)
        breakRechargeDelay /= boost;
    record = GetComponent<HealthRecord>();
    // Absorb resets the countdown from this copy, so later changes to hitRechargeDelay have no
    // effect on it.
    hitRechargeDelayAtStart = hitRechargeDelay;
}

// Fractions are cut off, so a health of 2.9 shows 2 icons. The record must be set, which Start
// does.
void ShipShield::ShowIcons()
{
    NullCheck(healthIcons)->ShowCount(TruncateToInt32(NullCheck(record)->health));
    NullCheck(armourIcons)->ShowCount(TruncateToInt32(record->armour));
}

void ShipShield::Absorb(float damage)
{
    OrvexEngine::Transform* here = get_transform();
    PoolNamed(Names::kEffectsPool)->Spawn(hitEffectPrefab, here->get_position(), here->get_rotation());
    NullCheck(soundEffects)->PlayEffect05();
    // Damage is cut to a whole number first: 1.9 counts as 1, and anything below 1 as 0.
    NullCheck(record)->Deduct(TruncateToInt32(damage));
    NullCheck(damageTint)->FadeStep();
    ShowIcons();
    // A refill in progress sees this when its current wait ends and leaves its stepping loops.
    refilling = false;
    // A shield not bought never breaks; its hit still waits the hit delay before the refill.
    if (record->health <= 0.0f && equipped)
        Break();
    else
        countdown = hitRechargeDelayAtStart;
    // A running countdown was just reset: every hit pushes the refill back.
    if (!countdownRunning)
        StartCoroutine(RechargeCountdown());
}

// Called only from Absorb, which has already null-checked soundEffects and record; that is why
// they are used here unchecked.
void ShipShield::Break()
{
    // Hides the renderer only and leaves the object active; the next refill turns the renderer on
    // again.
    RendererOf(shieldVisual)->set_enabled(false);
    soundEffects->PlayEffect04();
    OrvexEngine::Transform* here = get_transform();
    PoolNamed(Names::kEffectsPool)->Spawn(breakEffectPrefab, here->get_position(), here->get_rotation());
    NullCheck(cameraShake)->Shake(1.0f);
    NullCheck(activeBehaviour)->set_enabled(false);
    // With the maximum at 0, the refill cannot bring the armour back.
    record->maxArmour = 0.0f;
    // Clears the bought armour as well, so a later loadout from this data equips the shield with
    // its charges but no armour.
    NullCheck(gameData)->shieldArmour = 0;
    armourLocked = true;
    countdown = breakRechargeDelay;
    // The two reactions are independent. Both objects get the same method call, and the first also
    // has a routine started on it.
    if (gameData->shieldBreakReactionA)
    {
        CallByName(breakReactionA, kBreakReactionMethod);
        StartRoutineByName(breakReactionA, Names::kShieldBreakRoutine);
    }
    if (gameData->shieldBreakReactionB)
        CallByName(breakReactionB, kBreakReactionMethod);
}

System::Collections::IEnumerator* ShipShield::RechargeCountdown()
{
    return Routine(RunRechargeCountdown(this));
}

XELCOR_ITERATOR xelcor::Iterator ShipShield::RunRechargeCountdown(ShipShield* self)
{
    self->countdownRunning = true;
    // The countdown is tested again after each second, so a hit that resets it extends this same
    // wait. With a delay of 3, a hit just after the second tick puts it back to 3, and the refill
    // starts about 5 seconds after the first hit.
    while (self->countdownRunning && self->countdown > 0)
    {
        co_yield Waits::Seconds(1.0f);
        self->countdown -= 1;
    }
    // Set before Refill starts, because both of its loops test it; otherwise they would be skipped
    // and the shield would fill at once.
    self->refilling = true;
    self->StartCoroutine(self->Refill());
    // Lets the next hit start a new countdown. Left set, it would make Absorb only reset the
    // number with nothing counting it down.
    self->countdownRunning = false;
}

System::Collections::IEnumerator* ShipShield::Refill()
{
    return Routine(RunRefill(this));
}

XELCOR_ITERATOR xelcor::Iterator ShipShield::RunRefill(ShipShield* self)
{
    RendererOf(self->shieldVisual)->set_enabled(true);
    HealthRecord* record = NullCheck(self->record);
    // Covers both a shield broken earlier and one equipped without armour.
    if (record->maxArmour == 0.0f)
        self->armourLocked = true;
    // Adds one charge per step, so 3 missing charges take about 0.15 seconds. Armour starts only
    // after the health loop has ended.
    while (self->refilling && record->health < record->maxHealth)
    {
        record->health += 1.0f;
        NullCheck(self->healthIcons)->ShowCount(TruncateToInt32(record->health));
        NullCheck(self->damageTint)->RestoreStep();
        co_yield Waits::Seconds(kRefillStepSeconds);
    }
    while (self->refilling && record->armour < record->maxArmour && !self->armourLocked)
    {
        record->armour += 1.0f;
        NullCheck(self->armourIcons)->ShowCount(TruncateToInt32(record->armour));
        NullCheck(self->damageTint)->RestoreStep();
        co_yield Waits::Seconds(kRefillStepSeconds);
    }
    // A hit during the refill ends it with both values full at once.
    record->health = record->maxHealth;
    // After a break the maximum is 0, so this leaves the armour at 0.
    record->armour = record->maxArmour;
    self->ShowIcons();
    self->refilling = false;
}

// Switches the whole visual object, unlike Break, which hides only its renderer. The tint is set
// up again each time the shield is put on, and the icons are redrawn in both cases.
void ShipShield::Refresh()
{
    if (equipped)
    {
        NullCheck(activeBehaviour)->set_enabled(true);
        NullCheck(shieldVisual)->SetActive(true);
        NullCheck(GameObject::GetComponent<DamageTint>(shieldVisual))->Setup();
    }
    else
    {
        NullCheck(activeBehaviour)->set_enabled(false);
        NullCheck(shieldVisual)->SetActive(false);
    }
    ShowIcons();
}
}
