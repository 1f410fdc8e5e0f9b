// The demonstration cut short: the player plays Content/Play/Game.touches from the title for a
// number of frames that ends it at a stage of its road (the opening title's fade, its held load
// of the menu, the menu's first frame, the shop, the level's held load and the level's first
// frame among them) and quits there. Wherever the cut falls, a scene load in flight included,
// it shuts down in order with status 0 and logs no script exception.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "Tests/Support/TemporaryFolder.h"

namespace
{
std::string ReadLog(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// The built game data of the run's fixture, or a folder built here when the test runs by hand.
std::string GameBundle(const TemporaryFolder& folder)
{
    if (const char* shared = std::getenv("ORVEX_GAME_DATA_BUNDLE"); shared != nullptr && *shared != '\0')
        return shared;
    const std::string bundle = folder.Child("Bundle");
    const std::string build = Quote(ORVEX_DATABUILDER_EXECUTABLE) + " " + Quote(bundle + "/Data") + " -generated " +
                              Quote(ORVEX_GENERATED_CONTENT_FOLDER) + " > " + Quote(folder.Child("build.log")) + " 2>&1";
    return std::system(build.c_str()) == 0 ? bundle : std::string();
}

// The frames after which the run quits: the first frame, the opening title and its tap, the fade
// whose end holds the menu's load, the load's activation, the menu, the shop, the start of the
// level's load, the frames it is held, and the level's first frame.
constexpr long kCuts[] = {1, 40, 76, 140, 211, 212, 560, 752, 757, 762};
}  // namespace

TEST(CutDemonstration, ThePlayerQuitsInOrderWhereverTheDemonstrationIsCut)
{
    TemporaryFolder folder;
    const std::string bundle = GameBundle(folder);
    ASSERT_FALSE(bundle.empty()) << ReadLog(folder.Child("build.log"));
    for (long frames : kCuts)
    {
        SCOPED_TRACE("cut after frame " + std::to_string(frames));
        const std::string run = folder.Child("run" + std::to_string(frames));
        const std::string log = run + ".log";
        const std::string play = Quote(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + Quote(bundle) + " -play " +
                                 Quote(std::string(ORVEX_CONTENT_FOLDER) + "/Play/Game.touches") + " -frames " + std::to_string(frames) +
                                 " -seed 1 -screen-scale 1 -persistent " + Quote(run + "/Persistent") + " -shots " + Quote(run + "/Shots") +
                                 " > " + Quote(log) + " 2>&1";
        const int status = std::system(play.c_str());
        const std::string text = ReadLog(log);
        ASSERT_TRUE(WIFEXITED(status)) << text;
        EXPECT_EQ(WEXITSTATUS(status), 0) << text;
        EXPECT_NE(text.find("Player: ran " + std::to_string(frames) + " frames"), std::string::npos) << text;
        EXPECT_NE(text.find("Player: shut down in order"), std::string::npos) << text;
        for (const char* fault : {"Exception", "Sanitizer", "runtime error:", "SEGV", "OpenGLES error"})
            EXPECT_EQ(text.find(fault), std::string::npos) << fault << ":\n" << text;
    }
}
