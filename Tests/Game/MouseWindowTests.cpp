// The game played by mouse in a window on the test's own X server, as `bash scripts/run -window`
// opens it: on the first level the held left button is the flying finger (the ship climbs toward
// the pointer) and a right click while it is held is the fire finger (a shot leaves the muzzle);
// on the title a left click is a tap (the opening title fades into the menu, whose curtains cover
// the window), a long press on the menu's hold button opens the menu and a click on its shop
// button opens the shop. After each the window is read back. The player runs as fast as the
// machine lets it, so the test keeps to its frames: a touch script of shots alone is the clock
// (each shot's log line says its frame has been drawn), and the buttons go down and up at frames.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace MouseWindow
{
// The window at one texel a point: 1136 x 640.
constexpr int kWidth = 1136;
constexpr int kHeight = 640;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

bool HasTool(const char* tool) { return RunCommand(std::string("command -v ") + tool + " > /dev/null 2>&1") == 0; }

std::string GameBundle()
{
    const char* shared = std::getenv("ORVEX_GAME_DATA_BUNDLE");
    return shared != nullptr ? shared : "";
}

// A run of the player in the window on the game's data, its frames counted by a script of shots
// at the frames the steps wait for.
struct WindowRun
{
    std::string folder;
    std::string clock;
    std::string steps;

    std::string ShotName(long frame) const { return "frame" + std::to_string(frame); }

    // Waits until the frame has been drawn.
    WindowRun& At(long frame)
    {
        clock += std::to_string(frame) + " shot " + ShotName(frame) + "\n";
        steps += "for i in $(seq 1 3000); do grep -q '/" + ShotName(frame) + ".png' " + Quote(folder + "/play.log") +
                 " && break; sleep 0.02; done\n";
        return *this;
    }
    WindowRun& Dump(const std::string& name)
    {
        steps += "xwd -silent -name OrvexPlayer > " + Quote(folder + "/" + name + ".xwd") + "\n";
        return *this;
    }
    // A button at a point of the window: "down", "move", "up", or a click held that many
    // milliseconds.
    WindowRun& Mouse(const std::string& action, int x, int y, int button = 1)
    {
        steps += Quote(ORVEX_WINDOW_CLICK_EXECUTABLE) + " OrvexPlayer " + std::to_string(x) + " " + std::to_string(y) + " " + action + " " +
                 std::to_string(button) + "\n";
        return *this;
    }

    // The X server's session: the player started in the background, the steps, and a wait for
    // the player's end.
    std::string Session(const std::string& bundle, const std::string& playerArguments) const
    {
        std::ofstream(folder + "/clock.touches") << clock;
        return Quote(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + Quote(bundle) + " -window -seed 1 -screen-scale 1 -persistent " +
               Quote(folder + "/Persistent") + " -play " + Quote(folder + "/clock.touches") + " -shots " + Quote(folder + "/Shots") + " " +
               playerArguments + " > " + Quote(folder + "/play.log") + " 2>&1 & player=$!\n" + steps + "wait $player\n";
    }
};

int RunSession(const std::string& folder, const std::string& session)
{
    const std::string script = folder + "/session.sh";
    std::ofstream(script) << session;
    return RunCommand("xvfb-run -a -s '-screen 0 1280x800x24' sh " + Quote(script));
}

Frame Read(const std::string& path)
{
    Frame frame;
    EXPECT_TRUE(ReadXwd(path, frame)) << path;
    EXPECT_EQ(frame.width, kWidth) << path;
    EXPECT_EQ(frame.height, kHeight) << path;
    return frame;
}

// The mean row of the texels in the play area (below the HUD's top row and its buttons, above the
// ground) that `test` accepts, and how many there are.
struct Spot
{
    double y = 0.0;
    int count = 0;
};

Spot Find(const Frame& frame, const std::function<bool(const glm::vec3&)>& test)
{
    Spot spot;
    double rows = 0.0;
    for (int y = 150; y < 440 && y < frame.height; ++y)
        for (int x = 0; x < 950 && x < frame.width; ++x)
            if (test(frame.At(x, y)))
            {
                rows += y;
                ++spot.count;
            }
    spot.y = spot.count > 0 ? rows / spot.count : 0.0;
    return spot;
}

// The ship's white body and nose (the play area holds nothing else this white before a shot).
bool IsShipWhite(const glm::vec3& c) { return c.r > 215 && c.g > 215 && c.b > 225; }

// The player shot's cyan, which the ship's canopy shares.
bool IsShotCyan(const glm::vec3& c) { return c.r < 160 && c.g > 180 && c.b > 200; }

bool IsCurtain(const glm::vec3& c) { return c.r > c.g + 40 && c.r > c.b + 30; }

double Share(const Frame& frame, const std::function<bool(const glm::vec3&)>& test)
{
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            count += test(frame.At(x, y)) ? 1 : 0;
    return double(count) / double(frame.width * frame.height);
}

// The share of texels that differ between two frames by more than a little.
double Changed(const Frame& a, const Frame& b)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            const glm::vec3 d = glm::abs(a.At(x, y) - b.At(x, y));
            count += d.r + d.g + d.b > 60.0f ? 1 : 0;
        }
    return double(count) / double(a.width * a.height);
}

void ExpectACleanRun(const std::string& folder, int status)
{
    const std::string log = ReadText(folder + "/play.log");
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find("Player: shut down in order"), std::string::npos) << log;
    for (const char* fault : {"Exception", "Sanitizer", "runtime error:", "OpenGLES error"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << ":\n" << log;
}
}  // namespace MouseWindow

TEST(MouseWindow, TheHeldLeftButtonFliesTheShipAndARightClickWhileItIsHeldFires)
{
    using namespace MouseWindow;
    if (!HasTool("xvfb-run") || !HasTool("xwd"))
        GTEST_SKIP() << "xvfb-run and xwd (packages xvfb, x11-apps) are needed for a display";
    const std::string bundle = GameBundle();
    ASSERT_FALSE(bundle.empty()) << "ORVEX_GAME_DATA_BUNDLE names the built game data";
    TemporaryFolder temporary;
    WindowRun run{temporary.Path(), "", ""};
    // The arrival has flown the ship in and given the controls back by frame 240. The left button
    // held high on the right half flies the ship there; the right button's click fires as it lifts.
    run.At(240).Dump("before").Mouse("down", 900, 150);
    run.At(330).Dump("climbed").Mouse("down", 900, 150, 3);
    run.At(336).Mouse("up", 900, 150, 3);
    run.At(340).Dump("fired1").At(346).Dump("fired2").At(360).Mouse("up", 900, 150);
    const int status = RunSession(run.folder, run.Session(bundle, "-scene Level -frames 400"));
    ExpectACleanRun(run.folder, status);

    const Spot before = Find(Read(run.folder + "/before.xwd"), IsShipWhite);
    const Spot climbed = Find(Read(run.folder + "/climbed.xwd"), IsShipWhite);
    ASSERT_GT(before.count, 20) << "the ship in the play area";
    ASSERT_GT(climbed.count, 20);
    EXPECT_LT(climbed.y, before.y - 20.0) << "the ship climbs toward the pointer high on the right";
    const int canopy = Find(Read(run.folder + "/climbed.xwd"), IsShotCyan).count;
    const int shot = std::max(Find(Read(run.folder + "/fired1.xwd"), IsShotCyan).count, Find(Read(run.folder + "/fired2.xwd"), IsShotCyan).count);
    EXPECT_GT(shot, canopy + 30) << "a shot leaves the muzzle after the right click (the canopy alone is " << canopy << " texels)";
}

TEST(MouseWindow, ClicksTapTheTitleIntoTheMenuALongPressOpensItAndAClickOpensTheShop)
{
    using namespace MouseWindow;
    if (!HasTool("xvfb-run") || !HasTool("xwd"))
        GTEST_SKIP() << "xvfb-run and xwd (packages xvfb, x11-apps) are needed for a display";
    const std::string bundle = GameBundle();
    ASSERT_FALSE(bundle.empty()) << "ORVEX_GAME_DATA_BUNDLE names the built game data";
    TemporaryFolder temporary;
    WindowRun run{temporary.Path(), "", ""};
    // At Content/Play/Game.touches' points: the opening title's tap, the menu's curtains over the
    // window, the held tone on the hold button for 150 frames, the menu, and the shop button's tap.
    const int centreX = int(0.5 * kWidth);
    const int centreY = int(0.6 * kHeight);
    run.At(70).Mouse("down", centreX, centreY).At(76).Mouse("up", centreX, centreY);
    // The tap's frame moves with the pointer's way to the window, and the curtains that its fade
    // leads to close for some twenty frames: shots every four frames catch them.
    for (long frame = 196; frame <= 268; frame += 4)
        run.At(frame);
    run.At(282).Mouse("down", centreX, centreY).At(432).Mouse("up", centreX, centreY);
    run.At(465).Dump("menu").Mouse("down", int(0.174 * kWidth), int(0.492 * kHeight));
    run.At(471).Mouse("up", int(0.174 * kWidth), int(0.492 * kHeight)).At(560).Dump("shop");
    const int status = RunSession(run.folder, run.Session(bundle, "-frames 600"));
    ExpectACleanRun(run.folder, status);

    // The frames themselves, as the player drew them into the window, show the curtains.
    bool curtainsShown = false;
    for (long frame = 196; frame <= 268 && !curtainsShown; frame += 4)
    {
        Frame shot;
        ASSERT_TRUE(ReadPng(run.folder + "/Shots/" + run.ShotName(frame) + ".png", shot)) << frame;
        curtainsShown = Share(shot, IsCurtain) > 0.5;
    }
    EXPECT_TRUE(curtainsShown) << "the tap led into the menu, whose curtains cover the window";
    const Frame menu = Read(run.folder + "/menu.xwd");
    const Frame shop = Read(run.folder + "/shop.xwd");
    EXPECT_LT(Share(menu, IsCurtain), 0.5) << "the curtains opened";
    EXPECT_GT(Changed(menu, shop), 0.2) << "the shop covers the menu";
}
