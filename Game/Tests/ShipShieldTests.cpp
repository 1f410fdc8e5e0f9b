// The ship's shield: a hit takes armour first and then shield points in whole units, a break
// uses the armour up for the level, and the refill after the countdown, cut short by a hit.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Effects/DamageTint.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Effects/Blast.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Ship/RadialBurst.h"
#include "Game/Gameplay/Ship/ShieldBreakBlast.h"
#include "Game/Gameplay/Ship/ShieldBreakBurst.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

namespace
{
using GameTest::AddNative;

// Drives a ship's shield through Absorb and watches its points, armour, visual and recharge. A hit
// spends armour and then shield points and starts a countdown, after which a routine refills the
// shield over several frames unless a hit cuts it short. The health record is the state that the
// tests and the shield share: Fill sets the current and maximum values together, and a test may
// then lower the current ones. Tests that reuse the shield for several cases stop its coroutines
// and clear countdownRunning before they fill it again.
class ShipShieldTest : public LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        GameObject& object = MakeGameObject("Shield");
        // Kept inactive while it is put together, so the components wake when the object is
        // activated below, with their references already set.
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
        // The hit and the break share one effect prefab, so a break shows up as two effects in the
        // same pool.
        m_Shield->hitEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_HitEffect);
        m_Shield->breakEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_HitEffect);
        m_Shield->soundEffects = m_Sound;
        m_Shield->cameraShake = m_CameraShake;
        m_Shield->equipped = true;
        // The two delays differ so that the countdown's value tells which of them a hit has
        // chosen.
        m_Shield->hitRechargeDelay = 1;
        m_Shield->breakRechargeDelay = 2;
        object.SetActive(true);
        RunFrame();
    }
    void Fill(float health, float armour)
    {
        // Current and maximum are set as one, so the shield starts full and a later refill has
        // these values as its goal.
        m_Record->health = m_Record->maxHealth = health;
        m_Record->armour = m_Record->maxArmour = armour;
        // As the loadout does at the level's start: the tint takes its steps from the points.
        m_Shield->Refresh();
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
    // In the third case the hit of 3 meets 1.5 armour: the whole unit covers one, the remaining
    // half is lost, and the other two take the points from 0 to -2. An equipped shield can
    // therefore go below zero, and code that looks for a break must not test for exactly 0.
    const Case cases[] = {
        {5.0f, 0.0f, 0.7f, 5.0f, 0.0f},   // below one unit: nothing
        {5.0f, 0.0f, 2.9f, 3.0f, 0.0f},   // truncated to 2
        {0.0f, 1.5f, 3.0f, -2.0f, 0.0f},  // the armour's whole unit covers one
        {4.0f, 3.0f, 2.0f, 4.0f, 1.0f},   // armour enough
    };
    for (const Case& c : cases)
    {
        m_Shield->StopAllCoroutines();
        // Stopping the coroutines ends the countdown without letting it clear its own flag, so the
        // flag is cleared here to let the next hit start afresh.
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
    // The armour in the game data is separate from the record's, and the break has to use up both.
    m_Data->shieldArmour = 2;
    // Two units go to the armour and two to the points, which leaves exactly 0: enough for a
    // break.
    m_Shield->Absorb(4.0f);
    EXPECT_LE(m_Record->health, 0.0f);
    EXPECT_FALSE(VisualShown()) << "broken";
    EXPECT_TRUE(m_Shield->armourLocked);
    EXPECT_EQ(m_Data->shieldArmour, 0);
    EXPECT_EQ(m_Shield->countdown, 2) << "the break's longer delay";
    // The break's delay is 2 s, with 0.2 s of slack for the frames around it.
    ASSERT_TRUE(RunUntil([&] { return m_Shield->refilling; }, 2.2));
    EXPECT_TRUE(VisualShown());
    ASSERT_TRUE(RunUntil([&] { return !m_Shield->refilling; }, 1.0));
    EXPECT_EQ(m_Record->health, 2.0f);
    EXPECT_EQ(m_Record->armour, 0.0f) << "never refilled this level";
}

TEST_F(ShipShieldTest, AHitDuringTheRefillEndsItWithBothValuesFull)
{
    Fill(10.0f, 3.0f);
    // Lowers the current values and leaves the maxima at 10 and 3, so there is something to
    // refill.
    m_Record->health = 2.0f;
    m_Record->armour = 0.0f;
    // Takes the points from 2 to 1. That is no break, so the short delay of 1 applies and the
    // armour is not locked.
    m_Shield->Absorb(1.0f);
    EXPECT_EQ(m_Shield->countdown, 1);
    // Stops partway, after the refill has begun to add points and before it is done; the check
    // below makes sure of the second.
    ASSERT_TRUE(RunUntil([&] { return m_Shield->refilling && m_Record->health >= 3.0f; }, 1.2));
    EXPECT_LT(m_Record->health, 10.0f) << "mid-refill";
    // A hit of 0 costs nothing but still counts as a hit, and it fills the shield up at once
    // instead of leaving it half refilled.
    m_Shield->Absorb(0.0f);
    RunFrame();
    // The condition is false throughout, so this simply lets a tenth of a second pass.
    RunUntil([] { return false; }, 0.1);
    EXPECT_EQ(m_Record->health, 10.0f);
    // The armour comes back here because no break has locked it, unlike in the break test above.
    EXPECT_EQ(m_Record->armour, 3.0f);
}

TEST_F(ShipShieldTest, WithoutTheShieldBoughtHealthFallsToZeroWithoutABreak)
{
    m_Shield->equipped = false;
    Fill(2.0f, 1.0f);
    // The refresh leaves an unbought shield's tint alone; a shield once shown has set it up.
    m_Shield->damageTint->Setup();
    // Starts from 0, so the 1 found below was set by this hit.
    m_Shield->countdown = 0;
    // One unit goes to the armour and two to the points, landing on exactly 0. With the shield
    // equipped that would be a break.
    m_Shield->Absorb(3.0f);
    EXPECT_EQ(m_Record->health, 0.0f);
    EXPECT_EQ(m_Record->armour, 0.0f);
    EXPECT_TRUE(VisualShown()) << "no break";
    EXPECT_FALSE(m_Shield->armourLocked);
    EXPECT_EQ(m_Shield->countdown, 1) << "the hit delay, not the break's";
    // Half of the one-second delay, so a refill that did not wait would already be running.
    RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(m_Shield->refilling) << "the refill waits the delay";
}
}  // namespace

namespace
{
TEST_F(ShipShieldTest, EachBoughtBreakReactionAnswersTheBreakAndOnlyThatOne)
{
    // The burst's pieces are spawned into this pool and the blast into the effects pool, so the
    // two reactions can be counted apart.
    SpawnPool* objects = MakePool(Game::Names::kObjectsPool);
    GameObject& piece = MakeGameObject("BurstPiece");
    piece.SetActive(false);
    GameObject& blast = MakeGameObject("Blast");
    blast.SetActive(false);
    Add<Game::Blast>(blast);

    GameObject& burstObject = MakeGameObject("ReactionA");
    auto* burst = Add<Game::RadialBurst>(burstObject);
    burst->prefab = GameTest::Managed<OrvexEngine::Transform>(piece.GetTransform());
    auto* reactionA = Add<Game::ShieldBreakBurst>(burstObject);
    reactionA->radialBurst = burst;
    GameObject& blastObject = MakeGameObject("ReactionB");
    // Away from the origin, so the blast's position shows that it was placed at the reaction's own
    // object.
    GameTest::Managed<OrvexEngine::Transform>(blastObject.GetTransform())->set_position(OrvexEngine::Vector3{3.0f, 4.0f, 0.0f});
    auto* reactionB = Add<Game::ShieldBreakBlast>(blastObject);
    reactionB->blastPrefab = GameTest::Managed<OrvexEngine::Transform>(blast.GetTransform());
    // Both reactions stay connected in all four cases; the purchase flags alone decide which of
    // them answers.
    m_Shield->breakReactionA = reactionA;
    m_Shield->breakReactionB = reactionB;

    struct Case
    {
        bool boughtA;
        bool boughtB;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        // Both pools are emptied, so the counts below belong to this case's break.
        objects->DespawnAll();
        m_Effects->DespawnAll();
        m_Data->shieldBreakReactionA = c.boughtA;
        m_Data->shieldBreakReactionB = c.boughtB;
        m_Shield->StopAllCoroutines();
        m_Shield->countdownRunning = false;
        // Restores the point that the case before used up. With one point and no armour, a hit of
        // 1 is a break.
        Fill(1.0f, 0.0f);
        m_Shield->Absorb(1.0f);
        EXPECT_EQ(objects->get_Count(), c.boughtA ? Game::RadialBurst::kBurstCount : 0) << c.boughtA << c.boughtB;
        // The hit's and the break's own effects, and the blast.
        ASSERT_EQ(m_Effects->get_Count(), c.boughtB ? 3 : 2) << c.boughtA << c.boughtB;
        if (c.boughtB)
        {
            // The hit's and the break's effects come first in the pool's list, at 0 and 1, so the
            // blast is the third item.
            OrvexEngine::Transform* spawned = m_Effects->get_Item(2);
            EXPECT_EQ(spawned->get_position().x, 3.0f);
            EXPECT_EQ(spawned->get_position().y, 4.0f);
            EXPECT_NE(spawned->get_gameObject()->GetComponent<Game::Blast>(), nullptr);
        }
    }
}
}
