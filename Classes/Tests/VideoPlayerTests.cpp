#include "Classes/Tests/VideoPlayerFixture.h"
#include "Platform/Host/NotificationCenter.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr const char* kMovie = "size 8x4\nframeRate 10\nduration 1\ntracks video audio\n";

class VideoPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostRunLoop::Main().Reset();
        VideoPlayer::ResetAudioRouteChangedForTest();
        player.delegate = &recorder;
        recorder.player = &player;
    }
    void TearDown() override
    {
        player.UnloadPlayer();
        HostClearNetworkMovies();
        HostRunLoop::Main().Reset();
        VideoPlayer::ResetAudioRouteChangedForTest();
    }
    RecordingVideoDelegate recorder;
    VideoPlayer player;
};
}  // namespace

TEST_F(VideoPlayerTest, ReadyExactlyOnceWhetherTheItemOrThePlayerIsReadyFirst)
{
    ASSERT_TRUE(player.LoadVideo(WriteMovieFile("first.movie", kMovie)));
    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_EQ(player.DurationSeconds(), 0);
    // The new player takes the item at once; the item becomes ready to play afterwards.
    RunMainLoopUntilIdle();
    ASSERT_EQ(recorder.ready, 1);
    EXPECT_EQ(player.DurationSeconds(), 1);
    EXPECT_EQ(player.VideoWidth(), 8);
    EXPECT_EQ(player.VideoHeight(), 4);
    HostPlayer* first = player.Player();

    // The same player with a new item: the item is ready before the player takes it, and the
    // readiness of the first load must not count for the second.
    ASSERT_TRUE(player.LoadVideo(WriteMovieFile("second.movie", "size 16x8\nframeRate 10\nduration 2\ntracks video\n")));
    RunMainLoopUntilIdle();
    ASSERT_EQ(recorder.ready, 2);
    EXPECT_EQ(player.Player(), first);
    EXPECT_EQ(recorder.itemsWhenReady[1], player.Player()->CurrentItem());
    EXPECT_NE(recorder.itemsWhenReady[1], recorder.itemsWhenReady[0]);
    EXPECT_EQ(player.DurationSeconds(), 2);
    EXPECT_EQ(player.VideoWidth(), 16);
    RunMainLoopUntilIdle();
    EXPECT_EQ(recorder.ready, 2);
    EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(VideoPlayerTest, ANetworkMoviePlaysToAViewButNotToATexture)
{
    HostRegisterNetworkMovie("https://example.invalid/clip", kMovie);
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://example.invalid/clip"));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///clip.movie"));
    EXPECT_FALSE(player.LoadVideo("not a url"));
    ASSERT_TRUE(player.LoadVideo("https://example.invalid/clip"));
    EXPECT_FALSE(player.PlayToTexture());  // not ready yet: nothing reported
    RunMainLoopUntilIdle();
    ASSERT_TRUE(player.ReadyToPlay());

    LogCapture log;
    EXPECT_FALSE(player.PlayToTexture());
    EXPECT_EQ(log.ConsoleText(), "[prepareReader]Error: non-file url. no video to texture.\n");
    EXPECT_EQ(recorder.errors, std::vector<std::string>{"(nil)"});
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurFrameTexture(), 0);

    VideoPlayerView view(0, 0, 320, 240);
    ASSERT_TRUE(player.PlayToView(&view));
    EXPECT_EQ(view.Player(), player.Player());
    EXPECT_TRUE(player.IsPlaying());
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    player.Resume();
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, MoviesThatCannotBeLoadedOrPlayedFailThroughPrepareAsset)
{
    struct Case
    {
        const char* name;
        const char* text;  // null: no such file
        const char* console;
        const char* error;
    };
    const Case kCases[] = {
        {"garbage.movie", "\x89PNG\r\n\x1a\n", "[prepareAsset]Error: The movie file cannot be read\nMalformed movie description: line 1: unknown key",
         "The movie file cannot be read"},
        {"twice.movie", "duration 1\nduration 2\ntracks audio\n",
         "[prepareAsset]Error: The movie file cannot be read\nMalformed movie description: line 2: 'duration' given twice\n",
         "The movie file cannot be read"},
        {"locked.movie", "duration 1\ntracks audio\nplayable no\n", "[prepareAsset]Error: Item cannot be played\n", "(nil)"},
        {"missing.movie", nullptr, "[prepareAsset]Error: The movie file cannot be opened\nNo file at file://", "The movie file cannot be opened"},
    };
    for (const Case& c : kCases)
    {
        recorder.errors.clear();
        VideoPlayer failing;
        failing.delegate = &recorder;
        const std::string url = c.text != nullptr ? WriteMovieFile(c.name, c.text) : "file:///nonexistent/" + std::string(c.name);
        LogCapture log;
        ASSERT_TRUE(failing.LoadVideo(url)) << c.name;
        RunMainLoopUntilIdle();
        EXPECT_EQ(log.ConsoleText().rfind(c.console, 0), 0u) << c.name << ": " << log.ConsoleText();
        EXPECT_EQ(recorder.errors, std::vector<std::string>{c.error}) << c.name;
        EXPECT_FALSE(failing.ReadyToPlay()) << c.name;
        EXPECT_EQ(failing.Player(), nullptr) << c.name;
        EXPECT_FALSE(failing.PlayVideoPlayer()) << c.name;
    }
    EXPECT_EQ(recorder.ready, 0);
}

TEST_F(VideoPlayerTest, NeedsReadinessForVolumeAndSetsItOnEveryAudioTrack)
{
    EXPECT_FALSE(player.SetAudioVolume(0.5f));
    ASSERT_TRUE(player.LoadVideo(WriteMovieFile("two-audio.movie", "size 2x2\nframeRate 1\nduration 1\ntracks audio video audio\n")));
    RunMainLoopUntilIdle();
    ASSERT_TRUE(player.SetAudioVolume(0.25f));
    const std::shared_ptr<HostAudioMix>& mix = player.Player()->CurrentItem()->audioMix;
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->inputParameters.size(), 2u);
    EXPECT_EQ(mix->inputParameters[0].trackID, 1);
    EXPECT_EQ(mix->inputParameters[1].trackID, 3);
    EXPECT_EQ(mix->inputParameters[1].volume, 0.25f);
}

TEST_F(VideoPlayerTest, TheEndOfPlayIsToldOnceAndUnloadingForgetsEverything)
{
    ASSERT_TRUE(player.LoadVideo(WriteMovieFile("short.movie", "duration 0.5\ntracks audio\n")));
    RunMainLoopUntilIdle();
    ASSERT_TRUE(player.PlayVideoPlayer());
    player.SeekTo(std::nanf(""));  // ignored
    player.Player()->StepClockForTest(0.3);
    EXPECT_EQ(recorder.finished, 0);
    player.Player()->StepClockForTest(0.3);
    EXPECT_EQ(recorder.finished, 1);

    player.UnloadPlayer();
    EXPECT_EQ(player.Player(), nullptr);
    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_EQ(player.DurationSeconds(), 0);
    EXPECT_FALSE(HostIsObserving(&player, kAudioSessionRouteChangeNotification));
    EXPECT_FALSE(HostIsObserving(&player, kPlayerItemDidPlayToEndTimeNotification));
    EXPECT_FALSE(player.PlayVideoPlayer());
}
