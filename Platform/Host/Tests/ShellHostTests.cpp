#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Host/RenderingContexts.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Window.h"

TEST(HostEmulatedDevice, VersionsCompareNumerically)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    const Case kCases[] = {
        {"9.3", "10.0", -1}, {"10.0", "9.3", 1}, {"8.0", "8.0", 0},  {"8.0.2", "8.0", 1}, {"7.1", "7.0", 1},
        {"6.1.3", "7.0", -1}, {"07.0", "7.0", 0}, {"8.10", "8.2", 1}, {"", "7.0", -1},     {"8", "8.0", -1},
    };
    for (const Case& c : kCases)
    {
        int order = HostCompareNumeric(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
    }
}

TEST(HostEmulatedDevice, TheDeviceCanBeSetAndReset)
{
    HostSetSystemVersion("7.1");
    HostSetHardwareModel("iPad4,5");
    EXPECT_EQ(HostGetSystemVersion(), "7.1");
    EXPECT_EQ(HostGetHardwareModel(), "iPad4,5");
    HostResetEmulatedDevice();
    EXPECT_EQ(HostGetSystemVersion(), "9.3");
    EXPECT_EQ(HostGetHardwareModel(), "iPhone8,1");
    EXPECT_EQ(HostGetSystemName(), "iPhone OS");
}

namespace
{
int gContextsMade = 0;
int gContextTag = 0;
void* MakeContext(int version)
{
    ++gContextsMade;
    return version == 3 ? &gContextTag : nullptr;
}
int gMetalDeviceTag = 0;
void* MakeMetalDevice()
{
    return &gMetalDeviceTag;
}
}  // namespace

TEST(HostRenderingContexts, WithoutACreatorThereIsNoGraphicsDevice)
{
    EXPECT_EQ(HostCreateGLESContext(2), nullptr);
    EXPECT_EQ(HostCreateGLESContext(3), nullptr);
    EXPECT_EQ(HostLoadFrameworkBundle("/System/Library/Frameworks/Metal.framework"), nullptr);

    HostSetGLESContextCreator(&MakeContext);
    EXPECT_EQ(HostCreateGLESContext(3), &gContextTag);
    EXPECT_EQ(HostCreateGLESContext(2), nullptr);
    EXPECT_EQ(HostCreateGLESContext(4), nullptr);  // no such API: the creator is not asked
    EXPECT_EQ(gContextsMade, 2);
    HostSetGLESContextCreator(nullptr);

    HostSetMetalDeviceCreator(&MakeMetalDevice);
    EXPECT_EQ(HostLoadFrameworkBundle("/System/Library/Frameworks/Other.framework"), nullptr);
    void* bundle = HostLoadFrameworkBundle("/System/Library/Frameworks/Metal.framework");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(HostCreateSystemDefaultMetalDevice(bundle), &gMetalDeviceTag);
    HostUnloadFrameworkBundle(bundle);
    EXPECT_EQ(HostCreateSystemDefaultMetalDevice(bundle), nullptr);
    HostSetMetalDeviceCreator(nullptr);
}

TEST(HostDisplayLink, FiresOnEveryNthRefreshWhileRunning)
{
    HostRunLoop runLoop;
    int fired = 0;
    HostDisplayLink link([&] { ++fired; });
    link.SetFrameInterval(3);
    link.AddToRunLoop(runLoop);
    for (int i = 0; i < 9; ++i)
        runLoop.Refresh();
    EXPECT_EQ(fired, 3);

    // A paused link counts no refreshes.
    link.SetPaused(true);
    for (int i = 0; i < 5; ++i)
        runLoop.Refresh();
    EXPECT_EQ(fired, 3);
    link.SetPaused(false);
    runLoop.Refresh();
    runLoop.Refresh();
    EXPECT_EQ(fired, 3);
    runLoop.Refresh();
    EXPECT_EQ(fired, 4);

    link.SetFrameInterval(0);
    EXPECT_EQ(link.GetFrameInterval(), 1);
    link.Invalidate();
    runLoop.Refresh();
    EXPECT_EQ(fired, 4);
}

TEST(HostRunLoop, TasksQueuedByATaskRunOnTheNextPass)
{
    HostRunLoop runLoop;
    std::vector<std::string> ran;
    runLoop.Perform([&] {
        ran.push_back("first");
        runLoop.Perform([&] { ran.push_back("queued by first"); });
    });
    runLoop.Perform([&] { ran.push_back("second"); });
    EXPECT_TRUE(runLoop.RunQueuedTasks());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(runLoop.RunQueuedTasks());
    EXPECT_EQ(ran.back(), "queued by first");
    EXPECT_FALSE(runLoop.RunQueuedTasks());
}

TEST(HostRunLoop, RunsRefreshesUntilStoppedAndEndsWhenTheWindowCloses)
{
    HostRunLoop runLoop;
    int frames = 0;
    HostDisplayLink link([&] {
        if (++frames == 3)
            runLoop.Stop();
    });
    link.AddToRunLoop(runLoop);
    EXPECT_TRUE(runLoop.Run());
    EXPECT_EQ(frames, 3);

    int pumps = 0;
    runLoop.SetEventPump([&] { return ++pumps < 2; });
    EXPECT_FALSE(runLoop.Run());
    EXPECT_EQ(frames, 4);  // one refresh between the two pumps
}

TEST(HostWindow, StaysHeadlessUnlessADisplayIsRequested)
{
    EXPECT_FALSE(HostIsDisplayRequested());
    HostWindow window(HostGetMainScreenBounds());
    EXPECT_FALSE(window.MakeKeyAndVisible());
    EXPECT_FALSE(window.IsOnDisplay());
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_EQ(window.GetBounds().width, 1136);
    EXPECT_EQ(window.GetBounds().height, 640);
}
