#pragma once

// Limits the charged attack the double tap launches: each launch spends one charge, plays the
// launch sound and starts the launch routine of the attack components; charges come back one
// per `rechargeInterval` once `rechargeDelay` has passed without a launch. Refilling adds whole
// charges, so a fractional gap ends up to 1 above `maxCharges`.
//
// Fire, OnChargeSpent and LaunchPrimaryRoutine are overridable (AttackChargesStub replaces them).

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct GameDataManager;
struct LaunchableAttack;
struct SoundEffectsPlayer;

struct AttackCharges : OrvexEngine::MonoBehaviour
{
    bool busy;
    bool recharging;
    float maxCharges;
    float rechargeDelay;
    float rechargeInterval;
    float charges;
    SoundEffectsPlayer* sounds;
    LaunchableAttack* primary;
    LaunchableAttack* secondary;
    LaunchableAttack* tertiary;
    bool hasSecondary;
    bool hasTertiary;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    // With no charge left it does nothing.
    void Fire();
    // Told after each spent charge; nothing more happens here.
    void OnChargeSpent() {}
    void TriggerAll();
    System::Collections::IEnumerator* LaunchPrimaryRoutine();
    System::Collections::IEnumerator* RechargeRoutine();

    void FireVirtual() { xelcor::CallVirtual<&AttackCharges::Fire>(this); }

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLaunchPrimary(AttackCharges* self);
    XELCOR_ITERATOR static xelcor::Iterator RunRecharge(AttackCharges* self);
};
}
