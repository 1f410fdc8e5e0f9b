/*
 * Keeps a pool of charges that firing spends and a timed coroutine refills. Start fills the pool
 * and looks up the sounds and the shop flags that enable the extra attacks. Fire spends one
 * charge, launches the attacks and restarts the recharge, so the delay counts from the latest
 * shot. The recharging flag ties Fire and the coroutine together: the coroutine sets it while it
 * runs, and Fire clears it when it stops the coroutine.
 */
#include "Game/FrontEnd/AttackCharges.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/LaunchableAttack.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::AttackCharges, GameScripts::kGameAssemblyName, "", "AttackCharges", OrvexEngine::MonoBehaviour)
{
    using Game::AttackCharges;
    c.Flags(kTypeAttributePublic);
    c.Field<&AttackCharges::busy>("busy");
    c.Field<&AttackCharges::recharging>("recharging");
    c.Field<&AttackCharges::maxCharges>("maxCharges");
    c.Field<&AttackCharges::rechargeDelay>("rechargeDelay");
    c.Field<&AttackCharges::rechargeInterval>("rechargeInterval");
    c.Field<&AttackCharges::charges>("charges");
    c.Field<&AttackCharges::sounds>("sounds");
    c.Field<&AttackCharges::primary>("primary");
    c.Field<&AttackCharges::secondary>("secondary");
    c.Field<&AttackCharges::tertiary>("tertiary");
    c.Field<&AttackCharges::hasSecondary>("hasSecondary");
    c.Field<&AttackCharges::hasTertiary>("hasTertiary");
    c.Field<&AttackCharges::gameData>("gameData");
    c.Constructor<&AttackCharges::_ctor>();
    c.Method<&AttackCharges::Start>("Start");
    c.Virtual<&AttackCharges::Fire>("Fire");
    c.Virtual<&AttackCharges::OnChargeSpent>("OnChargeSpent");
    c.Method<&AttackCharges::TriggerAll>("TriggerAll");
    c.Virtual<&AttackCharges::LaunchPrimaryRoutine>("LaunchPrimaryRoutine");
    c.Method<&AttackCharges::RechargeRoutine>("RechargeRoutine");
}

namespace Game
{
namespace
{
System::String* ChargeText(const char* text) { return System::String::FromUtf8(text); }

// The coroutine runs on the attack, not on this component, so stopping coroutines here does not
// end a launch.
void StartLaunch(LaunchableAttack* attack) { xelcor::NullCheck(attack)->StartCoroutine(ChargeText(Names::kLaunchRoutine)); }
}

void AttackCharges::_ctor()
{
    maxCharges = 100.0f;
    rechargeDelay = 6.0f;
    rechargeInterval = 1.0f;
}

void AttackCharges::Start()
{
    gameData = FindGameData();
    busy = false;
    charges = maxCharges;
    OrvexEngine::GameObject* soundObject = OrvexEngine::GameObject::FindGameObjectWithTag(ChargeText(Names::kSoundObject));
    sounds = xelcor::NullCheck(soundObject)->GetComponent<SoundEffectsPlayer>();
    // The shop flags are copied once, so a later change to them has no effect here until Start
    // runs again.
    hasSecondary = xelcor::NullCheck(gameData)->shopFlag14A;
    hasTertiary = gameData->shopFlag12A;
}

void AttackCharges::Fire()
{
    // An empty pool returns before the recharge is stopped, so firing while empty does not put off
    // the refill.
    if (charges <= 0.0f)
        return;
    xelcor::NullCheck(sounds)->PlayEffect06();
    StopCoroutine(ChargeText(Names::kRechargeRoutine));
    // A stopped coroutine never reaches its own last line, so the flag has to be cleared here.
    recharging = false;
    StartLaunch(primary);
    if (hasSecondary)
        StartLaunch(secondary);
    charges -= 1.0f;
    xelcor::CallVirtual<&AttackCharges::OnChargeSpent>(this);
    // The flag was cleared above, so this starts the recharge unless something called in between
    // has already set it.
    if (!recharging)
        StartCoroutine(ChargeText(Names::kRechargeRoutine));
}

// Spends no charge and leaves the recharge alone, unlike Fire.
void AttackCharges::TriggerAll()
{
    xelcor::NullCheck(primary)->Trigger();
    if (hasSecondary)
        xelcor::NullCheck(secondary)->Trigger();
    if (hasTertiary)
        xelcor::NullCheck(tertiary)->Trigger();
}

System::Collections::IEnumerator* AttackCharges::LaunchPrimaryRoutine() { return Routine(RunLaunchPrimary(this)); }

System::Collections::IEnumerator* AttackCharges::RechargeRoutine() { return Routine(RunRecharge(this)); }

XELCOR_ITERATOR xelcor::Iterator AttackCharges::RunLaunchPrimary(AttackCharges* self)
{
    StartLaunch(self->primary);
    co_yield nullptr;
}

// With the defaults, 97 charges become 98 after 6 seconds, 99 after 7 and 100 after 8; the flag
// clears at 9, after one last interval.
XELCOR_ITERATOR xelcor::Iterator AttackCharges::RunRecharge(AttackCharges* self)
{
    self->recharging = true;
    co_yield Waits::Seconds(self->rechargeDelay);
    while (self->charges < self->maxCharges)
    {
        self->charges += 1.0f;
        co_yield Waits::Seconds(self->rechargeInterval);
    }
    self->recharging = false;
}
}
