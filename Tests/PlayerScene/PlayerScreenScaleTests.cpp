// The player's -screen-scale: the main screen's 1136 x 640 points drawn at that many pixels a
// point, two unless asked, and a scale no device has refused before the engine starts.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
std::string ScaleQuoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The player's status on the folder with the extra arguments; its output goes to `log`.
int RunPlayer(const std::string& bundle, const std::string& arguments, const std::string& log)
{
    return RunCommand(ScaleQuoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + ScaleQuoted(bundle) + " " + arguments + " > " +
                      ScaleQuoted(log) + " 2>&1");
}
}  // namespace

TEST(PlayerScreenScale, TheFrameIsThePointsAtTheAskedScaleAndTwoUnlessAsked)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path();
    ASSERT_EQ(RunCommand(ScaleQuoted(ORVEX_DATABUILDER_EXECUTABLE) + " " + ScaleQuoted(bundle + "/Data") + " -content " +
                         ScaleQuoted(ORVEX_PLAYER_SCENE_CONTENT_FOLDER) + " -generated " +
                         ScaleQuoted(ORVEX_GENERATED_CONTENT_FOLDER) + " > /dev/null"),
              0);
    const std::pair<const char*, int> runs[] = {{"", 2}, {"-screen-scale 1", 1}};
    for (const auto& [arguments, scale] : runs)
    {
        SCOPED_TRACE(std::string("arguments: ") + arguments);
        const std::string png = folder.Child("Scale" + std::to_string(scale) + ".png");
        ASSERT_EQ(RunPlayer(bundle, std::string("-frames 2 -screenshot ") + ScaleQuoted(png) + " " + arguments, png + ".log"), 0)
            << ReadText(png + ".log");
        Frame frame;
        ASSERT_TRUE(ReadPng(png, frame)) << ReadText(png + ".log");
        EXPECT_EQ(frame.width, 1136 * scale);
        EXPECT_EQ(frame.height, 640 * scale);
    }
}

TEST(PlayerScreenScale, AScaleNoDeviceHasStopsThePlayerBeforeItsFirstFrame)
{
    TemporaryFolder folder;
    for (const char* value : {"0", "4", "1.5", "-1", "two", "\"\""})
    {
        SCOPED_TRACE(value);
        const std::string log = folder.Child("refused.log");
        EXPECT_EQ(RunPlayer(folder.Path(), std::string("-screen-scale ") + value, log), 2);
        const std::string output = ReadText(log);
        EXPECT_NE(output.find("OrvexPlayer: -screen-scale takes 1, 2 or 3"), std::string::npos) << output;
        EXPECT_EQ(output.find("ran "), std::string::npos) << output;
    }
}
