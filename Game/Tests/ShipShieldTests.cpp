// The ship's shield: a hit takes armour first and then shield points in whole units, a break
// uses the armour up for the level, and the refill after the countdown, cut short by a hit.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Effects/DamageTint.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

namespace
{
using GameTest::AddNative;

class ShipShieldTest : public LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        GameObject& object = MakeGameObject("Shield");
        object.SetActive(false);
        m_Record = Add<Game::HealthRecord>(object);
        m_Shield = Add<Game::ShipShield>(object);
        m_Visual = &MakeGameObject("ShieldVisual", &object);
        AddNative<SpriteRenderer>(*m_Visual);
        m_Shield->damageTint = Add<Game::DamageTint>(*m_Visual);
        m_Shield->activeBehaviour = m_Shield->damageTint;
        m_Shield->shieldVisual = GameTest::Managed<OrvexEngine::GameObject>(m_Visual);
        m_Shield->healthIcons = Add<Game::IconRow>(MakeGameObject("ShieldIcons", &object));
        m_Shield->armourIcons = Add<Game::IconRow>(MakeGameObject("ArmourIcons", &object));
        m_Shield->hitEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_HitEffect);
        m_Shield->breakEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_HitEffect);
        m_Shield->soundEffects = m_Sound;
        m_Shield->cameraShake = m_CameraShake;
        m_Shield->equipped = true;
        m_Shield->hitRechargeDelay = 1;
        m_Shield->breakRechargeDelay = 2;
        object.SetActive(true);
        RunFrame();
    }
    void Fill(float health, float armour)
    {
        m_Record->health = m_Record->maxHealth = health;
        m_Record->armour = m_Record->maxArmour = armour;
    }
    bool VisualShown() { return GameTest::Managed<OrvexEngine::GameObject>(m_Visual)->GetComponent<OrvexEngine::Renderer>()->get_enabled(); }

    Game::HealthRecord* m_Record = nullptr;
    Game::ShipShield* m_Shield = nullptr;
    GameObject* m_Visual = nullptr;
};

TEST_F(ShipShieldTest, AHitTakesArmourFirstThenShieldPointsInWholeUnits)
{
    struct Case
    {
        float health;
        float armour;
        float hit;
        float healthAfter;
        float armourAfter;
    };
    const Case cases[] = {
        {5.0f, 0.0f, 0.7f, 5.0f, 0.0f},   // below one unit: nothing
        {5.0f, 0.0f, 2.9f, 3.0f, 0.0f},   // truncated to 2
        {0.0f, 1.5f, 3.0f, -2.0f, 0.0f},  // the armour's whole unit covers one
        {4.0f, 3.0f, 2.0f, 4.0f, 1.0f},   // armour enough
    };
    for (const Case& c : cases)
    {
        m_Shield->StopAllCoroutines();
        m_Shield->countdownRunning = false;
        Fill(c.health, c.armour);
        m_Shield->Absorb(c.hit);
        EXPECT_EQ(m_Record->health, c.healthAfter) << c.hit;
        EXPECT_EQ(m_Record->armour, c.armourAfter) << c.hit;
    }
}

TEST_F(ShipShieldTest, ABreakUsesTheArmourUpForTheLevelAndTheRefillBringsOnlyShieldPointsBack)
{
    Fill(2.0f, 2.0f);
    m_Data->shieldArmour = 2;
    m_Shield->Absorb(4.0f);
    EXPECT_LE(m_Record->health, 0.0f);
    EXPECT_FALSE(VisualShown()) << "broken";
    EXPECT_TRUE(m_Shield->armourLocked);
    EXPECT_EQ(m_Data->shieldArmour, 0);
    EXPECT_EQ(m_Shield->countdown, 2) << "the break's longer delay";
    ASSERT_TRUE(RunUntil([&] { return m_Shield->refilling; }, 2.2));
    EXPECT_TRUE(VisualShown());
    ASSERT_TRUE(RunUntil([&] { return !m_Shield->refilling; }, 1.0));
    EXPECT_EQ(m_Record->health, 2.0f);
    EXPECT_EQ(m_Record->armour, 0.0f) << "never refilled this level";
}

TEST_F(ShipShieldTest, AHitDuringTheRefillEndsItWithBothValuesFull)
{
    Fill(10.0f, 3.0f);
    m_Record->health = 2.0f;
    m_Record->armour = 0.0f;
    m_Shield->Absorb(1.0f);
    EXPECT_EQ(m_Shield->countdown, 1);
    ASSERT_TRUE(RunUntil([&] { return m_Shield->refilling && m_Record->health >= 3.0f; }, 1.2));
    EXPECT_LT(m_Record->health, 10.0f) << "mid-refill";
    m_Shield->Absorb(0.0f);
    RunFrame();
    RunUntil([] { return false; }, 0.1);
    EXPECT_EQ(m_Record->health, 10.0f);
    EXPECT_EQ(m_Record->armour, 3.0f);
}

TEST_F(ShipShieldTest, WithoutTheShieldBoughtHealthFallsToZeroWithoutABreak)
{
    m_Shield->equipped = false;
    Fill(2.0f, 1.0f);
    m_Shield->countdown = 0;
    m_Shield->Absorb(3.0f);
    EXPECT_EQ(m_Record->health, 0.0f);
    EXPECT_EQ(m_Record->armour, 0.0f);
    EXPECT_TRUE(VisualShown()) << "no break";
    EXPECT_FALSE(m_Shield->armourLocked);
    EXPECT_EQ(m_Shield->countdown, 1) << "the hit delay, not the break's";
    RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(m_Shield->refilling) << "the refill waits the delay";
}
}  // namespace
