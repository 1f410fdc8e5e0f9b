/*
 * Checks movie playback from its queued start to its finish, together with the pause it puts on
 * the engine, and the rule that picks the fill scaling mode. Constructing a playback pauses the
 * engine at once but only queues the start, so the tests run the main loop's queued tasks before
 * they expect a player. Player events, touches and Finish then drive it to its end. The run loop,
 * pause state and manager slot are global, so the fixture sets and clears them around each test.
 */
#include <gtest/gtest.h>

#include "Classes/UI/CancelOnTouchView.h"
#include "Classes/UI/MPVideoPlayback.h"
#include "Classes/UI/VideoScaling.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
// A root view of the given size and a running engine whose pause takes effect: the global
// managers count as loaded once their build-settings slot holds an object, and any stands in.
class MoviePlaybackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostRunLoop::Main().Reset();
        SetPlayerPauseStateOnly(kPlayerRunning);
        buildSettings = Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerInContext(kBuildSettings, buildSettings);
        ASSERT_NE(buildSettings, nullptr);
        ASSERT_TRUE(AreGlobalManagersLoaded());
    }
    void TearDown() override
    {
        // Runs starts that are still queued while the root view exists; the test's playbacks are
        // gone by now.
        HostRunLoop::Main().RunQueuedTasks();
        HostRunLoop::Main().Reset();
        SetPlayerPauseStateOnly(kPlayerRunning);
        SetManagerInContext(kBuildSettings, nullptr);
        DeleteObject(buildSettings);
    }
    Object* buildSettings = nullptr;
    HostView root{0, 0, 1280, 720};
};
}  // namespace

TEST(VideoScaling, AspectFillOnlyWhenItCutsOffLessThanAPixel)
{
    // 1920 x 1080 scales by 2/3 to exactly 1280 x 720, so nothing is cut. Filling 1024 x 768 needs
    // 768 / 1080, which makes the picture about 1365 wide and cuts off some 341. A zero height has
    // no usable ratio and gives false.
    EXPECT_TRUE(CheckScalingModeAspectFill(1920, 1080, 1280, 720));
    EXPECT_FALSE(CheckScalingModeAspectFill(1920, 1080, 1024, 768));
    EXPECT_FALSE(CheckScalingModeAspectFill(1920, 0, 1024, 768));
}

TEST_F(MoviePlaybackTest, TheMovieStartsOnTheNextPassPausedAndSwitchesToFillOnAMatchingScreen)
{
    MPVideoPlayback playback("file:///movie.mp4", 0, 1, 1, false, &root);
    EXPECT_TRUE(AppIsPaused());
    EXPECT_EQ(playback.MoviePlayer(), nullptr);
    HostRunLoop::Main().RunQueuedTasks();
    HostMoviePlayerController* player = playback.MoviePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->View()->Superview(), &root);
    player->naturalWidth = 1920;
    player->naturalHeight = 1080;
    player->Post(HostMoviePlayerController::Event::naturalSizeAvailable);
    EXPECT_EQ(player->scalingMode, 2);

    // The mode is put back to 1 by hand, so the check shows that a screen of another shape leaves
    // it alone.
    root.SetSize(1024, 768);
    player->scalingMode = 1;
    player->Post(HostMoviePlayerController::Event::naturalSizeAvailable);
    EXPECT_EQ(player->scalingMode, 1);

    // A change of audio route must set a paused movie playing again.
    player->Pause();
    player->Post(HostMoviePlayerController::Event::audioRouteChanged);
    EXPECT_TRUE(player->IsPlaying());
    player->Post(HostMoviePlayerController::Event::playbackDidFinish);
    EXPECT_EQ(playback.MoviePlayer(), nullptr);
    EXPECT_FALSE(AppIsPaused());
    EXPECT_TRUE(root.Subviews().empty());
}

TEST_F(MoviePlaybackTest, ATouchEndingOnTheCancelViewFinishesAndOneBeginningDoesNothing)
{
    MPVideoPlayback playback("file:///movie.mp4", 0, 0, 1, true, &root);
    HostRunLoop::Main().RunQueuedTasks();
    CancelOnTouchView* cancel = playback.CancelView();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->Superview(), &root);
    // Only the end of a touch finishes the movie; a beginning one leaves the player and the pause
    // in place.
    cancel->TouchesBegan({});
    EXPECT_NE(playback.MoviePlayer(), nullptr);
    EXPECT_TRUE(AppIsPaused());
    cancel->TouchesEnded({});
    EXPECT_EQ(playback.MoviePlayer(), nullptr);
    EXPECT_EQ(MPVideoPlayback::Current(), nullptr);
    EXPECT_FALSE(AppIsPaused());
}

TEST_F(MoviePlaybackTest, FinishingTwiceResumesTheEngineOnce)
{
    MPVideoPlayback playback("file:///movie.mp4", 0, 0, 1, false, &root);
    HostRunLoop::Main().RunQueuedTasks();
    playback.Finish();
    EXPECT_FALSE(AppIsPaused());
    AppSetPaused(true);  // paused by something else meanwhile
    playback.Finish();
    EXPECT_FALSE(AppIsPaused());
}

TEST_F(MoviePlaybackTest, AnUnplayableURLLeavesTheEnginePausedUntilFinishAndADroppedPlaybackNeverStarts)
{
    {
        MPVideoPlayback playback("", 0, 0, 1, false, &root);
        HostRunLoop::Main().RunQueuedTasks();
        // No player was made, so no finish event can arrive, and the engine stays paused until the
        // playback leaves its scope.
        EXPECT_EQ(playback.MoviePlayer(), nullptr);
        EXPECT_TRUE(AppIsPaused());
    }
    EXPECT_FALSE(AppIsPaused());
    {
        // Destroyed before the loop reaches the start it queued.
        MPVideoPlayback dropped("file:///movie.mp4", 0, 0, 1, false, &root);
    }
    HostRunLoop::Main().RunQueuedTasks();  // the scheduled start finds no playback
    EXPECT_TRUE(root.Subviews().empty());
}
