// The ship's loadout at the level's start: the weapons from the purchases (the later rules win),
// the dash by the level's theme, the hit points read after the weapons, the shield's charges, and
// the fixed loadout.

#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Ship/PooledSpeedBoost.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipLoadout.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Gameplay/Ship/WeaponIndicator.h"
#include "Game/Tests/LevelLoopTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"

namespace
{
// Writes purchases into the game data, applies the loadout and reads the result off the weapon,
// dash, sounds, hit points, shield and indicator. Order matters inside ApplyLoadout: a later
// weapon rule overwrites what an earlier one set, and the hit points are read after the weapons.
// Cases share one scene, so values that a previous case may have changed are put back before the
// next call. ApplyFixedLoadout is a separate path that sets its own values and ignores the
// purchases.
class ShipLoadoutTest : public LevelLoopWorldTest
{
protected:
    Game::PlayerAttackController* Attack() { return m_Ship.attack; }
};

TEST_F(ShipLoadoutTest, ThePurchasesSetTheWeaponsWithTheLaterRulesWinning)
{
    struct Case
    {
        bool spread;
        bool heavy;
        bool single;
        bool automatic;
        int32_t weaponLevel;
        float fireInterval;
        float pitchOffset;
        bool specialShot;
        int32_t shotsPerRelease;
        bool autoFire;
    };
    // A later rule replaces just the values it sets. With spread and heavy, the interval 0.5 and
    // pitch -0.5 are the spread's, while the special shot of the heavy weapon survives. Shots per
    // release follow the weapon level, as in 3 for the spread at level 3, until the single shot or
    // the automatic weapon brings them down to 1.
    const Case cases[] = {
        {false, false, false, false, 2, 0.15f, 0.0f, false, 2, false},
        {false, true, false, false, 2, 0.3f, 0.5f, true, 2, false},
        {true, false, false, false, 3, 0.5f, -0.5f, false, 3, false},
        {true, true, false, false, 1, 0.5f, -0.5f, true, 1, false},  // spread after heavy
        {false, false, true, false, 3, 0.1f, 0.0f, false, 1, false},
        {false, false, false, true, 1, 0.2f, 0.5f, false, 1, true},
        {false, false, false, true, 2, 0.15f, 0.5f, false, 1, true},
        {false, false, false, true, 3, 0.1f, 0.5f, false, 1, true},
        // At level 4 the automatic weapon keeps the interval of the rules before it.
        {false, false, false, true, 4, 0.15f, 0.5f, false, 1, true},
        {false, true, false, true, 4, 0.3f, 0.5f, true, 1, true},
        {true, false, false, true, 4, 0.5f, 0.5f, false, 1, true},
        {false, false, true, true, 4, 0.1f, 0.5f, false, 1, true},
    };
    m_GameData->chargeLevels = 2;
    // Truncated to 1, the bonus makes 2 + 1 = 3 charges; rounding it would make 4.
    m_Loadout->bonusChargeLevels = 1.7f;
    for (const Case& c : cases)
    {
        m_GameData->spreadWeapon = c.spread;
        m_GameData->heavyWeapon = c.heavy;
        // One column of the table drives both flags, so the cases do not separate their effects.
        m_GameData->extraWeapon = c.single;
        m_GameData->singleShotWeapon = c.single;
        m_GameData->autoWeapon = c.automatic;
        m_GameData->weaponLevel = c.weaponLevel;
        // The special shot, pitch and volume are reset here because a value left by the case
        // before, such as the halved volume of the automatic weapon, would otherwise show up in
        // this one.
        Attack()->specialShot = false;
        m_Sounds->basePitch = 0.0f;
        m_Sounds->source01->set_volume(1.0f);
        m_Loadout->ApplyLoadout();
        // Names the case in a failure message, as in 0101 level 4 for heavy and automatic.
        const std::string purchase = std::to_string(c.spread) + std::to_string(c.heavy) + std::to_string(c.single) +
                                     std::to_string(c.automatic) + " level " + std::to_string(c.weaponLevel);
        EXPECT_FLOAT_EQ(Attack()->fireInterval, c.fireInterval) << purchase;
        EXPECT_FLOAT_EQ(m_Sounds->basePitch, c.pitchOffset) << purchase;
        EXPECT_EQ(Attack()->specialShot, c.specialShot) << purchase;
        EXPECT_EQ(Attack()->shotsPerRelease, c.shotsPerRelease) << purchase;
        EXPECT_EQ(Attack()->autoFire, c.autoFire) << purchase;
        EXPECT_EQ(Attack()->chargeMode, !c.automatic) << purchase;
        EXPECT_FLOAT_EQ(m_Sounds->source01->get_volume(), c.automatic ? 0.5f : 1.0f) << purchase;
        EXPECT_EQ(Attack()->spreadShot, c.spread) << purchase;
        EXPECT_EQ(Attack()->maxCharge, 3) << "bought levels plus the truncated bonus";
        EXPECT_EQ(m_WeaponIndicator->spreadShown, c.spread);
        EXPECT_EQ(m_WeaponIndicator->heavyShown, c.heavy);
        EXPECT_EQ(m_WeaponIndicator->extraShown, c.single);
    }
    EXPECT_TRUE(m_Input->doubleTapEnabled);
    EXPECT_EQ(m_Input->powerMeter->maxCharges, 5.0f);
}

TEST_F(ShipLoadoutTest, TheCalmThemeTakesTheDashsThrustButKeepsItsHalfSecond)
{
    struct Case
    {
        int32_t theme;
        float thrust;
        bool keepCamera;
        bool bigRelease;
    };
    // Theme 3 is the one that loses the thrust and keeps the camera, and theme 4 the one with the
    // big release; theme 2 has neither.
    const Case cases[] = {{2, 500.0f, false, false}, {3, 0.0f, true, false}, {4, 500.0f, false, true}};
    for (const Case& c : cases)
    {
        // The loadout takes the level's theme from this field.
        m_GameData->lastNodeState = c.theme;
        // Zeroed in each round, so the half second found below was written by this call, even
        // where the thrust is 0.
        m_Dash->duration = 0.0f;
        m_Loadout->ApplyLoadout();
        EXPECT_EQ(m_Dash->boostThrust, c.thrust) << c.theme;
        EXPECT_EQ(m_Dash->keepCamera, c.keepCamera) << c.theme;
        EXPECT_EQ(m_Dash->duration, 0.5f) << c.theme;
        EXPECT_EQ(Attack()->bigRelease, c.bigRelease) << c.theme;
    }
    EXPECT_EQ(m_Ship.mover->thrust, m_Loadout->baseThrustSetting) << "the mover reset to the loadout's base values";
}

TEST_F(ShipLoadoutTest, TheHitPointsAreReadAfterTheWeaponsSoTheRageUpgradeStartsFromTheLoadoutsInterval)
{
    m_GameData->heavyWeapon = true;
    m_GameData->rageUpgrade = true;
    m_GameData->currentHearts = 1;
    // A value that no weapon rule gives. If the hit points were read before the weapons, this 0.9
    // would end up as the base interval instead of the heavy weapon's 0.3.
    Attack()->fireInterval = 0.9f;
    m_Loadout->ApplyLoadout();
    EXPECT_EQ(m_Health->hitPoints, 1);
    EXPECT_FLOAT_EQ(m_Health->baseFireInterval, 0.3f) << "the heavy weapon's interval";
    // One hit point gives the rage factor 0.5, and 0.3 * 0.5 = 0.15.
    EXPECT_FLOAT_EQ(Attack()->fireInterval, 0.15f) << "halved at one hit point";
}

TEST_F(ShipLoadoutTest, TheShieldWearsTheBoughtChargesAndArmourOrNothing)
{
    m_GameData->shieldCharges = 2;
    m_GameData->shieldArmour = 1;
    m_Loadout->ApplyLoadout();
    EXPECT_TRUE(m_Shield->equipped);
    EXPECT_EQ(m_ShieldRecord->health, 2.0f);
    EXPECT_EQ(m_ShieldRecord->maxHealth, 2.0f);
    EXPECT_EQ(m_ShieldRecord->armour, 1.0f);
    EXPECT_EQ(m_ShieldRecord->maxArmour, 1.0f);

    // The same ship is loaded out again, so this checks that a shield already worn is taken off,
    // not merely that none is put on.
    m_GameData->shieldCharges = 0;
    m_Loadout->ApplyLoadout();
    EXPECT_FALSE(m_Shield->equipped);
    EXPECT_EQ(m_ShieldRecord->health, 0.0f) << "the hit box sends every hit to the hit points";
}

TEST_F(ShipLoadoutTest, TheFixedLoadoutOverwritesTheSavedShieldChargesWithThree)
{
    m_GameData->shieldCharges = 7;
    m_GameData->shieldArmour = 2;
    m_GameData->spreadWeapon = true;
    // The normal loadout writes 500 or 0 here, so 123 surviving shows that the fixed one does not
    // touch the thrust.
    m_Dash->boostThrust = 123.0f;
    m_Loadout->ApplyFixedLoadout();
    // The 3 has to be in the game data itself, in place of the saved 7, and not just in the
    // shield's record.
    EXPECT_EQ(Game::RequiredGameData()->shieldCharges, 3);
    EXPECT_TRUE(m_Shield->equipped);
    EXPECT_EQ(m_ShieldRecord->health, 3.0f);
    EXPECT_EQ(m_ShieldRecord->maxHealth, 3.0f);
    // The saved armour of 2 is not worn, unlike the charges, which are replaced.
    EXPECT_EQ(m_ShieldRecord->maxArmour, 0.0f);
    // No combination of purchases in the table above gives 0.125, so it can't be a leftover of the
    // weapon rules.
    EXPECT_FLOAT_EQ(Attack()->fireInterval, 0.125f);
    EXPECT_FALSE(Attack()->spreadShot) << "the purchases are ignored";
    EXPECT_TRUE(m_WeaponIndicator->heavyShown);
    EXPECT_EQ(m_Dash->boostThrust, 123.0f) << "the dash's thrust untouched";
    EXPECT_EQ(m_Dash->duration, 0.5f);
}
}  // namespace
