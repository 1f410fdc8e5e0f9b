/*
 * Checks the movie description parser, the asset reader and the player without any real media. The
 * parser tests feed text straight in; the reader and player tests register a description under a
 * network URL, load it and drain the main run loop, since loading finishes in queued tasks. Both
 * of these reset the shared run loop first and clear the registered movies at the end, so that
 * nothing carries over into the next test.
 */
#include <gtest/gtest.h>

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Media/AssetReader.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MovieDescription.h"

namespace
{
// One input text with its expected outcome. The error is compared only when ok is false.
struct ParseCase
{
    const char* text;
    bool ok;
    const char* error;  // the reason's start when not ok
};
const ParseCase kParseCases[] = {
    {"size 64x32\nframeRate 30\nduration 2.5\ntracks video audio\nplayable yes\n", true, ""},
    {"duration 1\ntracks audio # no video: no size needed\r\n", true, ""},
    {"", false, "line 1: no duration"},
    {"size 64x32\nframeRate 30\nduration 1\ntracks video\nsize 8x8\n", false, "line 5: 'size' given twice"},
    {"size 0x32\nframeRate 30\nduration 1\ntracks video\n", false, "line 1: size must be"},
    {"size 4097x32\nframeRate 30\nduration 1\ntracks video\n", false, "line 1: size must be"},
    {"size 64x\nframeRate 30\nduration 1\ntracks video\n", false, "line 1: size must be"},
    {"size 64x32\nframeRate 241\nduration 1\ntracks video\n", false, "line 2: frameRate must be"},
    {"size 64x32\nframeRate -3\nduration 1\ntracks video\n", false, "line 2: frameRate must be"},
    {"size 64x32\nframeRate 30\nduration 3600.001\ntracks video\n", false, "line 3: duration must be"},
    {"size 64x32\nframeRate 30\nduration 1.2345\ntracks video\n", false, "line 3: duration must be"},
    {"size 64x32\nframeRate 30\nduration .5\ntracks video\n", false, "line 3: duration must be"},
    {"duration 1\ntracks video\n", false, "line 3: a video track needs size and frameRate"},
    {"duration 1\ntracks subtitles\n", false, "line 2: unknown track kind 'subtitles'"},
    {"duration 1\ntracks\n", false, "line 2: tracks must list"},
    {"duration 1\ntracks audio\nplayable maybe\n", false, "line 3: playable must be yes or no"},
    {"duration 1\ntracks audio\ncolour red\n", false, "line 3: unknown key 'colour'"},
};
}  // namespace

TEST(MovieDescription, ParsesTheDocumentedKeysAndNamesTheLineOfTheFirstFault)
{
    for (const ParseCase& c : kParseCases)
    {
        MovieDescription movie;
        std::string error;
        EXPECT_EQ(ParseMovieDescription(c.text, movie, error), c.ok) << c.text;
        if (!c.ok)
        {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and the table may leave out the rest of the message.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
        }
    }
    MovieDescription movie;
    std::string error;
    ASSERT_TRUE(ParseMovieDescription(kParseCases[0].text, movie, error));
    EXPECT_EQ(movie.width, 64);
    EXPECT_EQ(movie.height, 32);
    EXPECT_EQ(movie.durationMilliseconds, 2500);
    EXPECT_EQ(movie.tracks, (std::vector<std::string>{"video", "audio"}));
    // 2.5 seconds at 30 frames a second are 75 frames, the last one starting at 74/30 seconds.
    EXPECT_EQ(movie.FrameCount(), 75);
}

TEST(MovieDescription, ATextLongerThanADescriptionIsRefusedAndAZeroByteEndsTheLine)
{
    MovieDescription movie;
    std::string error;
    EXPECT_FALSE(ParseMovieDescription(std::string(kMaxMovieDescriptionBytes + 1, ' '), movie, error));
    // The length is passed because a plain C string would stop at the zero byte. The 24 bytes are
    // 10 for "duration 1", the zero, the newline and 12 for "tracks audio"; the final newline is
    // left out.
    EXPECT_FALSE(ParseMovieDescription(std::string("duration 1\0\ntracks audio\n", 24), movie, error));
    EXPECT_EQ(error, "line 1: holds a zero byte");
}

TEST(MovieDescription, APartialLastFrameStillCounts)
{
    // 0.1 s at 30 frames a second: frames start at 0, 1/30, 2/30 and 3/30 = 0.1 is the end.
    MovieDescription movie;
    movie.frameRate = 30;
    movie.durationMilliseconds = 100;
    EXPECT_EQ(movie.FrameCount(), 3);
    // One millisecond more and the frame starting at 100 ms lies before the end, so it counts
    // although only 1 ms of it is shown.
    movie.durationMilliseconds = 101;
    EXPECT_EQ(movie.FrameCount(), 4);
}

namespace
{
// The movie is registered before the asset asks for it, and the queued tasks run before the
// return, so callers can look at the tracks at once.
std::shared_ptr<HostURLAsset> LoadedNetworkAsset(const char* url, const char* text)
{
    HostRegisterNetworkMovie(url, text);
    std::shared_ptr<HostURLAsset> asset = HostURLAsset::Create(url);
    asset->LoadValuesAsynchronouslyForKeys({"tracks"}, nullptr);
    HostRunLoop::Main().RunQueuedTasks();
    return asset;
}
}  // namespace

TEST(AssetReaderStandIn, VideoSamplesAreTheFramesInOrderWithTheirPatternAndStartTime)
{
    HostRunLoop::Main().Reset();
    std::shared_ptr<HostURLAsset> asset =
        LoadedNetworkAsset("http://example.invalid/a", "size 4x2\nframeRate 10\nduration 0.25\ntracks audio video\n");
    ASSERT_EQ(asset->StatusOfValueForKey("tracks", nullptr), HostKeyValueStatus::loaded);
    std::vector<HostAssetTrack> video = asset->TracksWithMediaType("vide");
    ASSERT_EQ(video.size(), 1u);
    // Track IDs follow the file order and start at 1; the video track is listed second.
    EXPECT_EQ(video[0].trackID, 2);

    std::unique_ptr<HostAssetReader> reader = HostAssetReader::Create(asset, nullptr);
    // An output is refused for a pixel format other than 32BGRA, and below for having no track.
    HostAssetReaderTrackOutput rgb(&video[0], 0x52474241);
    EXPECT_FALSE(reader->CanAddOutput(&rgb));
    HostAssetReaderTrackOutput noTrack(nullptr, kCVPixelFormatType_32BGRA);
    EXPECT_FALSE(reader->CanAddOutput(&noTrack));
    HostAssetReaderTrackOutput output(&video[0], kCVPixelFormatType_32BGRA);
    EXPECT_EQ(output.CopyNextSampleBuffer(), nullptr);  // not added yet
    reader->AddOutput(&output);
    ASSERT_TRUE(reader->StartReading());
    // Once reading has started, no further output is accepted.
    EXPECT_FALSE(reader->CanAddOutput(&output));
    // 0.25 seconds at 10 frames a second hold three frames, starting at 0, 0.1 and 0.2 seconds.
    for (int64_t frame = 0; frame < 3; ++frame)
    {
        CMSampleBuffer* sample = output.CopyNextSampleBuffer();
        ASSERT_NE(sample, nullptr) << frame;
        EXPECT_EQ(MediaTimeCompare(CMSampleBufferGetPresentationTimeStamp(sample), MediaTime{frame, 10}), 0);
        CVPixelBuffer* pixels = CMSampleBufferGetImageBuffer(sample);
        EXPECT_EQ(pixels->width, 4);
        EXPECT_EQ(pixels->height, 2);
        // A row is 4 pixels of 4 bytes, so the last pixel of the second row starts at 16 + 12 = 28
        // and its alpha is byte 31.
        EXPECT_EQ(pixels->bytes[28], uint8_t(frame));  // the last pixel carries the pattern too
        EXPECT_EQ(pixels->bytes[31], 255);
        // The copied sample belongs to the test. The pixel buffer is only borrowed from it, so it
        // must not be used after this release.
        CVRelease(sample);
    }
    EXPECT_EQ(output.CopyNextSampleBuffer(), nullptr);
    // The reader counts as completed once the output has run out of samples.
    EXPECT_EQ(reader->Status(), HostAssetReaderStatus::completed);
    HostClearNetworkMovies();
}

TEST(PlayerStandIn, TheClockMovesOnlyWhilePlayingAndStopsAtTheEndWithItsNotification)
{
    HostRunLoop::Main().Reset();
    std::shared_ptr<HostURLAsset> asset = LoadedNetworkAsset("http://example.invalid/b", "duration 1\ntracks audio\n");
    std::shared_ptr<HostPlayerItem> item = HostPlayerItem::Create(asset);
    HostPlayer player(item);
    // The item becomes ready in a queued task, not on creation.
    HostRunLoop::Main().RunQueuedTasks();
    ASSERT_EQ(item->Status(), HostPlayerItemStatus::readyToPlay);
    int ends = 0;
    // The address of the local counter serves as the observer's identity, which the removal below
    // uses again.
    HostAddObserver(&ends, kPlayerItemDidPlayToEndTimeNotification, [&](void* object) {
        EXPECT_EQ(object, item.get());
        ++ends;
    });
    player.StepClockForTest(0.5);
    EXPECT_EQ(player.CurrentTime().Seconds(), 0);
    player.Play();
    player.StepClockForTest(0.75);
    EXPECT_EQ(player.CurrentTime().Seconds(), 0.75);
    EXPECT_EQ(ends, 0);
    // 0.75 + 0.75 would be 1.5, but the clock stops at the duration of 1 second, notifies once and
    // sets the rate to 0.
    player.StepClockForTest(0.75);
    EXPECT_EQ(player.CurrentTime().Seconds(), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.Rate(), 0);
    // The handler refers to locals of this test, so it has to be removed before they go out of
    // scope.
    HostRemoveObserver(&ends, nullptr);
    HostClearNetworkMovies();
}
