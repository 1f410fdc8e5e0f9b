// The beam boss level played end to end with the content's beam boss script from the level's own
// build-list entry: the ship stops at the arena for the boss's message, the fight begins, and the
// script's single shots, passing through the boss, wear it down and beat it; its collapse swallows
// it and the level ends as won.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Bosses/BeamBossHealth.h"
#include "Game/Gameplay/Display/ProgressBar.h"
#include "Game/Gameplay/Effects/CollapseEffect.h"
#include "Game/Gameplay/Level/BeamBossEncounter.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/GameSession.h"

// The tests and their helpers in a named namespace: the batched build joins this file's anonymous
// one with its neighbours'.
namespace BeamBossLevel
{
using OrvexEngine::GameObject;

// The script's frames (Content/Play/BeamBoss.touches).
constexpr long kFightShot = 760;
constexpr long kHitsShot = 900;
// The thirtieth shot's frame, and a little time for it to fly.
constexpr long kLastShotFrame = 1160;
// The defeat's hum, results, collapse, coins and last wait take some eight seconds.
constexpr long kDefeatFrames = 900;

Game::GameDataManager* Data()
{
    Game::GameDataManager* data = Game::GameDataManager::instance;
    EXPECT_NE(data, nullptr);
    return data;
}

// The collapse the encounter spawns, live among the effects pool's instances.
Game::CollapseEffect* Collapse()
{
    GameObject* pool = GameSession::FindGameObject("Effects Pool");
    if (pool == nullptr)
        return nullptr;
    OrvexEngine::Transform* group = pool->get_transform();
    for (int32_t i = 0; i < group->get_childCount(); ++i)
    {
        GameObject* instance = group->GetChild(i)->get_gameObject();
        if (XelcorObject* collapse = GameSession::FindComponent(instance, "CollapseEffect"); collapse != nullptr && instance->get_activeSelf())
            return reinterpret_cast<Game::CollapseEffect*>(collapse);
    }
    return nullptr;
}

TEST(BeamBossLevelPlay, TheScriptedShotsWearTheBossDownAndItsDefeatEndsTheLevelAsWon)
{
    GameSession::Options options;
    options.firstScene = "BeamBossLevel";
    GameSession& session = GameSession::Start(options);
    ContentTouchScript::ScriptStretches script(session, "BeamBoss.touches");
    ASSERT_FALSE(script.Empty());
    ASSERT_TRUE(Data()->beamBossPending) << "the level's entry makes the beam boss pending";

    ASSERT_TRUE(script.RunThrough(kFightShot));
    auto* encounter = reinterpret_cast<Game::BeamBossEncounter*>(
        GameSession::FindComponent(GameSession::FindGameObject("BeamBossEncounter"), "BeamBossEncounter"));
    ASSERT_NE(encounter, nullptr);
    GameObject* boss = encounter->bossInstance;
    ASSERT_NE(boss, nullptr);
    auto* health = reinterpret_cast<Game::BeamBossHealth*>(GameSession::FindComponent(boss, "BeamBossHealth"));
    ASSERT_NE(health, nullptr);
    Game::HealthRecord* vitals = health->vitals;
    EXPECT_FLOAT_EQ(vitals->health, vitals->maxHealth) << "unhurt as the fight begins";

    // The shots that pass through the boss take its health, and its bar shrinks with it.
    ASSERT_TRUE(script.RunThrough(kHitsShot));
    EXPECT_LT(vitals->health, vitals->maxHealth - 5.0f);
    EXPECT_GT(vitals->health, 0.0f);
    Game::ProgressBar* bar = health->healthBar;
    EXPECT_NEAR(bar->bar->get_sizeDelta().x, bar->fullWidth * vitals->health / vitals->maxHealth, 0.01f);

    // The script's last shots beat it: its collider off, its brain and mover still.
    ASSERT_TRUE(script.RunUntil(kLastShotFrame, [&] { return vitals->health <= 0.0f; })) << "health left: " << vitals->health;
    EXPECT_FALSE(encounter->bossCollider->get_enabled());
    EXPECT_FALSE(encounter->brain->active);

    // The collapse swallows the hidden boss; the level ends as won.
    ASSERT_TRUE(script.RunUntil(script.Ran() + kDefeatFrames, [] { return Collapse() != nullptr; }))
        << "the collapse spawned; the boss still shown: " << boss->get_activeSelf();
    Game::CollapseEffect* collapse = Collapse();
    EXPECT_TRUE(collapse->collapsing);
    EXPECT_FALSE(boss->get_activeSelf());
    const float scaleAtStart = collapse->get_transform()->get_localScale().x;
    ASSERT_TRUE(script.RunUntil(script.Ran() + kDefeatFrames, [] { return Data()->beamBossDefeated; })) << "the level won";
    EXPECT_LT(collapse->get_transform()->get_localScale().x, scaleAtStart / 2.0f) << "the swirl shrank";
    EXPECT_TRUE(Data()->levelOver);
}
}
