/*
 * Checks how the screen manager turns what the shell reports about surface size and orientation
 * into the screen size, orientation and rendering size the engine works with. Most tests report a
 * surface through AppUpdateScreenSize and read the outcome from the shared manager or the App
 * functions. Others cover autorotation settings, the sleep timeout and the lookup of further
 * displays. The manager and the shell callbacks are process-wide, so the fixture resets them
 * around its tests.
 */
#include <gtest/gtest.h>

#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/ShellInterface/AppScreen.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ScreenManagerIPhoneTest : public testing::Test
{
protected:
    void SetUp() override { GetScreenManagerIPhone().Reset(); }
    void TearDown() override
    {
        GetScreenManagerIPhone().Reset();
        GetShellCallbacks() = ShellCallbacks{};
    }
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
};
}  // namespace

TEST_F(ScreenManagerIPhoneTest, AReportedOrientationIsCorrectedToTheViewsShape)
{
    struct Case
    {
        int width, height, reported, expected;
    };
    // One quarter turn along portrait, landscape right, upside down, landscape left.
    const Case kCases[] = {
        {1136, 640, kScreenPortrait, kScreenLandscapeRight},
        {1136, 640, kScreenPortraitUpsideDown, kScreenLandscapeLeft},
        {640, 1136, kScreenLandscapeRight, kScreenPortraitUpsideDown},
        {640, 1136, kScreenLandscapeLeft, kScreenPortrait},
        {640, 1136, kScreenPortrait, kScreenPortrait},
        {1136, 640, kScreenLandscapeLeft, kScreenLandscapeLeft},
        {768, 768, kScreenLandscapeRight, kScreenLandscapeRight},  // square: no correction
    };
    for (const Case& c : kCases)
    {
        // A size or orientation left by the previous case must not influence the next one.
        screen.Reset();
        // The shape of the view wins over the report: 1136 x 640 is wider than high, so a reported
        // portrait is turned to landscape right. A report that already fits the shape is kept.
        EXPECT_EQ(AppUpdateScreenSize(c.width, c.height, c.reported), c.expected)
            << c.width << "x" << c.height << " reported " << c.reported;
        EXPECT_EQ(screen.GetScreenOrientation(), c.expected);
        EXPECT_EQ(screen.GetRequestedOrientation(), c.expected);
    }
}

TEST_F(ScreenManagerIPhoneTest, AnUnknownOrientationOnlyRecordsTheSurface)
{
    // The surface size is stored, but without an orientation the screen size stays 0 and no
    // orientation is requested.
    EXPECT_EQ(AppUpdateScreenSize(1136, 640, kScreenOrientationUnknown), kScreenOrientationUnknown);
    EXPECT_EQ(screen.GetSurfaceWidth(), 1136);
    EXPECT_EQ(screen.GetSurfaceHeight(), 640);
    EXPECT_EQ(screen.GetWidth(), 0);
    EXPECT_EQ(screen.GetRequestedOrientation(), kScreenOrientationUnknown);
}

TEST_F(ScreenManagerIPhoneTest, ARequestedRenderingSizeFollowsTheOrientation)
{
    // The request is written in portrait form. On a landscape surface its sides are swapped to
    // 1136 x 640; on the portrait surface below it stays as given.
    screen.RequestResolution(640, 1136, true, 60);
    EXPECT_EQ(AppUpdateScreenSize(1136, 640, kScreenLandscapeRight), kScreenLandscapeRight);
    EXPECT_EQ(screen.GetWidth(), 1136);
    EXPECT_EQ(screen.GetHeight(), 640);

    screen.Reset();
    screen.RequestResolution(640, 1136, true, 60);
    AppUpdateScreenSize(640, 1136, kScreenPortrait);
    EXPECT_EQ(screen.GetWidth(), 640);
    EXPECT_EQ(screen.GetHeight(), 1136);
    int width = 0;
    int height = 0;
    AppGetRequestedRenderingSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 1136);
}

TEST_F(ScreenManagerIPhoneTest, WithoutARequestedSizeTheScreenIsTheSurface)
{
    // Without a request the surface size serves as the screen, the current resolution and the
    // rendering size alike.
    AppUpdateScreenSize(1024, 768, kScreenLandscapeLeft);
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_EQ(screen.GetHeight(), 768);
    ScreenResolution resolution = screen.GetCurrentResolution();
    EXPECT_EQ(resolution.width, 1024);
    EXPECT_EQ(resolution.height, 768);
    EXPECT_EQ(resolution.refreshRate, 60);
    int width = 0;
    int height = 0;
    AppGetRequestedRenderingSize(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // Only one dimension requested: the other is the screen's.
    screen.RequestResolution(800, 0, true, 60);
    AppGetRequestedRenderingSize(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 768);
}

TEST_F(ScreenManagerIPhoneTest, AutorotationKeepsItsRequestAndFitsToTheCurrentOrientation)
{
    AppUpdateScreenSize(1136, 640, kScreenLandscapeRight);
    // The two getters differ from here on: the manager keeps reporting autorotation as the
    // request, while the App function answers with the orientation the screen has at present.
    screen.RequestOrientation(kScreenAutorotation);
    EXPECT_TRUE(AppShouldAutorotate());
    EXPECT_EQ(AppGetRequestedOrientation(), kScreenLandscapeRight);
    AppUpdateScreenSize(640, 1136, kScreenPortrait);
    EXPECT_EQ(screen.GetRequestedOrientation(), kScreenAutorotation);
    EXPECT_EQ(AppGetRequestedOrientation(), kScreenPortrait);

    // A fixed request replaces autorotation and swaps a requested size that does not fit it.
    screen.RequestResolution(1136, 640, true, 60);
    // The screen is in portrait, so the 1136 x 640 request is held turned, with 640 as its width.
    EXPECT_EQ(screen.GetRequestedRenderingWidth(), 640);
    // Landscape left makes the sides change places again, back to 1136 x 640.
    screen.RequestOrientation(kScreenLandscapeLeft);
    EXPECT_FALSE(AppShouldAutorotate());
    EXPECT_EQ(screen.GetRequestedRenderingWidth(), 1136);
    EXPECT_EQ(screen.GetRequestedRenderingHeight(), 640);
}

TEST_F(ScreenManagerIPhoneTest, AutorotationSettingsNameLandscapeFromTheDevicesSide)
{
    // The third setting allows kScreenLandscapeLeft, not kScreenLandscapeRight, so the two names
    // must not be matched up when this mapping is changed.
    screen.InitAutorotation(true, false, true, false);  // portrait and the setting "landscape right"
    EXPECT_TRUE(AppIsAutorotationAllowed(kScreenPortrait));
    EXPECT_FALSE(AppIsAutorotationAllowed(kScreenPortraitUpsideDown));
    EXPECT_FALSE(AppIsAutorotationAllowed(kScreenLandscapeRight));
    EXPECT_TRUE(AppIsAutorotationAllowed(kScreenLandscapeLeft));
    // The two allowed orientations give the bits 1 and 8; the opposite settings below give 2 and
    // 4, so the four share no bit.
    EXPECT_EQ(screen.GetAutorotationMask(), 1 | 8);
    EXPECT_FALSE(AppIsAutorotationAllowed(0));
    EXPECT_FALSE(AppIsAutorotationAllowed(5));
    screen.InitAutorotation(false, true, false, true);
    EXPECT_EQ(screen.GetAutorotationMask(), 2 | 4);
}

TEST_F(ScreenManagerIPhoneTest, SleepTimeoutDrivesTheIdleTimer)
{
    // A timeout of -1 turns the idle timer off, which keeps the screen awake.
    screen.SetSleepTimeout(-1);
    EXPECT_FALSE(IsIdleTimerEnabled());
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    for (int timeout : {0, 15, -2, 300})
    {
        // The timer is switched off before each value, so finding it enabled is the work of the
        // second call.
        screen.SetSleepTimeout(-1);
        screen.SetSleepTimeout(timeout);
        EXPECT_TRUE(IsIdleTimerEnabled()) << timeout;
        // The value itself is not kept: 0, -2 and 300 all read back as 15.
        EXPECT_EQ(screen.GetSleepTimeout(), 15);
    }
}

TEST_F(ScreenManagerIPhoneTest, SettingTheOrientationDirectlyOnlySaysNotTo)
{
    AppUpdateScreenSize(1136, 640, kScreenLandscapeRight);
    // Capturing starts after the size update, so the text compared below comes from the setter
    // alone.
    LogCapture log;
    screen.SetScreenOrientation(kScreenPortrait);
    EXPECT_EQ(log.ConsoleText(), "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    // The setter prints its line and changes nothing; the orientation from the size update stands.
    EXPECT_EQ(screen.GetScreenOrientation(), kScreenLandscapeRight);
    EXPECT_TRUE(screen.IsFullscreen());
}

namespace
{
// The counters show how far a lookup got before it gave up.
int gRenderSizeQueries = 0;
int gScreenCountQueries = 0;
int TwoScreens()
{
    ++gScreenCountQueries;
    return 2;
}
bool SecondDisplayConnected(int index, int& width, int& height)
{
    ++gRenderSizeQueries;
    // The index is part of the width, so the result shows which display was asked for: index 1
    // gives 1921.
    width = 1920 + index;
    height = 1080;
    return true;
}
}  // namespace

TEST_F(ScreenManagerIPhoneTest, DisplayInformationForAMissingDisplayIsNull)
{
    GetShellCallbacks().screenCount = &TwoScreens;
    GetShellCallbacks().displayRenderSize = &SecondDisplayConnected;
    gRenderSizeQueries = 0;
    gScreenCountQueries = 0;
    EXPECT_EQ(AppGetDisplayInfo(8), nullptr);
    EXPECT_EQ(AppGetDisplayInfo(-1), nullptr);
    EXPECT_EQ(gScreenCountQueries, 0);  // an index above 7 touches no screen
    // Index 2 gets past the range check but not past the screen count of 2, so no render size is
    // asked for.
    EXPECT_EQ(AppGetDisplayInfo(2), nullptr);
    EXPECT_EQ(gRenderSizeQueries, 0);

    AppDisplayInfo* second = AppGetDisplayInfo(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->renderingWidth, 1921);
    EXPECT_EQ(second->renderingHeight, 1080);
    // The successful lookup asks for the size once.
    EXPECT_EQ(gRenderSizeQueries, 1);
    EXPECT_TRUE(AppIsMainDisplayIndex(0));
    EXPECT_FALSE(AppIsMainDisplayIndex(1));
}

TEST(ScreenManagerIPhoneSettings, TheDefaultOrientationSettingRequestsItsScreenOrientation)
{
    struct Case
    {
        int setting, orientation;
    };
    // Settings 0 to 3 name the four fixed orientations and 4 autorotation. Numbers outside that
    // range, such as -1, 5 and 1000, give the unknown orientation instead of falling back to
    // portrait.
    const Case kCases[] = {
        {0, kScreenPortrait},        {1, kScreenPortraitUpsideDown},  {2, kScreenLandscapeLeft},
        {3, kScreenLandscapeRight},  {4, kScreenAutorotation},        {5, kScreenOrientationUnknown},
        {-1, kScreenOrientationUnknown}, {1000, kScreenOrientationUnknown},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ScreenManagerIPhone::OrientationForDefaultSetting(c.setting), c.orientation) << c.setting;
}
