/*
 * Feeds audio clips with bytes while they exist and checks both what FMOD's callbacks answer and
 * what is heard. The bytes come from a download double, from the clip's queue of PCM data, or from
 * a web transfer wrapped as an audio download; one test uses a script-fed clip that has no reader.
 * Tests that listen start the manager first, make a clip and a channel, then measure level and
 * pitch in the rendered frames. Clip and test share the download, so its reference count and lock
 * depth are checked along the way. The channel is released first, then the clip, and the download
 * double last.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "Platform/FMOD/FMODSound.h"
#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Clips/AudioClipLegacyData.h"
#include "Runtime/Audio/Clips/AudioTypeFromExtension.h"
#include "Runtime/Audio/Tests/AudioDownloadDouble.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Audio/Clips/WWWAudioDownload.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Audio/Sound/SoundHandle.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The placeholder takes the full signature, with return type and any "static", so changing a
// method's parameters also changes the text these tests expect.
const char* const kNonLegacy = "Trying to call %s on non-legacy AudioClip!";

// Replaces the two characters of "%s". The template has to keep that placeholder: without it find
// gives npos and replace throws out_of_range.
std::string NonLegacy(const char* signature)
{
    std::string text = kNonLegacy;
    return text.replace(text.find("%s"), 2, signature);
}

TEST(AudioTypeFromExtension, TableOfExtensionsAndURLs)
{
    struct Case
    {
        const char* extension;
        int type;
        bool streamable;
    };
    // Case does not matter, and type and streamable are separate answers: "ogg" has type 14 yet is
    // not streamable, while unknown extensions such as "aiff" get 0 and false, the same as no
    // extension.
    for (Case c : {Case{"MP3", 13, true}, Case{"mP3", 13, true}, Case{"mp2", 13, true}, Case{"ogg", 14, false},
                   Case{"OGG", 14, false}, Case{"wav", 20, true}, Case{"It", 10, true}, Case{"xm", 21, true},
                   Case{"s3m", 17, true}, Case{"MOD", 12, true}, Case{"", 0, false}, Case{"aiff", 0, false}})
    {
        EXPECT_EQ(GetAudioTypeFromExtension(c.extension), c.type) << c.extension;
        EXPECT_EQ(IsSupportedStreamExtension(c.extension), c.streamable) << c.extension;
    }
    struct UrlCase
    {
        const char* url;
        const char* extension;
    };
    // Query and fragment are cut off before the dot is looked for, so "a.wav?x=1.ogg" gives "wav".
    // A dot in the host is not an extension either: "example.test.org/sound" gives none.
    for (UrlCase c : {UrlCase{"http://example.test/music/Theme.MP3", "mp3"}, UrlCase{"http://example.test/a.wav?x=1.ogg", "wav"},
                      UrlCase{"http://example.test.org/sound", ""}, UrlCase{"file:///tmp/song.xm#part", "xm"},
                      UrlCase{"noext", ""}})
        EXPECT_EQ(LoweredURLExtension(c.url), c.extension) << c.url;
}

class AudioClipFeedTest : public AudioTest
{
protected:
    // The rate is fixed because the tests choose their windows by frame number and pass 44100 to
    // the pitch measurement. At this rate 8192 rendered frames are about 0.19 seconds.
    void StartAudio()
    {
        LoadManager([](AudioManager& manager) { manager.SetSampleRate(44100); });
        PumpOnly();
    }

    // An opened download with its read state, as the kit would hold it.
    struct OpenedDownload
    {
        // DownloadOpen is expected to put the address of the download itself here, and the later
        // read, seek and close calls take it back together with the state.
        void* handle = nullptr;
        void* state = nullptr;
        unsigned long long size = 0;
        FMOD_RESULT result = FMOD_OK;
    };
    // DownloadOpen receives just the address of emptyText inside the name and finds the download
    // from there. The name is a local that ends with this method, so everything after the open has
    // to work from the handle and state.
    OpenedDownload Open(AudioDownloadDouble& download)
    {
        AudioDownloadSoundName name;
        name.download = &download;
        OpenedDownload opened;
        opened.result = AudioClip::DownloadOpen(&name.emptyText, 0, &opened.size, &opened.handle, &opened.state);
        return opened;
    }
    // Clips fed by a download double go before the double does.
    void Discard(AudioClip* clip)
    {
        // The clip leaves the list before it is deleted, so that m_Clips keeps no dangling
        // pointer. It has to be in the list, because erasing the end iterator is undefined.
        m_Clips.erase(std::find(m_Clips.begin(), m_Clips.end(), clip));
        DeleteObject(clip);
    }
    void Close(OpenedDownload& opened)
    {
        EXPECT_EQ(AudioClip::DownloadClose(opened.handle, opened.state), FMOD_OK);
    }
};

// Acceptance depends on the type and the stream flag together. Type 21 is refused when streamed
// but accepted when it is to be downloaded whole, whereas type 14 is refused here even with stream
// false.
TEST_F(AudioClipFeedTest, InitStreamChecksTheTypeOfTheURL)
{
    StartAudio();
    struct Case
    {
        const char* url;
        bool stream;
        bool accepted;
        int type;
        const char* error;
    };
    const Case cases[] = {
        {"http://example.test/a.MP3", true, true, 13, nullptr},
        {"http://example.test/a.Mp3", false, true, 13, nullptr},
        {"http://example.test/song.xm", true, false, 21,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can play."},
        {"http://example.test/song.xm", false, true, 21, nullptr},
        {"http://example.test/a.OGG", false, false, 14, "Streaming of 'ogg' on this platform is not supported"},
        {"http://example.test/sound", true, false, 0,
         "Unable to determine the audio type from the URL (http://example.test/sound) . Please specify the type."},
    };
    for (const Case& c : cases)
    {
        AudioDownloadDouble download(c.url);
        AudioClip* clip = NewClip();
        LogCapture log;
        EXPECT_EQ(clip->InitStream(&download, nullptr, c.stream, false, 0), c.accepted) << c.url;
        // The legacy record exists and carries the type even when InitStream refuses the download,
        // so this check comes before the two outcomes part.
        ASSERT_NE(clip->GetLegacyData(), nullptr);
        EXPECT_EQ(clip->GetLegacyData()->audioType, c.type) << c.url;
        if (c.error != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.error, kLogTypeError)) << c.url;
            // A refused clip must not stay attached: the download knows no clip and its count is
            // still the 1 it started with.
            EXPECT_EQ(download.m_Clip, nullptr);
            EXPECT_EQ(download.m_References, 1);
        }
        else
        {
            EXPECT_EQ(download.m_Clip, clip) << c.url;
            EXPECT_EQ(download.m_References, 2) << "the clip holds a reference";
            EXPECT_TRUE(clip->GetLegacyData()->fed);
            // Room for at least 65536 queued bytes is reserved as soon as the clip is accepted,
            // before any data has come in.
            EXPECT_GE(clip->GetLegacyData()->queuedData.capacity(), 65536u);
        }
        // The double lives on the stack of this loop pass, so the clip has to go first. The count
        // is then 1 on both paths: never raised after a refusal, or raised to 2 and given back.
        Discard(clip);
        EXPECT_EQ(download.m_References, 1) << "the clip gives its reference back";
    }
}

// The size is the received count divided by the progress: 1000 bytes at 0.25 give 4000. Progress
// that is zero, negative or NaN cannot be used as a divisor, so the received count itself is the
// answer. 1000 / 1e-9 would be about 1e12 and is capped at 0xFFFFFFFF. With no bytes at all the
// open reports FMOD_ERR_NOTREADY, whatever the progress says.
TEST_F(AudioClipFeedTest, OpenEstimatesTheSizeFromTheProgress)
{
    struct Case
    {
        size_t received;
        float progress;
        FMOD_RESULT result;
        unsigned long long size;
    };
    const Case cases[] = {
        {0, 0.5f, FMOD_ERR_NOTREADY, 0},
        {1000, 0.25f, FMOD_OK, 4000},
        {1000, 1.0f, FMOD_OK, 1000},
        {1000, 0.0f, FMOD_OK, 1000},
        {1000, -1.0f, FMOD_OK, 1000},
        {1000, std::nanf(""), FMOD_OK, 1000},
        {1000, 1e-9f, FMOD_OK, 0xFFFFFFFFull},
    };
    for (const Case& c : cases)
    {
        AudioDownloadDouble download("http://example.test/a.wav");
        download.Receive(std::vector<uint8_t>(c.received, 7), c.progress);
        OpenedDownload opened = Open(download);
        EXPECT_EQ(opened.result, c.result) << c.received << " at " << c.progress;
        EXPECT_EQ(download.m_Depth, 0) << "the lock is released on every path";
        // Size, handle and close are checked just for an open that succeeded.
        if (c.result != FMOD_OK)
            continue;
        EXPECT_EQ(opened.size, c.size) << c.received << " at " << c.progress;
        EXPECT_EQ(opened.handle, &download);
        Close(opened);
    }
    unsigned long long size = 0;
    void* handle = nullptr;
    void* state = nullptr;
    EXPECT_EQ(AudioClip::DownloadOpen(nullptr, 0, &size, &handle, &state), FMOD_ERR_INVALID_PARAM);
    AudioDownloadSoundName empty;
    // A name that was given no download is refused in the same way as a null name.
    EXPECT_EQ(AudioClip::DownloadOpen(&empty.emptyText, 0, &size, &handle, &state), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(AudioClip::DownloadRead(nullptr, nullptr, 4, nullptr, nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(AudioClip::DownloadSeek(nullptr, 0, nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(AudioClip::DownloadClose(nullptr, nullptr), FMOD_ERR_INVALID_PARAM);
}

TEST_F(AudioClipFeedTest, ReadsAndSeeksStayInsideWhatHasArrived)
{
    AudioDownloadDouble download("http://example.test/a.wav");
    std::vector<uint8_t> bytes(1000);
    // Since 7 is odd, the products modulo 256 repeat only after 256 bytes, so a read that starts a
    // few bytes off shows up. The byte at 10, for example, is 70.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    download.Receive(bytes, 0.5f);
    OpenedDownload opened = Open(download);
    ASSERT_EQ(opened.result, FMOD_OK);
    // 1000 bytes at progress 0.5 make 2000. This estimate is fixed at the open and remains a limit
    // for the seeks below.
    ASSERT_EQ(opened.size, 2000u);

    std::vector<uint8_t> buffer(600, 0xEE);
    unsigned int got = 0;
    EXPECT_EQ(AudioClip::DownloadRead(opened.handle, buffer.data(), 600, &got, opened.state), FMOD_OK);
    EXPECT_EQ(got, 600u);
    // 600 of the 1000 bytes are used up, so a request for 600 delivers the last 400 to the start
    // of the buffer. A short read answers FMOD_ERR_FILE_EOF although the download is only half
    // done, and the count is still set, so callers must look at both.
    EXPECT_EQ(AudioClip::DownloadRead(opened.handle, buffer.data(), 600, &got, opened.state), FMOD_ERR_FILE_EOF);
    EXPECT_EQ(got, 400u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 400), std::vector<uint8_t>(bytes.begin() + 600, bytes.end()));

    // Beyond what arrived, and beyond the estimate: refused, and the position stays.
    EXPECT_EQ(AudioClip::DownloadSeek(opened.handle, 1001, opened.state), FMOD_ERR_FILE_COULDNOTSEEK);
    // Now 2500 bytes are there, which makes 2001 a position that has arrived but lies past the
    // 2000 taken at the open. The refusal shows that the estimate is not raised later.
    download.Receive(std::vector<uint8_t>(1500, 1), 1.0f);
    EXPECT_EQ(AudioClip::DownloadSeek(opened.handle, 2001, opened.state), FMOD_ERR_FILE_COULDNOTSEEK);
    // Both refused seeks left the position at 1000, where the second block of ones begins.
    EXPECT_EQ(AudioClip::DownloadRead(opened.handle, buffer.data(), 1, &got, opened.state), FMOD_OK);
    EXPECT_EQ(buffer[0], 1) << "reading goes on at 1000";
    EXPECT_EQ(AudioClip::DownloadSeek(opened.handle, 10, opened.state), FMOD_OK);
    EXPECT_EQ(AudioClip::DownloadRead(opened.handle, buffer.data(), 1, &got, opened.state), FMOD_OK);
    EXPECT_EQ(buffer[0], bytes[10]);

    // A read position past what the download now holds copies nothing.
    EXPECT_EQ(AudioClip::DownloadSeek(opened.handle, 2000, opened.state), FMOD_OK);
    // The position is 2000 while just 100 bytes are left. The number to copy has to come out as 0
    // and not as an unsigned 100 - 2000, which would wrap to a huge count. Nothing copied means
    // FMOD_ERR_NOTREADY, unlike the end-of-file answer of a short read, and the 0xEE filler proves
    // the buffer was not touched.
    download.m_Bytes.resize(100);
    buffer.assign(4, 0xEE);
    EXPECT_EQ(AudioClip::DownloadRead(opened.handle, buffer.data(), 4, &got, opened.state), FMOD_ERR_NOTREADY);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(buffer, std::vector<uint8_t>(4, 0xEE));
    EXPECT_EQ(download.m_Depth, 0);
    Close(opened);
}

TEST_F(AudioClipFeedTest, QueuedDataIsTakenOnlyWhenEnoughIsQueued)
{
    StartAudio();
    AudioClip* clip = NewClip();
    uint8_t block[4096];
    LogCapture log;
    // Before CreateLegacyData the clip has no queue to take from, so the call fails and logs its
    // own signature.
    EXPECT_FALSE(clip->GetQueuedAudioData(block, sizeof(block)));
    EXPECT_TRUE(log.Contains(NonLegacy("bool AudioClip::GetQueuedAudioData(void **, unsigned int)"), kLogTypeError));

    clip->CreateLegacyData();
    // Refills the queue under its mutex and lets go of the lock on return, before the clip is
    // asked for data. Each value repeats 16 times, which makes the cut at 4096 visible: byte 4095
    // is 255, and byte 4096 is 256 wrapped to 0.
    auto queue = [&](size_t count) {
        Mutex::AutoLock lock(GetQueuedAudioDataMutex());
        clip->GetLegacyData()->queuedData.clear();
        for (size_t i = 0; i < count; ++i)
            clip->GetLegacyData()->queuedData.push_back(uint8_t(i / 16));
    };
    // One byte short of the request: the call takes nothing, rather than handing out a partial
    // block.
    queue(4095);
    EXPECT_FALSE(clip->GetQueuedAudioData(block, sizeof(block)));
    EXPECT_EQ(clip->GetLegacyData()->queuedData.size(), 4095u);
    // With 8192 queued, the first 4096 bytes are taken from the front and the other 4096 move up,
    // so the next call would continue where this one stopped.
    queue(8192);
    ASSERT_TRUE(clip->GetQueuedAudioData(block, sizeof(block)));
    EXPECT_EQ(block[4095], uint8_t(4095 / 16));
    ASSERT_EQ(clip->GetLegacyData()->queuedData.size(), 4096u);
    EXPECT_EQ(clip->GetLegacyData()->queuedData[0], uint8_t(4096 / 16));
}

TEST_F(AudioClipFeedTest, DownloadClipGetsItsSoundOnceCompleteAndPlaysIt)
{
    StartAudio();
    std::vector<uint8_t> wav = KitTest::ReadBytes(WriteToneWav("download.wav", 1, 0.5, 0.5f));
    AudioDownloadDouble download("http://example.test/download.wav");
    // Half the file at progress 0.5. InitStream accepts the download, but without streaming a
    // sound has to wait for the remaining bytes.
    download.Receive(std::vector<uint8_t>(wav.begin(), wav.begin() + long(wav.size() / 2)), 0.5f);
    AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->InitStream(&download, nullptr, false, false, 0));
    EXPECT_FALSE(clip->GetSoundHandle().IsValid()) << "neither streamed nor complete";

    download.Receive(std::vector<uint8_t>(wav.begin() + long(wav.size() / 2), wav.end()), 1.0f);
    // With the second half added and progress at 1, RecreateSound builds the sound that InitStream
    // left out.
    ASSERT_TRUE(clip->RecreateSound());
    SoundChannel channel = clip->CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    std::vector<float> capture = Render(8192);
    // The RMS of a sine is its amplitude over the square root of two, here 0.5 / 1.414 = 0.354.
    // The window covers frames 1024 to 5119, which leaves out the start of playback and stays
    // inside the 8192 rendered frames.
    EXPECT_NEAR(KitTest::Rms(capture, 2, 0, 1024, 4096), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(KitTest::MeasuredFrequency(capture, 2, 0, 44100, 1024, 4096), 440.0, 5.0);
    // The lock was taken at least once while the sound was made and played, and each time it was
    // given back.
    EXPECT_EQ(download.m_Depth, 0);
    EXPECT_GT(download.m_Locks, 0);
    channel = SoundChannel();
    Discard(clip);
}

TEST_F(AudioClipFeedTest, StreamedDownloadPlaysWhatHasArrived)
{
    StartAudio();
    std::vector<uint8_t> wav = KitTest::ReadBytes(WriteToneWav("stream.wav", 1, 1.0, 0.5f));
    AudioDownloadDouble download("http://example.test/stream.WAV");
    // A quarter of a one-second file is about 0.25 seconds of tone. The render below needs about
    // 0.19 seconds, so it stays within what has arrived.
    download.Receive(std::vector<uint8_t>(wav.begin(), wav.begin() + long(wav.size() / 4)), 0.25f);
    AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->InitStream(&download, nullptr, true, false, 0));
    // Unlike the download that is not streamed, this one has its sound straight after InitStream,
    // with three quarters of the file still to come.
    ASSERT_TRUE(clip->GetSoundHandle().IsValid());
    SoundChannel channel = clip->CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    std::vector<float> capture = Render(8192);
    EXPECT_NEAR(KitTest::Rms(capture, 2, 0, 1024, 4096), 0.5 / std::sqrt(2.0), 0.01);
    channel = SoundChannel();
    Discard(clip);
}

TEST_F(AudioClipFeedTest, StreamedDownloadPlaysThroughAsItArrives)
{
    StartAudio();
    struct Case
    {
        const char* file;
        int format;
    };
    for (Case c : {Case{"arriving.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}, Case{"arriving.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16}})
    {
        std::string path = m_Folder.Child(c.file);
        ASSERT_TRUE(KitTest::WriteSoundFile(path, KitTest::Sine(440.0, 44100, 1, 44100, 0.5f), 44100, 1, c.format));
        std::vector<uint8_t> bytes = KitTest::ReadBytes(path);
        AudioDownloadDouble download(std::string("http://example.test/") + c.file);
        // Half of the bytes at progress 0.5 lets the size estimate come out near the whole file,
        // so the parts added later still fall inside it.
        size_t piece = bytes.size() / 2;
        download.Receive(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(piece)), 0.5f);
        AudioClip* clip = NewClip();
        EXPECT_TRUE(clip->InitStream(&download, nullptr, true, false, 0)) << c.file;
        SoundChannel channel = clip->CreateChannel(false);
        // A fatal assertion would leave the test while the clip still reads from the local
        // download. The failure is recorded instead, the clip is discarded and the next format
        // gets its turn.
        if (!channel.IsValid())
        {
            ADD_FAILURE() << c.file << " made no channel";
            Discard(clip);
            continue;
        }
        std::vector<float> capture;
        // The other half arrives in eighths: four pieces, plus a few leftover bytes when the size
        // is not a multiple of eight. An eighth holds about 0.125 seconds of tone and each pass
        // plays 4096 frames, about 0.093 seconds, so playback does not overtake the data.
        for (size_t at = piece; at < bytes.size(); at += bytes.size() / 8)
        {
            size_t end = std::min(bytes.size(), at + bytes.size() / 8);
            download.Receive(std::vector<uint8_t>(bytes.begin() + long(at), bytes.begin() + long(end)), float(end) / float(bytes.size()));
            std::vector<float> part = Render(4096);
            capture.insert(capture.end(), part.begin(), part.end());
        }
        std::vector<float> rest = Render(44100);
        capture.insert(capture.end(), rest.begin(), rest.end());
        // Heard from start to end: a second of tone, then silence.
        EXPECT_GT(capture.size(), size_t(2 * 56000)) << c.file;
        // The last window ends at frame 54096, so the level checks need this much capture. The
        // four pieces and the final second give at least 4 * 4096 + 44100 = 60484 frames.
        if (capture.size() > size_t(2 * 56000))
        {
            EXPECT_NEAR(KitTest::Rms(capture, 2, 0, 4096, 4096), 0.5 / std::sqrt(2.0), 0.02) << c.file;
            // Frame 36000 lies beyond the 22050 frames that the first half covers, so tone here
            // proves that later bytes were read. The silent window starts at 50000, which leaves
            // 5900 frames after the end of the 44100-frame tone.
            EXPECT_NEAR(KitTest::Rms(capture, 2, 0, 36000, 4096), 0.5 / std::sqrt(2.0), 0.02) << c.file;
            EXPECT_LT(KitTest::Rms(capture, 2, 0, 50000, 4096), 1e-3) << c.file;
        }
        // Playback stops and the channel is let go before the clip, and the clip goes before the
        // download that feeds it.
        channel->Stop();
        channel = SoundChannel();
        Discard(clip);
    }
}

TEST_F(AudioClipFeedTest, PCMCallbacksNeedAClipWithALegacyRecord)
{
    StartAudio();
    AudioClip* clip = NewClip();
    SoundHandle::Instance instance(FMOD_OPENUSER, clip, false);
    // Points at the real clip but has a different number and name from the instance's own user
    // data, so the callbacks must reject the block instead of following its clip pointer.
    SoundUserDataGeneric foreign{12345, clip, "Other"};
    // The callbacks find their clip through the user data of the sound, so one bare sound serves
    // all cases by swapping m_UserData.
    FMOD::Sound carrier(m_Manager->GetFMODSystem(), FMOD_DEFAULT);
    auto* kitSound = reinterpret_cast<FMOD_SOUND*>(&carrier);
    uint8_t buffer[64] = {};

    struct Expected
    {
        FMOD_RESULT movie;
        FMOD_RESULT read;
        FMOD_RESULT setPosition;
    };
    auto call = [&]() {
        return Expected{AudioClip::moviepcmread(kitSound, buffer, sizeof(buffer)),
                        AudioClip::ScriptPCMReadCallback(kitSound, buffer, sizeof(buffer)),
                        AudioClip::ScriptPCMSetPositionCallback(kitSound, 0, 0, FMOD_TIMEUNIT_PCM)};
    };
    // With no usable user data each callback fails with a code of its own: file not found for the
    // media read, end of file for the script read, and a failed seek for the position.
    for (void* userData : {static_cast<void*>(nullptr), static_cast<void*>(&foreign)})
    {
        carrier.m_UserData = userData;
        Expected results = call();
        EXPECT_EQ(results.movie, FMOD_ERR_FILE_NOTFOUND);
        EXPECT_EQ(results.read, FMOD_ERR_FILE_EOF);
        EXPECT_EQ(results.setPosition, FMOD_ERR_FILE_COULDNOTSEEK);
    }

    // The clip can now be found but has no legacy record. The results are the same as before, and
    // in addition each callback logs an error with its signature.
    carrier.m_UserData = &instance.m_UserData;
    LogCapture log;
    Expected results = call();
    EXPECT_EQ(results.movie, FMOD_ERR_FILE_NOTFOUND);
    EXPECT_EQ(results.read, FMOD_ERR_FILE_EOF);
    EXPECT_EQ(results.setPosition, FMOD_ERR_FILE_COULDNOTSEEK);
    for (const char* signature : {"static FMOD_RESULT AudioClip::moviepcmread(FMOD_SOUND *, void *, unsigned int)",
                                  "static FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND *, void *, unsigned int)",
                                  "static FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND *, int, unsigned int, "
                                  "FMOD_TIMEUNIT)"})
        EXPECT_TRUE(log.Contains(NonLegacy(signature), kLogTypeError)) << signature;

    // With a record: the queued data feeds the media read.
    clip->CreateLegacyData();
    // 64 bytes are asked for and none are queued, so the read answers FMOD_ERR_NOTREADY. Exactly
    // 64 queued bytes are then enough for FMOD_OK.
    EXPECT_EQ(AudioClip::moviepcmread(kitSound, buffer, sizeof(buffer)), FMOD_ERR_NOTREADY);
    {
        // The braces end the lock before moviepcmread runs, because that call takes its data from
        // the same queue.
        Mutex::AutoLock lock(GetQueuedAudioDataMutex());
        clip->GetLegacyData()->queuedData.resize(64);
    }
    EXPECT_EQ(AudioClip::moviepcmread(kitSound, buffer, sizeof(buffer)), FMOD_OK);
    // The carrier is destroyed before the instance, so it is detached first and no longer refers
    // to the instance when it goes.
    carrier.m_UserData = nullptr;
}

TEST_F(AudioClipFeedTest, MediaClipIsAnEndlessMonoStreamReadFromItsQueuedData)
{
    StartAudio();
    // The address of a plain int serves as the media source, since the test itself puts the
    // samples into the queue.
    int mediaSource = 0;
    AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->InitStream(nullptr, &mediaSource, false, false, 0));
    ASSERT_TRUE(clip->GetSoundHandle().IsValid());
    FMOD::Sound* sound = clip->GetSoundHandle().GetInstance()->m_Sound;
    FMOD_MODE mode = 0;
    sound->getMode(&mode);
    EXPECT_EQ(mode, 0x20004D1u);
    EXPECT_EQ(sound->m_RawFormat, FMOD_SOUND_FORMAT_PCM16) << "what the read callback delivers";
    int channels = 0;
    sound->getFormat(nullptr, nullptr, &channels, nullptr);
    EXPECT_EQ(channels, 1);
    float frequency = 0.0f;
    sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    EXPECT_EQ(frequency, 22050.0f);
    unsigned int bytes = 0;
    sound->getLength(&bytes, FMOD_TIMEUNIT_PCMBYTES);
    // 0xFFFFFFFE is the largest 32-bit length made of whole 16-bit mono samples, so it is accepted
    // as well as 0xFFFFFFFF.
    EXPECT_GE(bytes, 0xFFFFFFFEu) << "the stream has no end of its own";

    // A second of a 440 Hz tone queued by the media source is what the clip plays.
    std::vector<float> tone = KitTest::Sine(440.0, 22050, 1, 22050, 0.5f);
    {
        Mutex::AutoLock lock(GetQueuedAudioDataMutex());
        auto& queued = clip->GetLegacyData()->queuedData;
        for (float sample : tone)
        {
            // Samples are queued as signed 16-bit values with the low byte first. The peak of 0.5
            // becomes 16384, or 0x4000, and is stored as 0x00, 0x40; masking after the shift keeps
            // the sign in the high byte of negative values.
            auto value = int16_t(std::lround(sample * 32767.0f));
            queued.push_back(uint8_t(value & 0xFF));
            queued.push_back(uint8_t((value >> 8) & 0xFF));
        }
    }
    SoundChannel channel = clip->CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    // 8192 output frames use up about 4096 samples at 22050 Hz, far fewer than the 22050 queued.
    // The pitch check also covers the rate: played at 44100 Hz the tone would come out at 880 Hz.
    std::vector<float> capture = Render(8192);
    EXPECT_NEAR(KitTest::Rms(capture, 2, 0, 1024, 4096), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(KitTest::MeasuredFrequency(capture, 2, 0, 44100, 1024, 4096), 440.0, 5.0);
}

TEST_F(AudioClipFeedTest, ScriptFedClipIsAUserSoundOfItsLength)
{
    StartAudio();
    for (bool stream : {true, false})
    {
        AudioClip* clip = NewClip();
        // Both script method handles are empty, so the sound is created without anything to fill
        // it.
        clip->InitScriptFed(22050, 2, 22050, stream, ScriptingMethodHandle(), ScriptingMethodHandle());
        ASSERT_TRUE(clip->GetSoundHandle().IsValid()) << stream;
        FMOD::Sound* sound = clip->GetSoundHandle().GetInstance()->m_Sound;
        FMOD_MODE mode = 0;
        sound->getMode(&mode);
        EXPECT_EQ(mode, stream ? 0x4D2u : 0x552u);
        unsigned int length = 0;
        sound->getLength(&length, FMOD_TIMEUNIT_PCM);
        // The length is counted in frames and not in single samples: two channels do not turn
        // 22050 into 44100.
        EXPECT_EQ(length, 22050u);
        // Without a reader the sound is silent, and playing it is harmless.
        SoundChannel channel = clip->CreateChannel(false);
        EXPECT_TRUE(channel.IsValid());
        EXPECT_LT(KitTest::Peak(Render(4096), 2, 0), 1e-6);
    }
}
}  // namespace

namespace
{
// A web transfer whose bytes and completion the test sets.
class TransferDouble final : public WWW
{
public:
    TransferDouble() : WWW(false, 0, 0, 0) {}
    // One flag serves all doubles and outlives them, so the tests can ask about an object that is
    // already gone. It has to be set back to false for each new double, or the previous one's end
    // would still show.
    static bool& Destroyed()
    {
        static bool destroyed = false;
        return destroyed;
    }

    const uint8_t* GetData() override { return bytes.data(); }
    size_t GetDataLength() override { return bytes.size(); }
    double GetETA() override { return 0.0; }
    WWW* LockPartialData() override
    {
        // Counts instead of locking: 1 while the data is held, and back to 0 when each lock has
        // met its unlock.
        ++locks;
        return this;
    }
    WWW* UnlockPartialData() override
    {
        --locks;
        return this;
    }
    void Cancel() override {}
    float GetProgress() override { return progress; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetError() override { return nullptr; }
    const std::string& GetUrl() override { return url; }
    std::string GetResponseHeaders() override { return std::string(); }
    bool IsDownloadComplete() override { return complete; }
    void BlockUntilDone() override {}
    bool IsTransferDone() override { return complete; }
    uint64_t GetExpectedSize() override { return 0; }

    std::vector<uint8_t> bytes;
    float progress = 0.0f;
    bool complete = false;
    std::string url = "http://example.test/voice.wav";
    int locks = 0;

private:
    // Being private, it rules out doubles on the stack and a direct delete. They are made with new
    // and end when the last reference is released.
    ~TransferDouble() override { Destroyed() = true; }
};

TEST(WWWAudioDownload, PassesTheTransferThroughAndHoldsItsReference)
{
    auto* transfer = new TransferDouble();
    TransferDouble::Destroyed() = false;
    WWWAudioDownload* download = WWWAudioDownload::Create(transfer);
    ASSERT_NE(download, nullptr);
    // The test gives up its own reference, so from here on the audio download alone keeps the
    // transfer alive, and the raw pointer is valid just as long as the download is.
    transfer->Release();
    EXPECT_FALSE(TransferDouble::Destroyed()) << "the audio download keeps the transfer";

    transfer->bytes = {1, 2, 3};
    transfer->progress = 0.999f;
    download->LockPartialData();
    EXPECT_EQ(transfer->locks, 1);
    EXPECT_EQ(download->GetBytesReceived(), 3u);
    EXPECT_EQ(download->GetBytes()[2], 3);
    download->UnlockPartialData();
    EXPECT_EQ(transfer->locks, 0);
    EXPECT_EQ(download->GetProgress(), 0.999f);
    // Completion overrides the reported 0.999. This matters for the size estimate: 1000 bytes at
    // 0.999 would be taken for about 1001, at exactly 1 for 1000.
    transfer->complete = true;
    EXPECT_EQ(download->GetProgress(), 1.0f) << "complete is exactly 1";
    EXPECT_EQ(download->GetUrl(), "http://example.test/voice.wav");

    // The download has a count of its own: it goes from 1 to 2 and back to 1 without touching the
    // transfer. The next release ends the download, which in turn releases the transfer.
    download->Retain();
    download->Release();
    EXPECT_FALSE(TransferDouble::Destroyed());
    download->Release();
    EXPECT_TRUE(TransferDouble::Destroyed());
    EXPECT_EQ(WWWAudioDownload::Create(nullptr), nullptr);
}
}  // namespace

namespace
{
TEST_F(AudioClipFeedTest, TheModuleMakesAPlayableClipOfAWebDownload)
{
    StartAudio();
    AudioModule module;
    auto* transfer = new TransferDouble();
    TransferDouble::Destroyed() = false;
    transfer->bytes = KitTest::ReadBytes(WriteToneWav("voice.wav", 1, 0.5, 0.5f));
    transfer->progress = 1.0f;
    transfer->complete = true;
    AudioClip* clip = module.CreateAudioClipFromDownload(transfer, false, false, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->GetInstanceID(), 0);
    ASSERT_NE(clip->GetLegacyData(), nullptr);
    EXPECT_EQ(clip->GetLegacyData()->audioType, FMOD_SOUND_TYPE_WAV);
    {
        // The inner block lets go of the channel before the clip is deleted below.
        SoundChannel channel = clip->CreateChannel(false);
        ASSERT_TRUE(channel.IsValid());
        EXPECT_NEAR(KitTest::Rms(Render(8192), 2, 0, 1024, 4096), 0.5 / std::sqrt(2.0), 0.01);
    }
    transfer->Release();
    EXPECT_FALSE(TransferDouble::Destroyed()) << "the clip keeps the download";
    // The clip came from the module and was not added to m_Clips, so it is deleted directly
    // instead of through Discard. That has to free the whole chain of clip, audio download and
    // transfer.
    DeleteObject(clip);
    EXPECT_TRUE(TransferDouble::Destroyed());

    // A download that cannot feed a clip gives none and keeps no reference.
    auto* unknown = new TransferDouble();
    unknown->url = "http://example.test/sound";
    TransferDouble::Destroyed() = false;
    LogCapture log;
    EXPECT_EQ(module.CreateAudioClipFromDownload(unknown, true, false, 0), nullptr);
    // If the failed call had kept a reference, this release would not be the last one and the
    // transfer would survive.
    unknown->Release();
    EXPECT_TRUE(TransferDouble::Destroyed());
    EXPECT_TRUE(log.Contains("Unable to determine the audio type from the URL (http://example.test/sound) . Please specify the type.",
                             kLogTypeError));

    EXPECT_TRUE(module.IsSupportedStreamExtension("MP3"));
    // This answers for the extension alone: "xm" counts as supported, although InitStream refuses
    // to play such a file while it is still arriving.
    EXPECT_TRUE(module.IsSupportedStreamExtension("xm"));
    EXPECT_FALSE(module.IsSupportedStreamExtension("ogg"));
    EXPECT_FALSE(module.IsSupportedStreamExtension(""));
}
}  // namespace
