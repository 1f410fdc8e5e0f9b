/*
 * Tests movie playback in the platform's player controller, from finding the framework at run time
 * to resuming the engine at the end. Playback pauses the engine when constructed and starts its
 * player from the main run loop, so the tests construct it, drain the loop and then look at the
 * controller. Each way to finish must take the controller away and unpause the engine. The pause
 * flag, run loop and manager slot are shared by the whole process, so the fixture sets and
 * restores them around each test.
 */
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/ObjCRuntime.h"
#include "Classes/Tests/VideoPlayerFixture.h"
#include "Classes/UI/AVKitVideoPlayback.h"
#include "Classes/UI/CancelOnTouchView.h"
#include "Classes/UI/OrvexViewController.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The text a test movie file consists of. 1920x1080 is 16:9, which the gravity test relies on, and
// the duration of 1 is what the end-of-movie test steps past.
constexpr const char* kFullHD = "size 1920x1080\nframeRate 30\nduration 1\ntracks video audio\n";

// The controller framework present, a root view of the given size and a running engine whose
// pause takes effect (the global managers count as loaded once the build-settings slot holds
// an object).
class AVKitPlaybackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostRunLoop::Main().Reset();
        HostSetAVKitFrameworkAvailable(true);
        // Starts from a running engine, so that a pause seen later can only come from the playback
        // under test.
        SetPlayerPauseStateOnly(kPlayerRunning);
        buildSettings = Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerInContext(kBuildSettings, buildSettings);
        ASSERT_TRUE(AreGlobalManagersLoaded());
    }
    void TearDown() override
    {
        // Work still queued runs first, while the build settings are in their slot; only then is
        // the loop reset.
        RunMainLoopUntilIdle();
        HostRunLoop::Main().Reset();
        SetPlayerPauseStateOnly(kPlayerRunning);
        // The slot is emptied before the object is deleted, so the context never points at a
        // deleted object.
        SetManagerInContext(kBuildSettings, nullptr);
        DeleteObject(buildSettings);
    }
    Object* buildSettings = nullptr;
    HostView root{0, 0, 1280, 720};
};

// Stands in for a method implementation; the value 7 tells it apart from the replacement that
// returns 9.
uint64_t AnswersSeven(const void*)
{
    return 7;
}
}  // namespace

// One test for the class's life in the process: once found, the class stays found.
TEST(AVKitVideoPlayback, AMissingFrameworkIsTriedAgainAndTheFoundClassTurnsAsTheRootController)
{
    HostSetAVKitFrameworkAvailable(false);
    const int loads = HostAVKitBundleLoads();
    EXPECT_FALSE(AVKitVideoPlayback::IsSupported());
    EXPECT_FALSE(AVKitVideoPlayback::IsSupported());
    // A failed search is not remembered: two questions cost two load attempts.
    EXPECT_EQ(HostAVKitBundleLoads(), loads + 2);
    HostPlayerViewController controller;
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 2u | 8u | 16u);  // the platform's own

    HostSetAVKitFrameworkAvailable(true);
    EXPECT_TRUE(AVKitVideoPlayback::IsSupported());
    EXPECT_TRUE(AVKitVideoPlayback::IsSupported());
    // Two more questions add only one load, because the first finds the class and the second uses
    // what was found.
    EXPECT_EQ(HostAVKitBundleLoads(), loads + 3);
    OrvexAppController app;
    OrvexLandscapeLeftOnlyViewController landscapeLeft;
    app.TransitionToViewController(&landscapeLeft);
    // The player now answers with the mask of the root controller, landscape left only, which is
    // 16 instead of the platform's 26.
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 1u << 4);
    // The base class keeps its own answer: the method was added to the player class only.
    const HostObjCClass* base = HostObjCGetClass("UIViewController");
    ASSERT_NE(base, nullptr);
    using Orientations = uint64_t (*)(const void*);
    EXPECT_EQ(reinterpret_cast<Orientations>(HostClassGetInstanceMethod(base, "supportedInterfaceOrientations")->implementation)(nullptr),
              2u | 8u | 16u);
}

// The derived class starts without an "answer" of its own, so the first call has to add one and
// the second has to replace it.
TEST(ObjCSetKnownInstanceMethod, AddsOverAnInheritedMethodReplacesAnOwnOneAndRefusesAnUnknownOne)
{
    HostObjCClass* base = HostObjCRegisterClass("KnownMethodBase", nullptr);
    HostClassAddMethod(base, "answer", reinterpret_cast<HostIMP>(&AnswersSeven), "Q16@0:8");
    HostObjCClass* derived = HostObjCRegisterClass("KnownMethodDerived", base);
    const HostIMP seven = reinterpret_cast<HostIMP>(&AnswersSeven);
    // The plus turns the lambda into a plain function pointer, which the cast needs.
    const HostIMP other = reinterpret_cast<HostIMP>(+[](const void*) -> uint64_t { return 9; });

    ObjCSetKnownInstanceMethod(derived, "answer", other);
    ASSERT_EQ(derived->methods.count("answer"), 1u);
    EXPECT_EQ(derived->methods["answer"].implementation, other);
    // The encoding was given only to the base class, so the added method must have taken it over
    // from the inherited one.
    EXPECT_EQ(derived->methods["answer"].typeEncoding, "Q16@0:8");
    // The base must still answer 7; changing the inherited method in place would alter every other
    // class derived from it.
    EXPECT_EQ(base->methods["answer"].implementation, seven);

    ObjCSetKnownInstanceMethod(derived, "answer", seven);
    EXPECT_EQ(derived->methods["answer"].implementation, seven);

    testing::internal::CaptureStderr();
    ObjCSetKnownInstanceMethod(derived, "unknownSelector", other);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Assertion failure: m"), std::string::npos);
    // The refusal has two halves: the assertion is logged, and no method is left behind under the
    // unknown name.
    EXPECT_EQ(HostClassGetInstanceMethod(derived, "unknownSelector"), nullptr);
}

TEST_F(AVKitPlaybackTest, AFullHDMovieFillsA16To9RootAndKeepsFitOnA4To3One)
{
    struct Case
    {
        double width, height;
        const char* gravity;
    };
    // Both cases ask for fit. 1280/720 equals 1920/1080, about 1.78, so filling crops nothing and
    // is chosen; 1024/768 is about 1.33, so fit stays.
    const Case kCases[] = {{1280, 720, kVideoGravityResizeAspectFill}, {1024, 768, kVideoGravityResizeAspect}};
    const std::string url = WriteMovieFile("fullhd.movie", kFullHD);
    for (const Case& c : kCases)
    {
        root.SetSize(c.width, c.height);
        AVKitVideoPlayback playback(url, 0x000000ff, false, kVideoGravityResizeAspect, false, &root);
        // Checked before the loop runs: the pause belongs to the constructor, not to the scheduled
        // start.
        EXPECT_TRUE(AppIsPaused());
        EXPECT_EQ(AVKitVideoPlayback::Current(), &playback);
        RunMainLoopUntilIdle();
        HostPlayerViewController* controller = playback.VideoViewController();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->videoGravity, c.gravity) << c.width;
        EXPECT_FALSE(controller->showsPlaybackControls);
        EXPECT_EQ(controller->backgroundColor, 0x000000ffu);
        EXPECT_TRUE(controller->IsPresented());
        EXPECT_EQ(controller->presentations, 1);
        ASSERT_NE(playback.GetVideoPlayer(), nullptr);
        EXPECT_EQ(controller->player, playback.GetVideoPlayer()->Player());
        EXPECT_TRUE(playback.GetVideoPlayer()->IsPlaying());
        // Starting the movie must not lift the pause; it lasts until playback finishes.
        EXPECT_TRUE(AppIsPaused());
    }
    // The playback of each round is destroyed at the end of the loop body, so its destructor is
    // what resumes the engine here.
    EXPECT_FALSE(AppIsPaused());  // each playback finished as it went
}

TEST_F(AVKitPlaybackTest, ATouchEndingOnTheCancelViewFinishesAndOneBeginningDoesNothing)
{
    AVKitVideoPlayback playback(WriteMovieFile("cancel.movie", kFullHD), 0, true, kVideoGravityResizeAspect, true, &root);
    RunMainLoopUntilIdle();
    HostPlayerViewController* controller = playback.VideoViewController();
    CancelOnTouchView* cancel = playback.CancelView();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->Superview(), controller->View());
    // The cancel view spans the full width of the 1280 wide root, so a touch anywhere across it
    // counts.
    EXPECT_EQ(cancel->Width(), 1280);
    cancel->TouchesBegan({});
    playback.HandleTap(1);  // a gesture that began
    // Neither a beginning touch nor a beginning gesture may finish playback; only the end of a
    // touch does, below.
    EXPECT_TRUE(controller->IsPresented());
    EXPECT_TRUE(AppIsPaused());
    cancel->TouchesEnded({});
    EXPECT_FALSE(controller->IsPresented());
    EXPECT_EQ(playback.VideoViewController(), nullptr);
    EXPECT_EQ(playback.GetVideoPlayer(), nullptr);
    EXPECT_EQ(AVKitVideoPlayback::Current(), nullptr);
    EXPECT_FALSE(AppIsPaused());
}

TEST_F(AVKitPlaybackTest, FinishingTwiceOrByDismissalResumesTheEngineOnce)
{
    AVKitVideoPlayback playback(WriteMovieFile("twice.movie", kFullHD), 0, true, kVideoGravityResizeAspect, false, &root);
    RunMainLoopUntilIdle();
    HostPlayerViewController* controller = playback.VideoViewController();
    ASSERT_NE(controller, nullptr);
    // The user closes the controller: its dismissal ends playback.
    controller->Dismiss(false);
    // Dismissal alone must clean up and resume, with no call to Finish.
    EXPECT_EQ(playback.VideoViewController(), nullptr);
    EXPECT_FALSE(AppIsPaused());
    AppSetPaused(true);  // paused by something else meanwhile
    playback.Finish();
    // Finish clears the pause even after the playback has ended, and even though the test set this
    // pause itself.
    EXPECT_FALSE(AppIsPaused());
    playback.Finish();
    EXPECT_FALSE(AppIsPaused());
}

TEST_F(AVKitPlaybackTest, TheEndOfTheMovieOrAFailureToLoadItFinishes)
{
    {
        AVKitVideoPlayback playback(WriteMovieFile("ends.movie", kFullHD), 0, true, kVideoGravityResizeAspect, false, &root);
        RunMainLoopUntilIdle();
        ASSERT_NE(playback.GetVideoPlayer(), nullptr);
        // A step of 2 goes past the movie's duration of 1, so the end is reached without waiting
        // in real time.
        playback.GetVideoPlayer()->Player()->StepClockForTest(2);
        EXPECT_EQ(playback.VideoViewController(), nullptr);
        EXPECT_FALSE(AppIsPaused());
    }
    {
        // Created before the playback, so that it catches what loading logs.
        LogCapture log;
        // Only the size line is given; without the rest the movie cannot be read.
        AVKitVideoPlayback playback(WriteMovieFile("broken.movie", "size 1920x1080\n"), 0, true, kVideoGravityResizeAspect,
                                    false, &root);
        RunMainLoopUntilIdle();
        // rfind from position 0 matches only at the start, so the error must be the first thing on
        // the console.
        EXPECT_EQ(log.ConsoleText().rfind("[prepareAsset]Error: The movie file cannot be read\n", 0), 0u);
        EXPECT_EQ(playback.VideoViewController(), nullptr);
        EXPECT_FALSE(AppIsPaused());
    }
    {
        // Dropped before its start: the scheduled start finds nothing.
        AVKitVideoPlayback dropped(WriteMovieFile("dropped.movie", kFullHD), 0, true, kVideoGravityResizeAspect, false, &root);
    }
    // The dropped playback is already destroyed when its queued start runs, so that start must not
    // touch it, and the engine must be running again.
    RunMainLoopUntilIdle();
    EXPECT_FALSE(AppIsPaused());
}
