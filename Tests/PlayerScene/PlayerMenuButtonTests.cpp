// The first scene's menu: an overlay canvas the player draws after the cameras, holding a white
// button with a dark label in the bottom-left corner; a tap on it in the window reaches the
// engine's touch table, the event system and the button, whose stored click listener makes the
// game's ClickReporter log the click once.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/PlayerScene/HudFrameChecks.h"
#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// The menu's layout as Content/Scenes/Main.scene gives it: reference units of a 1136 x 640 screen,
// scaled with the screen's height, from the bottom-left corner.
constexpr float kMenuReferenceHeight = 640.0f;
constexpr float kMenuButtonX = 20.0f;
constexpr float kMenuButtonY = 20.0f;
constexpr float kMenuButtonWidth = 160.0f;
constexpr float kMenuButtonHeight = 48.0f;
// Its label's colour, 0.2 grey, and the texels of "Button" darker than half way to white.
constexpr float kMenuLabelGrey = 51.0f;
constexpr int kMinimumLabelTexels = 200;
constexpr int kMenuWindowFrame = 120;
constexpr int kMenuFramesAfterTap = 120;
constexpr const char kMenuClickLine[] = "ClickReporter 'MenuButton': clicked, 1 so far";
constexpr const char kMenuSecondClick[] = "clicked, 2 so far";

std::string MenuQuoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The button in frame pixels from the top left, for a frame of that height shown at `shown` of
// its size.
PixelRect MenuButtonRect(int frameHeight, float shown)
{
    const float scale = float(frameHeight) / kMenuReferenceHeight * shown;
    const float height = float(frameHeight) * shown;
    return PixelRect{int(kMenuButtonX * scale), int(height - (kMenuButtonY + kMenuButtonHeight) * scale),
                     int((kMenuButtonX + kMenuButtonWidth) * scale), int(height - kMenuButtonY * scale)};
}

int DarkTexels(const Frame& frame, const PixelRect& rect)
{
    int count = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
            if (frame.At(x, y).x < 128.0f)
                ++count;
    return count;
}
}  // namespace

TEST(PlayerMenu, TheFirstFrameShowsTheMenuButtonWithItsLabel)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path();
    ASSERT_EQ(RunCommand(MenuQuoted(ORVEX_DATABUILDER_EXECUTABLE) + " " + MenuQuoted(bundle + "/Data") + " -content " + MenuQuoted(ORVEX_PLAYER_SCENE_CONTENT_FOLDER) + " -generated " +
                             MenuQuoted(ORVEX_GENERATED_CONTENT_FOLDER) + " > /dev/null"),
              0);
    const std::string png = bundle + "/Menu.png";
    ASSERT_EQ(RunCommand(MenuQuoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + MenuQuoted(bundle) + " -frames 3 -screenshot " +
                         MenuQuoted(png) + " -screenshot-frame 2 > " + MenuQuoted(png + ".log") + " 2>&1"),
              0)
        << ReadText(png + ".log");
    EXPECT_EQ(FaultLines(ReadText(png + ".log")), std::vector<std::string>{});
    Frame frame;
    ASSERT_TRUE(ReadPng(png, frame));
    const PixelRect button = MenuButtonRect(frame.height, 1.0f);
    const int inset = (button.y1 - button.y0) / 8;
    {
        SCOPED_TRACE("the button's white image, inside its corners");
        for (const auto& [x, y] : {std::pair{button.x0 + inset, button.y0 + inset}, std::pair{button.x1 - inset, button.y1 - inset}})
            EXPECT_EQ(frame.At(x, y), glm::vec3(255, 255, 255)) << x << ", " << y;
    }
    {
        SCOPED_TRACE("the label in its middle, in the label's grey");
        const PixelRect middle{button.x0 + inset, button.y0 + inset, button.x1 - inset, button.y1 - inset};
        EXPECT_GT(DarkTexels(frame, middle), kMinimumLabelTexels);
        int labelGrey = 0;
        for (int y = middle.y0; y < middle.y1; ++y)
            for (int x = middle.x0; x < middle.x1; ++x)
                if (glm::length(frame.At(x, y) - glm::vec3(kMenuLabelGrey)) < 6.0f)
                    ++labelGrey;
        EXPECT_GT(labelGrey, kMinimumLabelTexels / 2);
        EXPECT_NE(frame.At(button.x0 - 4, (button.y0 + button.y1) / 2), glm::vec3(255, 255, 255)) << "the button ends at its rect";
    }
    {
        SCOPED_TRACE("the heads-up display is still drawn over the scene, after the canvas");
        EXPECT_TRUE(ShowsHud(frame, 1.0f, 20));
    }
}

// The window shows the frame at half its size; the tap's press and release become one touch.
TEST(PlayerMenu, ATapOnTheMenuButtonRunsItsStoredListenerOnce)
{
    if (RunCommand("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run (package xvfb) is needed for a display";
    TemporaryFolder folder;
    const std::string bundle = folder.Path();
    ASSERT_EQ(RunCommand(MenuQuoted(ORVEX_DATABUILDER_EXECUTABLE) + " " + MenuQuoted(bundle + "/Data") + " -content " + MenuQuoted(ORVEX_PLAYER_SCENE_CONTENT_FOLDER) + " -generated " +
                             MenuQuoted(ORVEX_GENERATED_CONTENT_FOLDER) + " > /dev/null"),
              0);
    const std::string png = bundle + "/Early.png";
    ASSERT_EQ(RunCommand(MenuQuoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + MenuQuoted(bundle) + " -frames 3 -screenshot " +
                         MenuQuoted(png) + " -screenshot-frame 2 > /dev/null 2>&1"),
              0);
    Frame frame;
    ASSERT_TRUE(ReadPng(png, frame));
    const PixelRect button = MenuButtonRect(frame.height, 0.5f);
    const int tapX = (button.x0 + button.x1) / 2;
    const int tapY = (button.y0 + button.y1) / 2;

    const std::string log = bundle + "/Window.log";
    const std::string session =
        MenuQuoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + MenuQuoted(bundle) + " -window -frames " +
        std::to_string(kMenuWindowFrame + kMenuFramesAfterTap) + " > " + MenuQuoted(log) + " 2>&1 & player=$!; " +
        "for i in $(seq 1 600); do grep -q \"Update " + std::to_string(kMenuWindowFrame) + "$\" " + MenuQuoted(log) +
        " && break; sleep 0.1; done; " + MenuQuoted(ORVEX_WINDOW_CLICK_EXECUTABLE) + " OrvexPlayer " + std::to_string(tapX) +
        " " + std::to_string(tapY) + "; wait $player";
    const int status = RunCommand("xvfb-run -a -s \"-screen 0 1280x800x24\" sh -c '" + session + "'");
    const std::string text = ReadText(log);
    ASSERT_EQ(status, 0) << text;
    EXPECT_EQ(FaultLines(text), std::vector<std::string>{});
    EXPECT_NE(text.find(kMenuClickLine), std::string::npos) << text;
    EXPECT_EQ(text.find(kMenuSecondClick), std::string::npos) << "one tap clicks once";
    EXPECT_EQ(text.find("paused, time scale 0"), std::string::npos) << "the tap was the menu's, not the heads-up display's";
}
