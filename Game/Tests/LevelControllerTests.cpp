// The level's ends: the hit points carried into the game data, the lost level, play ended by the
// ship's destruction and the fade out over its wreck, the won level that waits for falling cargo to settle, and the next level's
// level's scene when the list of level scenes is empty.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/WeaponIndicator.h"
#include "Game/Tests/LevelLoopTestWorld.h"
#include "Managed/EngineAPI/Time.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class LevelControllerTest : public LevelLoopWorldTest
{
protected:
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        LevelLoopWorldTest::TearDown();
    }
    // Frames until the level is over; the seconds they took.
    double SecondsUntilLevelOver(double limit)
    {
        double passed = 0.0;
        while (!m_GameData->levelOver && passed < limit)
        {
            Frame();
            passed += kFrameSeconds;
        }
        return passed;
    }
};

TEST_F(LevelControllerTest, TheCarriedHitPointsGainOneWithTheRepairUpgradeWithinTwoAndTheMaximum)
{
    struct Case
    {
        bool repair;
        int32_t hitPoints;
        int32_t carried;
    };
    const Case cases[] = {{true, 1, 2}, {true, 0, 2}, {true, 4, 5}, {true, 10, 10}, {true, 9, 10},
                          {false, 0, 0}, {false, 1, 1}, {false, 7, 7}};
    m_GameData->maxHearts = 10;
    for (const Case& c : cases)
    {
        m_GameData->repairUpgrade = c.repair;
        m_Health->hitPoints = c.hitPoints;
        m_Level->FailLevel();
        EXPECT_EQ(m_GameData->currentHearts, c.carried) << "repair " << c.repair << " at " << c.hitPoints;
    }
}

TEST_F(LevelControllerTest, ALevelWakesWithThePreviousLevelsEndCleared)
{
    m_GameData->levelOver = true;
    m_Level->Awake();
    EXPECT_FALSE(m_GameData->levelOver);
}

TEST_F(LevelControllerTest, ALostLevelKeepsTheTimeScalePlaysNoEndSoundAndShowsNoResults)
{
    OrvexEngine::Time::set_timeScale(0.5f);
    m_GameData->musicResumeTime = 3.0f;
    m_Level->FailLevel();
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.5f);
    EXPECT_FALSE(EffectPlayed(17)) << "no level-end sound";
    EXPECT_FALSE(m_ResultsPanel->IsActive());
    EXPECT_EQ(m_GameData->musicResumeTime, 3.0f) << "the music's place is not kept";
    EXPECT_TRUE(m_Level->completionConfirmed) << "a later win runs at once";
    EXPECT_TRUE(m_Spawner->waveEnding);
    EXPECT_TRUE(m_GameData->levelOver);
    EXPECT_TRUE(m_GameData->levelEnding);
    EXPECT_FALSE(m_HudRoot->IsActive());
    EXPECT_FALSE(m_Arrival->arriving) << "the departure begins";

    m_Level->CompleteLevel();
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f) << "the win's body ran at once and undid the pause";
    EXPECT_TRUE(EffectPlayed(17));
    EXPECT_TRUE(m_ResultsPanel->IsActive());
}

TEST_F(LevelControllerTest, ALostLevelSetsLevelEndingOnlyAfterEverythingElse)
{
    m_Level->hudPanelB = nullptr;
    const std::string raised = GameTest::RaisedClassOf([&] { m_Level->FailLevel(); });
    EXPECT_EQ(raised, "NullReferenceException");
    EXPECT_TRUE(m_GameData->levelOver);
    EXPECT_FALSE(m_GameData->levelEnding) << "the last step, after hiding the display";
}

TEST_F(LevelControllerTest, TheShipsDestructionEndsPlayWithTheCameraOutroAndTheSlowMusicFade)
{
    m_Music->musicSource->Play();
    m_Health->TakeDamage(100.0f);
    Frame();
    EXPECT_TRUE(m_Level->playEnded);
    EXPECT_TRUE(m_GameData->returningToMenu);
    EXPECT_TRUE(m_GameData->levelOver);
    EXPECT_EQ(m_Music->fadeSpeed, 0.5f);
    EXPECT_TRUE(m_Spawner->waveEnding);
    EXPECT_FALSE(m_HudRoot->IsActive());
    EXPECT_GE(CoroutinesOf(m_Follow), 1) << "the outro runs";
    EXPECT_FALSE(m_GameData->levelEnding) << "play ended, not a level result";
    EXPECT_TRUE(m_Arrival->arriving) << "no departure";

    // With no departure to run, the level fades out over the wreck two seconds on.
    for (double passed = kFrameSeconds; passed < 1.9; passed += kFrameSeconds)
        Frame();
    EXPECT_FALSE(m_FaderPanel->IsActive()) << "the wreck shows first";
    for (int frame = 0; frame < 12; ++frame)
        Frame();
    EXPECT_TRUE(m_FaderPanel->IsActive()) << "the fade to white";
}

TEST_F(LevelControllerTest, AWinWaitsAQuarterSecondAfterTheFallingCargoLandsAndAnotherAfterThat)
{
    m_Level->cargoFalling = true;
    m_Level->CompleteLevel();
    EXPECT_FALSE(m_Level->completionConfirmed);
    EXPECT_GE(SecondsUntilLevelOver(1.0), 1.0) << "held while the cargo falls";
    m_Level->cargoFalling = false;
    EXPECT_NEAR(SecondsUntilLevelOver(2.0), 0.25, 2 * kFrameSeconds);
    EXPECT_TRUE(m_Level->completionConfirmed);
    EXPECT_TRUE(m_GameData->levelEnding);
    EXPECT_TRUE(m_ResultsPanel->IsActive());
}

TEST_F(LevelControllerTest, AWinWithNothingFallingWaitsBothQuarterSeconds)
{
    m_Level->CompleteLevel();
    EXPECT_FALSE(m_GameData->levelOver) << "the first call only settles";
    EXPECT_NEAR(SecondsUntilLevelOver(2.0), 0.5, 2 * kFrameSeconds);
}

TEST_F(LevelControllerTest, AnEmptyListOfLevelScenesFallsBackToTheFirstLevelAndSaysSo)
{
    struct Case
    {
        bool difficultyFlag;
        std::vector<int32_t> scenes;
        bool emptyListLogged;
    };
    const Case cases[] = {{true, {}, true}, {true, {4}, false}, {false, {}, false}};
    for (const Case& c : cases)
    {
        m_GameData->difficultyFlag = c.difficultyFlag;
        m_GameData->levelSceneList->Clear();
        for (int32_t scene : c.scenes)
            m_GameData->levelSceneList->Add(scene);
        LogCapture logs;
        // The test world has no scenes: the load itself then fails with a null operation, after the
        // build index was chosen.
        const std::string raised = GameTest::RaisedClassOf([&] { m_Level->LoadLevelScene(); });
        EXPECT_EQ(raised, "NullReferenceException") << "no index drawn from an empty list";
        EXPECT_EQ(logs.ContainsSubstring(Game::Names::kLevelSceneListEmptyLog), c.emptyListLogged) << c.difficultyFlag;
    }
}
}  // namespace
