// The build list in the game's order, loaded index by index as the game's loaders load them: the
// title as the application opens on it, the menu, the map, the level once a theme and the boss
// level; each level entry writes its theme into the game data while it runs, where the level's
// theme label reads it, and the five groups of levels load the level scenes of the themes 0, 2, 3,
// 1 and 2.
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Screens/LevelLoader.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/GameSession.h"

namespace LevelThemes
{
using OrvexEngine::SceneManagement::SceneManager;

constexpr int kNoTheme = -1;
constexpr int kMapsTheme = 2;
constexpr int kStormTheme = 4;

struct Entry
{
    const char* name;
    int theme;
    // What the level's theme label shows; the label's own text for a theme it has no label for.
    const char* themeLabel;
};

const Entry kBuildOrder[] = {
    {"TitleOpening", kNoTheme, nullptr}, {"Menu", kNoTheme, nullptr},      {"Map", kNoTheme, nullptr},
    {"Level", 0, "Plains"},              {"LevelTheme3", 3, "Calm skies"}, {"LevelTheme2", 2, "Plains"},
    {"LevelTheme1", 1, "Caves"},         {"BossLevel", 0, "Plains"},
};

std::string ThemeLabelText()
{
    auto* text = reinterpret_cast<OrvexEngine::UI::Text*>(
        GameSession::FindComponent(GameSession::FindGameObject("ThemeLabel"), "Text"));
    return text != nullptr ? System::String::ToUtf8(text->get_text()) : std::string("(no theme label)");
}

TEST(LevelThemes, TheBuildListsTheGamesScenesInOrderAndEachLevelEntryGivesTheGameDataItsTheme)
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    Game::GameDataManager* data = Game::GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    ASSERT_GE(SceneManager::get_sceneCountInBuildSettings(), int32_t(std::size(kBuildOrder)));
    for (int index = 0; index < int(std::size(kBuildOrder)); ++index)
    {
        const Entry& entry = kBuildOrder[index];
        // An ordinary theme the map left, which every level scene gives its own instead.
        data->lastNodeState = kMapsTheme;
        SceneManager::LoadScene(index);
        ASSERT_TRUE(session.Step(3));
        OrvexEngine::SceneManagement::Scene scene = SceneManager::GetSceneAt(0);
        EXPECT_EQ(scene.get_buildIndex(), index);
        EXPECT_EQ(System::String::ToUtf8(scene.get_name()), entry.name) << "build index " << index;
        EXPECT_EQ(Game::GameDataManager::instance, data) << entry.name;
        if (entry.theme == kNoTheme)
            continue;
        EXPECT_EQ(data->lastNodeState, entry.theme) << entry.name;
        EXPECT_EQ(ThemeLabelText(), entry.themeLabel) << entry.name;
        // The dark theme's label shows its warning under it.
        OrvexEngine::GameObject* warning = GameSession::FindGameObject("ThemeWarning");
        EXPECT_EQ(warning != nullptr && warning->get_activeInHierarchy(), entry.theme == 1) << entry.name;
    }

    // Left for the menu, the last level gives the game data back the theme it found.
    SceneManager::LoadScene(1);
    ASSERT_TRUE(session.Step(3));
    EXPECT_EQ(data->lastNodeState, kMapsTheme);

    // The storm chose the calm skies' scene itself, and plays there.
    data->lastNodeState = kStormTheme;
    SceneManager::LoadScene(Game::LevelLoader::ThemedSceneIndex(kStormTheme));
    ASSERT_TRUE(session.Step(3));
    EXPECT_EQ(data->lastNodeState, kStormTheme);
    EXPECT_EQ(ThemeLabelText(), "Storm");
    SceneManager::LoadScene(1);
    ASSERT_TRUE(session.Step(3));
    EXPECT_EQ(data->lastNodeState, kStormTheme);

    // A new game's levels in their groups of five (the last group is level 20), on the theme the
    // map leaves for an ordinary node: the scenes of the themes 0, 2, 3, 1 and 2.
    data->lastNodeState = 0;
    const int expected[] = {3, 5, 4, 6, 5};
    for (int group = 0; group < 5; ++group)
        EXPECT_EQ(Game::LevelLoader::SceneIndexOf(data, group * 5), expected[group]) << "group " << group + 1;
}
}  // namespace LevelThemes
