#pragma once

// Sets the ship up for a level from what the shop sold, on the game controller object: the
// mover's base values, the dash, the weapons (later rules override earlier ones), the hit points
// through the ship's health and the shield's charges. ApplyFixedLoadout gives a fixed loadout
// that ignores the purchases.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct AttackCharges;
struct GameDataManager;
struct PlayerAttackController;
struct TouchInputController;
struct WeaponIndicator;

struct ShipLoadout : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* ship;
    TouchInputController* touchInput;
    float baseClimbSpeedSetting;
    float baseMaxSpeedSetting;
    float baseThrustSetting;
    float bonusChargeLevels;
    AttackCharges* powerMeter;
    PlayerAttackController* attack;
    WeaponIndicator* weaponIndicator;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void ApplyLoadout();
    void EnableDoubleTap();
    void EnableCharge();
    void ApplyUpgrades();
    void ApplyFixedLoadout();

private:
    void SetMoverBaseValues();
    void SetWeapons();
    void SetShield(bool equipped, float charges, float armour);
};
}
