/*
 * Checks how the application delegate reacts to activation, resigning, display refreshes and
 * quitting, and which rendering API it settles on. A subclass only counts starts and frames, while
 * the decisions run in the real base class and go through the global process state, the player's
 * pause state and the queued pause messages. The fixture resets that shared state around each
 * test. Nothing happens on its own: tests run queued tasks, fire refreshes and dispatch messages
 * by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/GLESGraphicsDevice.h"
#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcess.h"
#include "Classes/ShellProcessState.h"
#include "Classes/ShellRendering.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/RenderingContexts.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"

namespace
{
// The delegate with the engine's heavy stages replaced by counters; life-cycle decisions stay real.
class CountingAppController : public OrvexAppController
{
public:
    void StartOrvex() override { ++starts; }
    void RunFrame() override { ++frames; }
    int starts = 0;
    int frames = 0;
};

std::vector<std::string> gPauseMessages;
void RecordPauseMessage(bool paused)
{
    gPauseMessages.push_back(paused ? "pause" : "resume");
}

class AppControllerLifeCycleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Assigning a fresh value resets every flag at once, so a start or resign from an earlier
        // test cannot steer this one.
        GetShellProcessState() = ShellProcessState{};
        HostRunLoop::Main().Reset();
        savedReceivers = GetPendingShellEventReceivers();
        // The first receiver stays null; these tests record only pause and resume messages.
        GetPendingShellEventReceivers() = {nullptr, &RecordPauseMessage};
        // Messages queued before this test are delivered now and cleared below, so they cannot be
        // mistaken for its own.
        DispatchPendingShellEvents();
        gPauseMessages.clear();
        ::testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        ::testing::internal::GetCapturedStdout();
        GetPendingShellEventReceivers() = savedReceivers;
        GetShellProcessState() = ShellProcessState{};
        HostRunLoop::Main().Reset();
        SetPlayerPauseStateOnly(kPlayerRunning);
    }
    PendingShellEventReceivers savedReceivers{};
};
}  // namespace

TEST_F(AppControllerLifeCycleTest, TheSecondStartRequestIsIgnored)
{
    CountingAppController controller;
    controller.DidBecomeActive();
    // This second request arrives before the queued start has run and the one further down arrives
    // after it; both must be ignored.
    controller.DidBecomeActive();
    EXPECT_EQ(controller.starts, 0);  // scheduled for a later pass of the run loop, once
    HostRunLoop::Main().RunQueuedTasks();
    EXPECT_EQ(controller.starts, 1);
    controller.DidBecomeActive();
    // Runs the queue once more, because a wrongly scheduled second start would only show after
    // another pass.
    HostRunLoop::Main().RunQueuedTasks();
    EXPECT_EQ(controller.starts, 1);
    EXPECT_TRUE(GetShellProcessState().startRequested);
}

TEST_F(AppControllerLifeCycleTest, ResigningWhilePausedChangesNothing)
{
    CountingAppController controller;
    // Set by hand because no start is run here; pausing on resign is tested for an application
    // that is already started.
    GetShellProcessState().applicationStarted = true;
    SetPlayerPauseStateOnly(kPlayerPaused);

    controller.WillResignActive();
    // Records that the pause came before the resign. The next DidBecomeActive relies on it to
    // leave the player paused instead of resuming it.
    EXPECT_TRUE(GetShellProcessState().pausedAtResign);
    EXPECT_TRUE(GetShellProcessState().resignedActive);
    EXPECT_EQ(controller.frames, 0);  // no extra frame for a pause message

    controller.DidBecomeActive();
    EXPECT_TRUE(controller.IsPaused());  // the next activation does not unpause it
    EXPECT_FALSE(GetShellProcessState().resignedActive);
    DispatchPendingShellEvents();
    EXPECT_TRUE(gPauseMessages.empty());
}

TEST_F(AppControllerLifeCycleTest, ResigningWhileRunningQueuesThePauseAndRendersOneMoreFrame)
{
    CountingAppController controller;
    GetShellProcessState().applicationStarted = true;
    SetPlayerPauseStateOnly(kPlayerRunning);
    controller.WillResignActive();
    EXPECT_FALSE(GetShellProcessState().pausedAtResign);
    // The extra frame has already run when WillResignActive returns, while the pause message still
    // waits for the dispatch below.
    EXPECT_EQ(controller.frames, 1);
    DispatchPendingShellEvents();
    EXPECT_EQ(gPauseMessages, (std::vector<std::string>{"pause"}));
}

TEST_F(AppControllerLifeCycleTest, NoFramesRunWhileResignedOrPaused)
{
    CountingAppController controller;
    controller.CreateDisplayLink();
    ASSERT_NE(controller.GetDisplayLink(), nullptr);
    // The interval is the number of refreshes per frame: 30 frames a second gives 2, and 60 gives
    // 1.
    EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), 2);  // no player loop: rate 0 counts as 30

    controller.CallbackFramerateChange(60);
    EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), 1);
    // One call stands for one screen refresh, so at interval 1 each call may run at most one
    // frame.
    HostRunLoop::Main().Refresh();
    EXPECT_EQ(controller.frames, 1);

    // The resigned flag and the pause state are tested one at a time, as either alone must hold
    // back the frame.
    GetShellProcessState().resignedActive = true;
    HostRunLoop::Main().Refresh();
    EXPECT_EQ(controller.frames, 1);
    GetShellProcessState().resignedActive = false;

    SetPlayerPauseStateOnly(kPlayerPaused);
    HostRunLoop::Main().Refresh();
    EXPECT_EQ(controller.frames, 1);
    SetPlayerPauseStateOnly(kPlayerRunning);
    HostRunLoop::Main().Refresh();
    EXPECT_EQ(controller.frames, 2);
    // The link itself keeps running and frames are skipped inside its callback, so rendering
    // continues as soon as both conditions clear, without restarting the link.
    EXPECT_FALSE(controller.GetDisplayLink()->IsPaused());
}

TEST_F(AppControllerLifeCycleTest, QuittingRunsTheQuitHandlerAndStopsRendering)
{
    CountingAppController controller;
    int quits = 0;
    controller.SetQuitHandler([&] { ++quits; });
    ShellRequestQuit();
    EXPECT_EQ(quits, 1);
    // Quitting sets the same flag that holds back frames after a resign, so no frame follows the
    // quit handler.
    EXPECT_TRUE(GetShellProcessState().resignedActive);
}

TEST_F(AppControllerLifeCycleTest, WithoutAnyGraphicsInterfaceTheChoiceIsNone)
{
    CountingAppController controller;
    GetShellProcessState().systemVersion = SystemVersionFlagsFor("9.3");
    controller.SelectRenderingAPI();
    // Having found no API still counts as a choice made, so code must test for kRenderingAPINone
    // and not only for this flag.
    EXPECT_TRUE(controller.HasChosenRenderingAPI());
    EXPECT_EQ(OrvexSelectedRenderingAPI(), kRenderingAPINone);
    EXPECT_EQ(ShellGetEAGLContext(), nullptr);
    EXPECT_EQ(ShellGetMetalDevice(), nullptr);
    EXPECT_EQ(ShellGetMetalBundle(), nullptr);
}

namespace
{
// Only the address matters: it stands for a context and is compared, never read.
int gGLESContext = 0;
void* GLES2Only(int version)
{
    // Refuses every version but 2, so a selection that asked for another version would get no
    // context.
    return version == 2 ? &gGLESContext : nullptr;
}
}  // namespace

TEST_F(AppControllerLifeCycleTest, AContextFromTheGraphicsLayerIsChosenAndKept)
{
    HostSetGLESContextCreator(&GLES2Only);
    CountingAppController controller;
    GetShellProcessState().systemVersion = SystemVersionFlagsFor("9.3");
    controller.SelectRenderingAPI();  // no build settings: OpenGL ES 2 alone is allowed
    // Removed right after the selection so later tests find no graphics layer again. The checks
    // below also show that the chosen context is kept without the creator.
    HostSetGLESContextCreator(nullptr);
    EXPECT_EQ(OrvexSelectedRenderingAPI(), apiOpenGLES2);
    EXPECT_EQ(controller.GetRenderingAPI(), apiOpenGLES2);
    EXPECT_EQ(ShellGetEAGLContext(), &gGLESContext);
    // Shuts the device down before the next test, which must not inherit this context.
    ShutdownGLESGraphicsDevice();
}
