// A creature's damage, death and reward: the shield before health, the heavy and light effects,
// the dead flag that makes a second death impossible, the health a hand-out gives by difficulty,
// the kill hit after the level, and the pay-out.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureRoot.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
// Each test takes a creature from the pool, sets its health and shield to small known numbers and
// hits it through its receiver. The results are read from the shared game data, the score, the
// coin and effect pools and the spawner's live list.
class CreatureRewardTest : public LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        // Coin counts are random, so a fixed seed makes each run repeat the same draws.
        GetGlobalRandom().SetSeed(127);
        m_Prefab = &MakeCreaturePrefab("Drifter");
        MakeController(*m_Prefab);
        WakeController();
        // A factor of 1 leaves damage unscaled, so the amounts passed to ApplyDamage can be
        // subtracted directly in the expected values.
        m_Data->damageFactor = 1;
    }
    // The pool is used directly here, so the creature is put on the spawner's live list by hand;
    // the kill test checks that a death takes it off. The frame lets Start run before the first
    // hit.
    Creature Spawn()
    {
        Creature creature = ScriptsOf(m_Creatures->Spawn(GameTest::Managed<Transform>(m_Prefab->GetTransform())));
        m_Spawner->liveCreatures->Add(creature.root);
        RunFrame();
        return creature;
    }

    GameObject* m_Prefab = nullptr;
};

TEST_F(CreatureRewardTest, AHitWearsTheShieldDownFirstAndAPoppingHitLeavesHealth)
{
    Creature creature = Spawn();
    SpawnPool* stickers = MakePool(Game::Names::kStickerPool);
    GameObject& stickerPrefab = MakeGameObject("Sticker");
    stickerPrefab.SetActive(false);
    GameTest::AddNative<SpriteRenderer>(stickerPrefab);
    // The references are set on the prefab before it is spawned, so that the pooled copy starts
    // with them.
    auto* prefabSticker = Add<Game::ShieldSticker>(stickerPrefab);
    prefabSticker->spriteRenderer = GameTest::Managed<OrvexEngine::SpriteRenderer>(stickerPrefab.FindComponentDerivedFrom(SpriteRenderer::kClassID));
    prefabSticker->popEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_HitEffect);
    Transform* stickerTransform = stickers->Spawn(GameTest::Managed<Transform>(stickerPrefab.GetTransform()));
    OrvexEngine::GameObject* stickerObject = stickerTransform->get_gameObject();
    auto* sticker = stickerTransform->GetComponent<Game::ShieldSticker>();
    // Sticker and creature are linked both ways: the sticker names its creature, and the receiver
    // names the sticker it has to pop.
    sticker->creature = creature.root->get_gameObject();
    creature.receiver->sticker = sticker;
    creature.health->health = 3.0f;
    creature.health->shield = 1.0f;

    // The shield goes from 1 to 1 - 6 = -5. The 5 points beyond it are not carried over, so health
    // stays at 3.
    const RaisedException raised = RaisedBy([&] { creature.receiver->ApplyDamage(false, 6.0f); });
    ASSERT_EQ(raised.className, "") << raised.message;
    EXPECT_EQ(creature.health->shield, -5.0f);
    EXPECT_EQ(creature.health->health, 3.0f) << "the shield takes the whole hit";
    EXPECT_FALSE(stickerObject->get_activeSelf()) << "popped";
    EXPECT_FALSE(stickers->IsSpawned(stickerTransform)) << "back in its pool";
    EXPECT_EQ(m_Effects->get_Count(), 0) << "a shield hit spawns no effect";

    // The shield is now below zero and protects nothing, so this hit takes health from 3 to 2 and
    // spawns the first effect.
    creature.receiver->ApplyDamage(false, 1.0f);
    EXPECT_EQ(creature.health->health, 2.0f) << "the next hit goes to health";
    EXPECT_EQ(m_Effects->get_Count(), 1);
}

TEST_F(CreatureRewardTest, TheEffectOfAHitDependsOnBypassFatalityAndTheUpgrade)
{
    struct Case
    {
        bool bypass;
        float health;
        bool upgrade;
        const char* effect;
    };
    // Each hit costs 1, so health 1 means a fatal hit and health 5 one that is survived. A
    // bypassing or fatal hit gets the heavy effect, any other the light one, and the upgrade
    // replaces both.
    const Case cases[] = {
        {false, 5.0f, false, "LightHitEffect"}, {false, 1.0f, false, "HitEffect"}, {true, 5.0f, false, "HitEffect"},
        {true, 1.0f, false, "HitEffect"},       {false, 5.0f, true, "UpgradedHitEffect"}, {true, 5.0f, true, "UpgradedHitEffect"},
    };
    // One creature throughout: a killed one comes back from its pool as the next hand-out.
    Creature creature = Spawn();
    for (const Case& c : cases)
    {
        // The second and fourth cases kill the creature. The script pointers held in creature stay
        // usable only because the pool hands the same instance out again, which the assertion
        // confirms.
        if (!m_Creatures->IsSpawned(creature.root))
            ASSERT_EQ(Spawn().root, creature.root);
        m_Data->hitEffectUpgrade = c.upgrade;
        // Set after a possible new hand-out, because a hand-out assigns health itself.
        creature.health->health = c.health;
        // The count before the hit is also the index at which the new effect appears in the pool's
        // list.
        const int before = m_Effects->get_Count();
        const std::string raised = GameTest::RaisedClassOf([&] { creature.receiver->ApplyDamage(c.bypass, 1.0f); });
        ASSERT_EQ(raised, "(nothing raised)") << c.effect << " " << c.bypass << " " << c.health;
        ASSERT_EQ(m_Effects->get_Count(), before + 1) << c.effect;
        // Tests whether the name begins with the expected prefab name, ignoring anything after it.
        // None of the three effect names begins with another, so a match is unambiguous.
        EXPECT_EQ(System::String::ToUtf8(m_Effects->get_Item(before)->get_gameObject()->get_name()).rfind(c.effect, 0), 0u)
            << "bypass " << c.bypass << ", health " << c.health << ", upgrade " << c.upgrade;
    }
}

TEST_F(CreatureRewardTest, AKillCountsOnlyWithoutBypassAndASecondHitAfterDeathDoesNothing)
{
    // Coins are compared with this starting count, so coins already in the pool do not matter.
    const int32_t coinsBefore = m_Coins->get_Count();
    Creature shotDown = Spawn();
    shotDown.health->health = 1.0f;
    shotDown.receiver->ApplyDamage(false, 1.0f);
    EXPECT_EQ(m_Data->hitCount, 1);
    EXPECT_FALSE(m_Creatures->IsSpawned(shotDown.root)) << "back in its pool";
    EXPECT_EQ(m_Score->score, 10);
    const int32_t coins = m_Coins->get_Count() - coinsBefore;
    EXPECT_GE(coins, 1);
    EXPECT_LE(coins, 5);
    EXPECT_EQ(m_Spawner->liveCreatures->IndexOf(shotDown.root), -1) << "off the live list";

    const int effects = m_Effects->get_Count();
    // The creature is back in its pool, but its scripts can still be reached, so a late hit can
    // arrive directly or as a message. Neither may pay out or play an effect again.
    shotDown.receiver->ApplyDamage(false, 1.0f);
    shotDown.root->get_gameObject()->SendMessage(System::String::FromUtf8("TakeDamage"), nullptr);
    EXPECT_EQ(m_Data->hitCount, 1) << "dead: no second death";
    EXPECT_EQ(m_Score->score, 10);
    EXPECT_EQ(m_Effects->get_Count(), effects);

    // A new hand-out has to be able to die again, whatever happened to the instance before; the
    // score rising from 10 to 20 shows that it did.
    Creature bypassed = Spawn();
    bypassed.health->health = 1.0f;
    bypassed.receiver->ApplyDamage(true, 1.0f);
    // The bypassing kill still pays its 10 points; it is only the hit count that leaves it out.
    EXPECT_EQ(m_Data->hitCount, 1) << "a bypassing kill does not count";
    EXPECT_EQ(m_Score->score, 20);
}

TEST_F(CreatureRewardTest, ADamageFactorOfZeroChangesNothingButStillPlaysTheHit)
{
    Creature creature = Spawn();
    // Damage is multiplied by this factor, so the hit of 50 becomes 0 and health stays at 1, yet
    // the effect is still spawned.
    m_Data->damageFactor = 0;
    creature.health->health = 1.0f;
    creature.receiver->ApplyDamage(false, 50.0f);
    EXPECT_EQ(creature.health->health, 1.0f);
    EXPECT_EQ(m_Effects->get_Count(), 1);
    EXPECT_TRUE(m_Creatures->IsSpawned(creature.root));
}

TEST_F(CreatureRewardTest, TheRootsTakeDamageMessageIsAHitThatDoesNotBypassTheShield)
{
    Creature creature = Spawn();
    creature.health->health = 4.0f;
    creature.health->shield = 0.0f;
    // A message carries its argument as an object, so the float is boxed. With no shield left the
    // hit goes to health: 4 - 2.5 = 1.5.
    creature.root->get_gameObject()->SendMessage(System::String::FromUtf8("TakeDamage"), System::Boxed(2.5f));
    EXPECT_EQ(creature.health->health, 1.5f);
}

TEST_F(CreatureRewardTest, AHandOutGivesHealthByDifficultyAndAfterTheLevelTheKillHit)
{
    m_Data->difficultyFlag = false;
    m_Data->difficultyValue = 5.0f;
    auto* reward = GameTest::Managed<Transform>(m_Prefab->GetTransform())->GetComponent<Game::CreatureReward>();
    // Set on the prefab, because the instance is copied from it and works out its health during
    // the hand-out, before a test could reach the copy.
    reward->baseHealth = 3;
    Creature creature = Spawn();
    // 5 / 1.75 is about 2.86, which truncates to 2, and 3 + 2 gives 5. Rounding to the nearest
    // number would have given 6.
    EXPECT_EQ(creature.health->health, 5.0f) << "3 + truncate(5 / 1.75)";
    EXPECT_GE(creature.reward->coinCount, 1);
    EXPECT_LE(creature.reward->coinCount, 5);

    m_Creatures->Despawn(creature.root);
    // Has to be set before the next hand-out, because the kill happens inside the Spawn call.
    m_Data->levelOver = true;
    const int32_t scoreBefore = m_Score->score;
    // Uses the pool and not the fixture's Spawn, which would add the creature to the live list
    // after its death.
    Transform* late = m_Creatures->Spawn(GameTest::Managed<Transform>(m_Prefab->GetTransform()));
    EXPECT_FALSE(m_Creatures->IsSpawned(late)) << "killed at once";
    // A creature killed on its hand-out pays the same 10 points as one shot down.
    EXPECT_EQ(m_Score->score, scoreBefore + 10);
}
}  // namespace
