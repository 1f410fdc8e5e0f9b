/*
 * Checks the platform-neutral part of the screen manager: how resolution and orientation requests
 * are kept, merged and applied, how cursor state is handled, and how the shared instance is
 * created, destroyed and served at the end of a frame. A recording subclass plays a screen of
 * fixed size and turns the calls it receives into strings, so that tests can compare their order
 * and arguments. It passes resolution and orientation requests on to the base class, whose logic
 * therefore still runs. Tests that use the shared factory, instance or frame services reset them
 * before they end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"

namespace
{
// A platform screen of 320 x 480 at 60 Hz that records what the base class asks of it.
class RecordingScreen : public ScreenManager
{
public:
    std::vector<std::string> calls;
    int32_t lockState = 0;
    bool showCursor = true;

    int32_t GetWidth() const override { return 320; }
    int32_t GetHeight() const override { return 480; }
    ScreenResolution GetDisplayResolution() const override { return {320, 480, 60}; }
    // Reports success without changing anything: width and height stay 320 x 480, so later merges
    // still start from those values.
    bool SetResolutionImmediate(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate) override
    {
        calls.push_back("set " + std::to_string(width) + "x" + std::to_string(height) + " " +
                        (fullscreen ? "full" : "window") + " " + std::to_string(refreshRate));
        return true;
    }
    void RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate) override
    {
        calls.push_back("request " + std::to_string(width) + " " + std::to_string(height) + " " +
                        std::to_string(fullscreen) + " " + std::to_string(refreshRate));
        // The base class stores the pending request; without this call there would be nothing to
        // apply later.
        ScreenManager::RequestResolution(width, height, fullscreen, refreshRate);
    }
    void SetCursorLockState(int32_t state) override { lockState = state; }
    int32_t GetCursorLockState() const override { return lockState; }
    void SetShowCursor(bool show) override { showCursor = show; }
    void RequestOrientation(int32_t orientation) override
    {
        calls.push_back("orientation " + std::to_string(orientation));
        ScreenManager::RequestOrientation(orientation);
    }

protected:
    // Leaves a trace for each change of the enabled orientations, whether a bit is set or cleared.
    void OrientationsChanged() override { calls.push_back("re-evaluate"); }
};

ScreenManager* CreateRecordingScreen()
{
    return new RecordingScreen;
}
}  // namespace

TEST(ScreenManager, NoPendingRequestAppliesNothing)
{
    RecordingScreen screen;
    EXPECT_FALSE(screen.ApplyRequestedResolution());
    EXPECT_TRUE(screen.calls.empty());
}

TEST(ScreenManager, RequestsMergeWithTheCurrentValuesAndClear)
{
    struct Case
    {
        int32_t width, height, fullscreen, refresh;
        const char* applied;
    };
    // A -1 keeps the current value. In the first row just the width is given, so 480, windowed and
    // 60 come from the screen and the call reads "set 640x480 window 60".
    const Case cases[] = {
        {640, -1, -1, -1, "set 640x480 window 60"},
        {-1, 100, 1, 30, "set 320x100 full 30"},
        {-1, -1, 2, -1, "set 320x480 window 60"},  // only exactly 1 means full screen
    };
    for (const Case& c : cases)
    {
        RecordingScreen screen;
        screen.RequestResolution(c.width, c.height, c.fullscreen, c.refresh);
        // Drops the record of the request itself, so the two calls counted below both come from
        // applying it.
        screen.calls.clear();
        EXPECT_TRUE(screen.ApplyRequestedResolution());
        ASSERT_EQ(screen.calls.size(), 2u);
        EXPECT_EQ(screen.calls[0], c.applied);
        // The pending request is cleared by requesting -1 for each value, and through the virtual
        // method, so an override sees the reset as well.
        EXPECT_EQ(screen.calls[1], "request -1 -1 -1 -1");
        EXPECT_FALSE(screen.HasResolutionRequest());
        EXPECT_FALSE(screen.ApplyRequestedResolution());
    }
}

TEST(ScreenManager, RequestCurrentResolutionRequestsTheMergedValues)
{
    RecordingScreen screen;
    screen.RequestResolution(-1, 200, -1, -1);
    screen.calls.clear();
    // Fills the gaps of the pending request with current values and requests the result: -1, 200,
    // -1, -1 becomes 320, 200, 0, 60, where 0 stands for windowed.
    screen.RequestCurrentResolution();
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0], "request 320 200 0 60");
}

TEST(ScreenManager, OrientationBitsAndDefaults)
{
    RecordingScreen screen;
    screen.SetIsOrientationEnabled(kOrientationBitLandscapeLeft, true);
    screen.SetIsOrientationEnabled(kOrientationBitLandscapeLeft, false);
    EXPECT_EQ(screen.GetEnabledOrientations(), 0);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"re-evaluate", "re-evaluate"}));

    screen.EnableOrientationsFromPlayerSettings(true, false, true, false);
    EXPECT_EQ(screen.GetEnabledOrientations(), kOrientationBitPortrait | kOrientationBitLandscapeRight);

    screen.calls.clear();
    // Codes 0 to 3 become orientations 1, 2, 4 and 3, so the last two are swapped and not simply
    // raised by one. Codes 4 and -1 request nothing, which leaves four calls for six codes.
    for (int32_t code : {0, 1, 2, 3, 4, -1})
        screen.RequestDefaultOrientation(code);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"orientation 1", "orientation 2", "orientation 4",
                                                      "orientation 3"}));
    EXPECT_EQ(screen.GetRequestedOrientation(), kLandscapeLeft);
    // A request alone does not turn the screen; the reported orientation stays at its initial
    // value.
    EXPECT_EQ(screen.GetScreenOrientation(), kPortrait);
}

TEST(ScreenManager, CursorLockAndInsideWindow)
{
    RecordingScreen screen;
    screen.lockState = 1;
    // Entering the window updates the cursor's visibility from the lock state. The flag starts as
    // true, so false below proves that the call was made.
    screen.SetCursorInsideWindow(true);
    EXPECT_TRUE(screen.GetCursorInsideWindow());
    EXPECT_FALSE(screen.showCursor);  // a locked cursor stays hidden
    // Withdrawing permission also releases a lock that is already held.
    screen.SetAllowCursorLock(false);
    EXPECT_EQ(screen.lockState, 0);
    EXPECT_FALSE(screen.GetAllowCursorLock());
}

TEST(ScreenManager, BaseAnswersAreNeutral)
{
    RecordingScreen screen;
    EXPECT_EQ(screen.GetDPI(), 0.0f);
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    EXPECT_FALSE(screen.IsFullscreen());
    EXPECT_FALSE(screen.IsStereoscopic3D());
    EXPECT_TRUE(screen.GetResolutions().empty());
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
    EXPECT_EQ(screen.GetLowerResBlitTexture(), nullptr);  // no textures subsystem to make one
}

TEST(ScreenManager, CreatedThroughThePlatformFactoryAndDestroyed)
{
    EXPECT_EQ(GetScreenManager(), nullptr);
    // Without a factory this does nothing, so the instance stays null and the call can be repeated
    // once a factory is set.
    CreateScreenManager();
    EXPECT_EQ(GetScreenManager(), nullptr);  // no platform factory yet
    SetScreenManagerFactory(&CreateRecordingScreen);
    CreateScreenManager();
    ASSERT_NE(GetScreenManager(), nullptr);
    EXPECT_EQ(GetScreenManager()->GetWidth(), 320);
    DestroyScreenManager();
    EXPECT_EQ(GetScreenManager(), nullptr);
    SetScreenManagerFactory(nullptr);
}

// The player's end-of-frame step: the request made during the frame is applied once, and the
// GUI events of the frame do not reach the next one.
TEST(ScreenManager, TheFrameEndAppliesTheRequestAndEmptiesTheGUIQueue)
{
    const PlayerFrameServices savedServices = GetPlayerFrameServices();
    // Starts from empty services, so the maintenance step called below is the one installed on the
    // next line.
    GetPlayerFrameServices() = PlayerFrameServices{};
    InstallSceneGraphFrameServices();
    // The explicit return type lets the lambda stand in for a factory that returns a ScreenManager
    // pointer.
    SetScreenManagerFactory([]() -> ScreenManager* { return new RecordingScreen(); });
    CreateScreenManager();
    auto& screen = static_cast<RecordingScreen&>(*GetScreenManager());

    screen.RequestResolution(640, -1, -1, -1);
    InputEvent event(0);
    event.type = 0;
    GetGUIEventManager().QueueEvent(event);
    GetPlayerFrameServices().endOfFrameMaintenance();
    // The second frame finds no pending request and adds no calls, so the list below ends after
    // one request, one set and one reset.
    GetPlayerFrameServices().endOfFrameMaintenance();

    EXPECT_EQ(screen.calls, (std::vector<std::string>{"request 640 -1 -1 -1", "set 640x480 window 60",
                                                      "request -1 -1 -1 -1"}));
    EXPECT_EQ(GetGUIEventManager().GetEventCount(), 0);

    // Ends the life of `screen`, so its calls are checked before this.
    DestroyScreenManager();
    SetScreenManagerFactory(nullptr);
    GetPlayerFrameServices() = savedServices;
}
