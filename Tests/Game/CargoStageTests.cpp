// A theme level launched as a cargo stage (the world map sets the game data's special wave mode
// and loads a theme entry of the level, built without the mode's objects): the level switches
// them on as it wakes, so its layout lays out what it draws (most often crates on their piles) and
// the pad waits for them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Screens/LevelSelect.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"

namespace CargoStages
{
using OrvexEngine::GameObject;

bool Shown(const char* name)
{
    GameObject* object = GameSession::FindGameObject(name);
    return object != nullptr && object->get_activeInHierarchy();
}

TEST(CargoStage, AThemeLevelEnteredInTheSpecialWaveModeHasItsPadItsMarkersAndTheLayoutItDraws)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    int cargoLayouts = 0;
    for (const char* scene : {"Level", "LevelTheme3", "LevelTheme2", "LevelTheme1", "LevelTheme2", "LevelTheme3"})
    {
        Game::GameDataManager* data = Game::GameDataManager::instance;
        ASSERT_NE(data, nullptr);
        Game::LevelSelect::SetPlayMode(data, int32_t(Game::PlayMode::Cargo));
        SceneEntry::Enter(scene);
        ASSERT_TRUE(session.Step(2)) << scene;
        for (const char* name : {"LandingPad", "ReleaseMarker", "CargoCeiling", "OffscreenMarker", "CreatureFinder"})
            EXPECT_TRUE(Shown(name)) << name << " on " << scene;
        auto* level = SceneEntry::ScriptOf<Game::LevelController>("GameController", "LevelController");
        auto* layout = SceneEntry::ScriptOf<Game::LevelLayout>("GameController", "LevelLayout");
        ASSERT_TRUE(level != nullptr && layout != nullptr);
        EXPECT_TRUE(level->cargoModeStarted) << scene;
        // The special mode's layout draws its kind: a cargo level lays two or three crates on its
        // piles, each counted as the level's cargo to carry home; a target or object level lays
        // none and counts what it places instead.
        const int crates = int(GameSession::FindTagged("Cargo").size());
        if (layout->targetLevel || layout->objectLevel)
        {
            EXPECT_EQ(crates, 0) << scene;
            EXPECT_GT(level->cargoRemaining, 0) << scene;
            continue;
        }
        ++cargoLayouts;
        EXPECT_GE(crates, 2) << scene;
        EXPECT_LE(crates, 3) << scene;
        EXPECT_EQ(level->cargoRemaining, crates) << scene;
        EXPECT_GT(layout->piles->get_Count(), 0) << scene;
    }
    EXPECT_GT(cargoLayouts, 0) << "three in four draws lay cargo out";
    // The same entry played normally keeps the mode's objects off and lays nothing out.
    Game::LevelSelect::SetPlayMode(Game::GameDataManager::instance, int32_t(Game::PlayMode::Normal));
    SceneEntry::Enter("LevelTheme2");
    ASSERT_TRUE(session.Step(2));
    EXPECT_FALSE(Shown("LandingPad"));
    EXPECT_EQ(int(GameSession::FindTagged("Cargo").size()), 0);
}
}  // namespace CargoStages
