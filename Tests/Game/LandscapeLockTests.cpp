// Every scene of the game holds the screen in landscape-left: loaded after something asked for
// autorotation, each scene asks for landscape-left again in its first frames.
#include <string>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Tests/Game/GameSession.h"

namespace
{
// The build's scenes by the names they are loaded by, one of each file and each level kind.
const char* const kScenes[] = {"TitleOpening", "Menu",          "Map",       "Level",    "BossLevel",
                               "Bonus",        "Settings",      "Second",    "Charge",   "Workshop",
                               "RunEnd",       "TutorialLevel", "CargoLevel", "TargetLevel", "Arena"};
constexpr int32_t kAskedForAutorotation = 5;
constexpr int32_t kHeldLandscapeLeft = 3;
}  // namespace

TEST(LandscapeLock, EverySceneAsksForLandscapeLeftWhenItStarts)
{
    GameSession& session = GameSession::Start({.firstScene = "Settings"});
    for (const char* scene : kScenes)
    {
        SCOPED_TRACE(scene);
        GetScreenManager()->RequestOrientation(kAskedForAutorotation);
        OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(scene));
        ASSERT_TRUE(session.Step(2));
        EXPECT_EQ(GameSession::ActiveSceneName(), scene);
        EXPECT_EQ(GetScreenManager()->GetRequestedOrientation(), kHeldLandscapeLeft);
    }
}
