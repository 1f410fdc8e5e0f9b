// Entries of the level scene loaded one after the other in one session: each load logs no error.
// A load after another brings the scene's assets in again under new instance IDs, so they are
// integrated in another order than at the first load (a dynamic font's material before the font
// that sizes its glyph texture, for one).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace SceneReloadChecks
{
TEST(SceneReload, EachLevelEntryLoadedAfterAnotherLogsNoError)
{
    GameSession::Options options;
    options.firstScene = "Level";
    GameSession& session = GameSession::Start(options);
    // Every theme entry, the special entries, and the first entry again after each kind.
    const char* const kLoads[] = {"LevelTheme3", "LevelTheme2", "LevelTheme1", "Level",
                                  "CargoLevel",  "TargetLevel", "ObjectLevel", "Level", "CargoLevel"};
    std::string previous = GameSession::ActiveSceneName();
    for (const char* scene : kLoads)
    {
        LogCapture log;
        OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(scene));
        // The frame of the load alone: what the play logs afterwards is for the play's own checks.
        ASSERT_TRUE(session.Step(1)) << scene;
        ASSERT_EQ(GameSession::ActiveSceneName(), scene);
        EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{}) << scene << " after " << previous;
        previous = scene;
    }
}
}  // namespace SceneReloadChecks
