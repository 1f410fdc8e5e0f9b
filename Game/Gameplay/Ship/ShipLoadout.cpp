/*
 * Turns the purchases held in the game data into concrete values on the mover, dash, weapons, hit
 * points and shield. ApplyLoadout runs the whole chain: it finds the data, switches on the touch
 * attacks, applies the upgrades and then lets the mover take up its new base values. ApplyUpgrades
 * relies on gameData being set already, while ApplyFixedLoadout fetches the data itself and writes
 * its shield charges there. In each path the fire interval is final before ShipHealth::Setup runs.
 */
#include "Game/Gameplay/Ship/ShipLoadout.h"

#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Ship/PooledSpeedBoost.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Gameplay/Ship/WeaponIndicator.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShipLoadout, GameScripts::kGameAssemblyName, "", "ShipLoadout", OrvexEngine::MonoBehaviour)
{
    using Game::ShipLoadout;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipLoadout::ship>("ship");
    c.Field<&ShipLoadout::touchInput>("touchInput");
    c.Field<&ShipLoadout::baseClimbSpeedSetting>("baseClimbSpeedSetting");
    c.Field<&ShipLoadout::baseMaxSpeedSetting>("baseMaxSpeedSetting");
    c.Field<&ShipLoadout::baseThrustSetting>("baseThrustSetting");
    c.Field<&ShipLoadout::bonusChargeLevels>("bonusChargeLevels");
    c.Field<&ShipLoadout::powerMeter>("powerMeter");
    c.Field<&ShipLoadout::attack>("attack");
    c.Field<&ShipLoadout::weaponIndicator>("weaponIndicator");
    c.Field<&ShipLoadout::gameData>("gameData");
    c.Method<&ShipLoadout::ApplyLoadout>("ApplyLoadout");
    c.Method<&ShipLoadout::EnableDoubleTap>("EnableDoubleTap");
    c.Method<&ShipLoadout::EnableCharge>("EnableCharge");
    c.Method<&ShipLoadout::ApplyUpgrades>("ApplyUpgrades");
    c.Method<&ShipLoadout::ApplyFixedLoadout>("ApplyFixedLoadout");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using xelcor::NullCheck;

constexpr float kDashThrust = 500.0f;
constexpr float kDashSeconds = 0.5f;
// The theme whose dash neither thrusts nor moves the camera, and the one with the big release.
constexpr int32_t kCalmDashTheme = 3;
constexpr int32_t kBigReleaseTheme = 4;
constexpr int32_t kFixedShieldCharges = 3;

// Also used for the shield object, not just the ship. Both the object and the component found on
// it must exist; either one missing fails the null check, so callers use the result directly.
template <typename T>
T* OnShip(GameObject* ship)
{
    return NullCheck(GameObject::GetComponent<T>(NullCheck(ship)));
}

// Adding as unsigned makes an overflow wrap instead of being undefined: 2147483647 + 1 gives
// -2147483648.
int32_t WrappingSum(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
}

// The order matters. ApplyUpgrades reads gameData, and its automatic weapon turns off the charge
// mode that EnableCharge turns on, so swapping those two would leave charging on. The reset comes
// last because it copies the base values that ApplyUpgrades has just written into the mover's
// working speeds.
void ShipLoadout::ApplyLoadout()
{
    gameData = FindGameData();
    EnableDoubleTap();
    EnableCharge();
    ApplyUpgrades();
    OnShip<ShipMover>(ship)->ResetToBaseValues();
}

void ShipLoadout::EnableDoubleTap()
{
    NullCheck(touchInput)->doubleTapEnabled = true;
    NullCheck(powerMeter)->maxCharges = 5.0f;
    powerMeter->rechargeInterval = 1.0f;
}

void ShipLoadout::EnableCharge()
{
    NullCheck(touchInput)->chargeEnabled = true;
    NullCheck(attack)->chargeMode = true;
}

// Writes only the base values; the mover flies with its working speeds, which follow at the next
// ResetToBaseValues or RestoreShipSpeed.
void ShipLoadout::SetMoverBaseValues()
{
    ShipMover* mover = OnShip<ShipMover>(ship);
    mover->baseClimbSpeed = baseClimbSpeedSetting;
    mover->baseMaxSpeed = baseMaxSpeedSetting;
    mover->baseThrust = baseThrustSetting;
}

// Without a shield only the charge is written, and the maximums and armour keep their old values.
// A charge of 0 is what makes ShipHitDetector pass hits on to the hit points.
void ShipLoadout::SetShield(bool equipped, float charges, float armour)
{
    GameObject* shieldObject = NullCheck(attack)->shieldObject;
    ShipShield* shield = OnShip<ShipShield>(shieldObject);
    HealthRecord* record = OnShip<HealthRecord>(shieldObject);
    shield->equipped = equipped;
    record->health = charges;
    if (equipped)
    {
        record->maxHealth = charges;
        record->armour = armour;
        record->maxArmour = armour;
    }
    // Must follow the writes above, because Refresh switches the visuals by the equipped flag and
    // draws the icons from the record's health and armour.
    shield->Refresh();
}

void ShipLoadout::ApplyUpgrades()
{
    SetMoverBaseValues();
    PooledSpeedBoost* dash = OnShip<PooledSpeedBoost>(ship);
    // In the calm theme the dash still lasts its half second, but with a thrust of 0 and the
    // camera kept.
    const bool calmDash = NullCheck(gameData)->lastNodeState == kCalmDashTheme;
    dash->boostThrust = calmDash ? 0.0f : kDashThrust;
    dash->keepCamera = calmDash;
    dash->duration = kDashSeconds;
    // This mode sets plain weapons whatever was bought, and returns before SetWeapons and
    // SetShield could overwrite them.
    if (RequiredGameData()->extraPrefabMode)
    {
        NullCheck(attack)->fireInterval = 0.15f;
        attack->specialShot = false;
        attack->spreadShot = false;
        attack->autoFire = false;
        OnShip<ShipHealth>(ship)->Setup();
        // The tutorial's shield shows the charges without being worn.
        OnShip<ShipShield>(attack->shieldObject)->equipped = false;
        // Only the charge is set; the record's maximums and armour stay as they are.
        OnShip<HealthRecord>(attack->shieldObject)->health = float(gameData->shieldCharges);
        OnShip<ShipShield>(attack->shieldObject)->Refresh();
        return;
    }
    SetWeapons();
    OnShip<ShipHealth>(ship)->Setup();
    // The charge count alone decides whether a shield is worn. Bought armour with 0 charges has no
    // effect.
    if (gameData->shieldCharges != 0)
        SetShield(true, float(gameData->shieldCharges), float(gameData->shieldArmour));
    else
        SetShield(false, 0.0f, 0.0f);
}

// Each rule overrides those before it.
void ShipLoadout::SetWeapons()
{
    GameDataManager* data = gameData;
    PlayerAttackController* fire = NullCheck(attack);
    SoundEffectsPlayer* sounds = NullCheck(fire->soundEffects);
    fire->shotsPerRelease = data->weaponLevel;
    fire->spreadShot = data->spreadWeapon;
    // The bonus is cut to a whole number before the sum: 2 bought levels and a bonus of 1.7 give a
    // maximum charge of 3.
    fire->maxCharge = WrappingSum(data->chargeLevels, TruncateToInt32(bonusChargeLevels));
    NullCheck(weaponIndicator)->spreadShown = data->spreadWeapon;
    weaponIndicator->heavyShown = data->heavyWeapon;
    weaponIndicator->extraShown = data->extraWeapon;
    fire->autoFire = data->autoWeapon;
    fire->bigRelease = data->lastNodeState == kBigReleaseTheme;
    if (data->heavyWeapon)
    {
        fire->fireInterval = 0.3f;
        sounds->basePitch = 0.5f;
        fire->specialShot = true;
    }
    else
        fire->fireInterval = 0.15f;
    // With both the heavy and the spread weapon, the interval and pitch set here win, while
    // specialShot stays on from the heavy rule.
    if (data->spreadWeapon)
    {
        fire->fireInterval = 0.5f;
        sounds->basePitch = -0.5f;
    }
    // Replaces the interval and shot count but not the pitch, so heavy plus single shot fires at
    // 0.1 with the heavy pitch of 0.5.
    if (data->singleShotWeapon)
    {
        fire->shotsPerRelease = 1;
        fire->fireInterval = 0.1f;
        fire->autoFire = false;
    }
    if (data->autoWeapon)
    {
        OrvexEngine::AudioSource* shot = NullCheck(sounds->source01);
        // Relative to the source's present volume: 0.8 becomes 0.4.
        shot->set_volume(shot->get_volume() * 0.5f);
        sounds->basePitch = 0.5f;
        fire->shotsPerRelease = 1;
        // Any other weapon level keeps the interval left by the rules above, for example 0.5 when
        // the spread weapon is also owned.
        if (data->weaponLevel == 3)
            fire->fireInterval = 0.1f;
        else if (data->weaponLevel == 2)
            fire->fireInterval = 0.15f;
        else if (data->weaponLevel == 1)
            fire->fireInterval = 0.2f;
        // Set again because the single-shot rule may have cleared it; with both weapons owned,
        // automatic fire wins.
        fire->autoFire = true;
        fire->chargeMode = false;
    }
}

void ShipLoadout::ApplyFixedLoadout()
{
    SetMoverBaseValues();
    OnShip<PooledSpeedBoost>(ship)->duration = kDashSeconds;
    PlayerAttackController* fire = NullCheck(attack);
    fire->shotsPerRelease = 1;
    fire->spreadShot = false;
    // The bought charge levels are left out; only the truncated bonus counts.
    fire->maxCharge = TruncateToInt32(bonusChargeLevels);
    NullCheck(weaponIndicator)->spreadShown = false;
    weaponIndicator->heavyShown = true;
    weaponIndicator->extraShown = false;
    fire->bigRelease = false;
    fire->fireInterval = 0.125f;
    fire->autoFire = false;
    OnShip<ShipHealth>(ship)->Setup();
    // Overwrites the purchased count in the shared game data, so later readers of it see 3 as
    // well.
    RequiredGameData()->shieldCharges = kFixedShieldCharges;
    // Zero armour also sets the maximum to 0, which makes the shield's refill lock the armour.
    SetShield(true, float(kFixedShieldCharges), 0.0f);
}
}
