// The small scene scripts: the destructible target's hits, the periodic collection, the score
// label and the leaderboard's best score.

#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Scenery/DestructibleHitbox.h"
#include "Game/Gameplay/Scenery/DestructibleWithBar.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Game/Gameplay/Scenery/PeriodicCollector.h"
#include "Game/Gameplay/Scenery/ScoreLabel.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::DestructibleWithBar;

// Puts scene scripts into a test world and checks what they leave behind: record values, playing
// sounds, recorded calls and label text. The destructible target keeps its health and shield in a
// separate record, so a test sets that record, hits the target directly or through the hitbox's
// trigger handler, and then reads the same record, the bar and the sound sources. Calls that end
// the level land in a recorded list instead of a real level. The collector and the score label run
// in the front-end world, where each test adds the one script it needs and runs frames.
class DestructibleTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        // The list of calls is shared between tests, so leftovers would spoil the exact
        // comparisons.
        GameTest::RecordedCalls().clear();
        m_Sounds = MakeGameDataAndSound();
        // Counted from source01, entry i - 1 is source i, so 12 and 20 fill source12 and source20,
        // the two the tests listen to.
        OrvexEngine::AudioSource** sources = &m_Sounds->source01;
        for (int i : {12, 20})
            sources[i - 1] = AddAudioSource(MakeGameObject("Effect"), ToneClip("hit", 0.1));
        m_GameData->damageFactor = 1;
        for (const char* pool : {Game::Names::kRubblePool, Game::Names::kEffectsPool})
            MakePool(pool);
        Add<GameTest::LevelCoordinatorStandIn>(MakeGameObject(Game::Names::kLevelCoordinatorObject));
        GameObject& owner = MakeGameObject("Generator");
        // Inactive while the parts are joined, so the scripts wake at SetActive(true) with their
        // references in place.
        owner.SetActive(false);
        m_Record = Add<Game::HealthRecord>(owner);
        m_Target = Add<DestructibleWithBar>(owner);
        m_Target->health = m_Record;
        m_Target->debrisPrefab = ManagedObject(MakePrefab("Debris"))->get_transform();
        m_Target->hitEffect = ManagedObject(MakePrefab("Hit"));
        GameObject* bar = CreateGameObject("Bar", {"RectTransform"});
        GetTransformOf(*bar)->SetParent(GetTransformOf(owner));
        m_Target->bar = GameTest::Managed<OrvexEngine::RectTransform>(GetTransformOf(*bar));
        m_Target->bar->set_sizeDelta(OrvexEngine::Vector2{100.0f, 8.0f});
        // The width of a full bar: at half of health 1 the test expects 50, with the height of 8
        // untouched.
        m_Target->barWidth = 100.0f;
        owner.SetActive(true);
        Frame();
    }

    bool Played(OrvexEngine::AudioSource* source) { return source->get_isPlaying(); }

    Game::SoundEffectsPlayer* m_Sounds = nullptr;
    Game::HealthRecord* m_Record = nullptr;
    DestructibleWithBar* m_Target = nullptr;
};

TEST_F(DestructibleTest, ALightHitOnAThinShieldLeavesItBelowZeroAndTheNextReachesTheHealth)
{
    m_Record->health = 1.0f;
    m_Record->shield = 0.1f;
    // The shield takes the whole hit, 0.1 - 0.5 = -0.4, and the 0.4 beyond it does not carry over
    // to the health. The next hit finds the shield below zero and takes the health from 1 to 0.5.
    m_Target->TakeHit(false, 0.5f);
    EXPECT_FLOAT_EQ(m_Record->shield, -0.4f);
    EXPECT_EQ(m_Record->health, 1.0f);
    EXPECT_FALSE(Played(m_Sounds->source20));

    m_Target->TakeHit(false, 0.5f);
    EXPECT_FLOAT_EQ(m_Record->health, 0.5f);
    EXPECT_TRUE(Played(m_Sounds->source20));
    EXPECT_FLOAT_EQ(m_Target->bar->get_sizeDelta().x, 50.0f);
    EXPECT_EQ(m_Target->bar->get_sizeDelta().y, 8.0f);
    EXPECT_TRUE(GameTest::RecordedCalls().empty());
}

TEST_F(DestructibleTest, AHeavyHitAlwaysPlaysItsSoundAndTheLastEndsTheLevel)
{
    m_Record->health = 1.0f;
    m_Target->TakeHit(true, 0.25f);
    EXPECT_TRUE(Played(m_Sounds->source12)) << "a heavy hit that does not destroy";
    EXPECT_TRUE(GameTest::RecordedCalls().empty());
    // Silenced so that the next check hears the second hit, not the rest of the first sound.
    m_Sounds->source12->Stop();
    m_Target->TakeHit(true, 1.0f);
    EXPECT_TRUE(Played(m_Sounds->source12));
    // The exact comparison also shows that the level is ended once, with no other call recorded.
    EXPECT_EQ(GameTest::RecordedCalls(), (std::vector<std::string>{Game::Names::kEndLevelMethod}));
}

// The relay on the target's collider: a player shot hits with its power (a plain shot's 0 as one),
// heavily when powered; anything else on another layer leaves the target alone.
TEST_F(DestructibleTest, TheHitboxPassesAPlayerShotsPowerOnAsAHit)
{
    struct Case
    {
        int layer;
        int power;
        bool powered;
        float healthLeft;
        bool heavySound;
    };
    // From a health of 5 the first shot takes 1 although its power is 0, the powered one takes 2,
    // and the last is ignored for its layer although its power is 1.
    const Case cases[] = {{Game::Names::kPlayerShotLayer, 0, false, 4.0f, false},
                          {Game::Names::kPlayerShotLayer, 2, true, 3.0f, true},
                          {Game::Names::kCreatureShotLayer, 1, false, 5.0f, false}};
    auto* hitbox = Add<Game::DestructibleHitbox>(MakeGameObject("GeneratorCollider"));
    hitbox->target = m_Target;
    LogCapture log;
    int made = 0;
    for (const Case& c : cases)
    {
        m_Record->health = 5.0f;
        m_Record->shield = 0.0f;
        m_Sounds->source12->Stop();
        GameObject& shot = MakeGameObject(("Shot" + std::to_string(++made)).c_str());
        shot.SetLayer(c.layer);
        AddNative<CircleCollider2D>(shot);
        // Asleep until its homing marker is given: its wake hides the marker.
        shot.SetActive(false);
        auto* projectile = Add<Game::PlayerProjectile>(shot);
        projectile->homingMarker = ManagedObject(MakeGameObject("Marker"));
        shot.SetActive(true);
        // Set after the wake, so nothing done there can replace these values.
        projectile->power = c.power;
        projectile->powered = c.powered;
        // Calls the handler directly with the shot's collider, so the case depends on no physics
        // step or overlap.
        hitbox->OnTriggerEnter2D(ManagedObject(shot)->GetComponent<OrvexEngine::Collider2D>());
        EXPECT_EQ(m_Record->health, c.healthLeft) << "case " << made;
        EXPECT_EQ(Played(m_Sounds->source12), c.heavySound) << "case " << made;
    }
    EXPECT_TRUE(log.ErrorMessages().empty());
}

class SceneScriptTest : public FrontEndTest
{
protected:
    void TearDown() override
    {
        FrontEndTest::TearDown();
        // The label's native text generator goes with its finalizer, collected here.
        System::GC::Collect();
    }
};

TEST_F(SceneScriptTest, ThePeriodicCollectorCollectsExactlyOnFramesDivisibleByThirty)
{
    Add<Game::PeriodicCollector>(MakeGameObject("Collector"));
    std::vector<int> collectedOn;
    // Any 95 frames in a row hold at least three multiples of 30, wherever the frame count stands
    // at the start.
    for (int i = 0; i < 95; ++i)
    {
        const int64_t before = xelcor::CollectionCount();
        RunFrame();
        if (xelcor::CollectionCount() != before)
            collectedOn.push_back(OrvexEngine::Time::get_frameCount() % 30);
    }
    // Without this minimum an empty list would pass the loop below.
    ASSERT_GE(collectedOn.size(), 3u);
    for (int remainder : collectedOn)
        EXPECT_EQ(remainder, 0);
}

TEST_F(SceneScriptTest, TheScoreLabelShowsTheSavedLastAndBestScores)
{
    Game::GameDataManager* data = MakeGameData();
    data->lastScore = 14;
    data->bestScore = 90;
    data->Save();
    // Cleared after Save, so the 14 and 90 in the label can only have come from the file.
    data->lastScore = data->bestScore = 0;
    GameObject& owner = MakeUiObject("Scores");
    auto* label = AddAsleep<Game::ScoreLabel>(owner, [&](Game::ScoreLabel* script) {
        script->label = Add<OrvexEngine::UI::Text>(MakeUiObject("Text", &owner));
    });
    RunFrame();
    EXPECT_EQ(System::String::ToUtf8(label->label->get_text()),
              std::string(Game::Names::kLastScoreLabel) + "14" + Game::Names::kBestScoreLabel + "90");
}
}
