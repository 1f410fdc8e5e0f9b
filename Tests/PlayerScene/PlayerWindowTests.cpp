#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Tests/PlayerScene/HudFrameChecks.h"
#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// The frame the window is read at: the log line the frame reporter writes for it tells the
// test when the window shows it (the scene moves a little in the time the dump takes).
constexpr int kWindowFrame = 180;
constexpr int kScreenshotFrame = 2;
// Frames the player runs on after the dump, for the click on the pause button and a second dump.
constexpr int kFramesAfterDump = 300;
constexpr const char kPausedLine[] = "Hud 'HUD': paused, time scale 0";
// The same line as the shell waits for it: the session runs in single quotes.
constexpr const char kPausedPattern[] = "paused, time scale 0$";
constexpr float kTolerance = 4.0f;

bool HasTool(const char* name)
{
    return RunCommand(std::string("command -v ") + name + " > /dev/null 2>&1") == 0;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The share of pixels whose channels all lie within the tolerance of the other frame's.
double MatchingShare(const Frame& a, const Frame& b)
{
    size_t matching = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            const glm::vec3 difference = glm::abs(a.At(x, y) - b.At(x, y));
            if (difference.x <= kTolerance && difference.y <= kTolerance && difference.z <= kTolerance)
                ++matching;
        }
    return double(matching) / double(size_t(a.width) * size_t(a.height));
}

// One headless run that writes the frame, beside its log.
bool RunHeadless(const std::string& bundle, int frame, const std::string& png)
{
    return RunCommand(Quoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + Quoted(bundle) + " -frames " +
               std::to_string(frame + 1) + " -screenshot " + Quoted(png) + " -screenshot-frame " +
               std::to_string(frame) + " > " + Quoted(png + ".log") + " 2>&1") == 0;
}
}  // namespace

// The player in a window on an X server of its own: the window shows what the headless player
// draws, the GL calls of a window run raise no error, and its screenshot is the headless frame.
// A click on the heads-up display's button then pauses the game.
TEST(PlayerWindow, ShowsTheHeadlessFrameInAWindowOnTheDisplay)
{
    if (!HasTool("xvfb-run") || !HasTool("xwd"))
        GTEST_SKIP() << "xvfb-run and xwd (packages xvfb, x11-apps) are needed for a display";
    TemporaryFolder folder;
    const std::string bundle = folder.Path();
    ASSERT_EQ(RunCommand(Quoted(ORVEX_DATABUILDER_EXECUTABLE) + " " + Quoted(bundle + "/Data") + " -content " + Quoted(ORVEX_PLAYER_SCENE_CONTENT_FOLDER) + " -generated " +
                             Quoted(ORVEX_GENERATED_CONTENT_FOLDER) + " > /dev/null"),
              0);
    ASSERT_TRUE(RunHeadless(bundle, kWindowFrame, bundle + "/Headless.png"));
    ASSERT_TRUE(RunHeadless(bundle, kScreenshotFrame, bundle + "/HeadlessEarly.png"));
    Frame headless;
    ASSERT_TRUE(ReadPng(bundle + "/Headless.png", headless));

    // The dump waits for the frame's log line; then a click on the pause button (the window shows
    // the frame at half its size), a second dump once the game says it paused, and the player
    // runs on to its last frame.
    const HudLayout windowHud = HudLayoutIn(headless.width / 2, 0.5f);
    const int clickX = (windowHud.button.x0 + windowHud.button.x1) / 2;
    const int clickY = (windowHud.button.y0 + windowHud.button.y1) / 2;
    const std::string log = bundle + "/Window.log";
    const std::string dump = bundle + "/Window.xwd";
    const std::string pausedDump = bundle + "/Paused.xwd";
    const std::string session =
        Quoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + Quoted(bundle) + " -window -frames " +
        std::to_string(kWindowFrame + kFramesAfterDump) + " -screenshot " + Quoted(bundle + "/Window.png") +
        " -screenshot-frame " + std::to_string(kScreenshotFrame) + " > " + Quoted(log) + " 2>&1 & player=$!; " +
        "for i in $(seq 1 600); do grep -q \"Update " + std::to_string(kWindowFrame) + "$\" " + Quoted(log) +
        " && break; sleep 0.1; done; xwd -silent -name OrvexPlayer > " + Quoted(dump) + "; " +
        Quoted(ORVEX_WINDOW_CLICK_EXECUTABLE) + " OrvexPlayer " + std::to_string(clickX) + " " + std::to_string(clickY) +
        "; for i in $(seq 1 300); do grep -q \"" + kPausedPattern + "\" " + Quoted(log) +
        " && break; sleep 0.1; done; sleep 0.2; xwd -silent -name OrvexPlayer > " + Quoted(pausedDump) +
        "; wait $player";
    const int status = RunCommand("xvfb-run -a -s \"-screen 0 1280x800x24\" sh -c '" + session + "'");
    const std::string text = ReadText(log);
    ASSERT_EQ(status, 0) << text;
    EXPECT_EQ(text.find("OpenGLES error"), std::string::npos) << text;
    EXPECT_EQ(FaultLines(text), std::vector<std::string>{});
    EXPECT_NE(text.find("Creating OpenGL ES 3"), std::string::npos) << "the device reads the ES version";
    EXPECT_EQ(text.find("running headless"), std::string::npos) << text;
    EXPECT_NE(text.find("shut down in order"), std::string::npos);

    Frame window;
    ASSERT_TRUE(ReadXwd(dump, window)) << "the window could not be read from the display";
    const Frame shown = HalveFrame(headless);
    ASSERT_EQ(window.width, shown.width);
    ASSERT_EQ(window.height, shown.height);
    {
        SCOPED_TRACE("the window shows the scene: sky, floor and sprites where the headless frame has them");
        // Only the drifting ship may have moved between the frame and the dump.
        EXPECT_GT(MatchingShare(window, shown), 0.95);
        EXPECT_LT(glm::length(window.At(20, 20) - shown.At(20, 20)), kTolerance) << "the sky";
        EXPECT_LT(glm::length(window.At(shown.width / 2, shown.height - 20) -
                              shown.At(shown.width / 2, shown.height - 20)),
                  kTolerance * 2)
            << "the floor";
    }
    {
        SCOPED_TRACE("the heads-up display where the script draws it, in the frame and in the window");
        EXPECT_TRUE(ShowsHud(headless, 1.0f, 20));
        EXPECT_TRUE(ShowsHud(window, 0.5f, 5));
    }
    {
        SCOPED_TRACE("a press and release over the pause button stops the game's clock");
        EXPECT_NE(text.find(kPausedLine), std::string::npos) << text;
        EXPECT_EQ(text.find("resumed"), std::string::npos) << "one click toggles once";
        Frame paused;
        ASSERT_TRUE(ReadXwd(pausedDump, paused)) << "the paused window could not be read from the display";
        const glm::vec2 fill = HudButtonFillPoint(windowHud, 0.5f);
        EXPECT_LT(glm::length(paused.At(int(fill.x), int(fill.y)) - kHudButtonOnFill), kTolerance * 2)
            << "the button shows its on state";
    }
    {
        SCOPED_TRACE("the window's screenshot is the headless frame");
        Frame early;
        Frame screenshot;
        ASSERT_TRUE(ReadPng(bundle + "/HeadlessEarly.png", early));
        ASSERT_TRUE(ReadPng(bundle + "/Window.png", screenshot)) << text;
        ASSERT_EQ(screenshot.width, early.width);
        ASSERT_EQ(screenshot.height, early.height);
        EXPECT_GT(MatchingShare(screenshot, early), 0.999);
    }
}
