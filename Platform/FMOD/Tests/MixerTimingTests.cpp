/*
 * Checks when channels start, pause, loop, resample and end, to the exact sample, and on which
 * thread and at which call the end is reported. Mixing advances only when a test calls Render or
 * Test_MixBlocks, so a clock value read beforehand can be turned into an exact frame of the next
 * capture. Ends are noticed while mixing but told from update or stop, so the tests call these
 * separately and look at the channel handle between the steps. The end callback writes to a
 * file-level record that SetUp clears.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <thread>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
constexpr int kRate = 44100;

struct EndRecord
{
    int calls = 0;
    // A default id matches no running thread, so a callback that never ran cannot look as if it
    // ran on the right one.
    std::thread::id thread;
    bool insideStop = false;
};
EndRecord gEnd;
// True only while a test is inside stop(). The callback copies it, which tells an end reported
// during the call from one reported later.
bool gStopping = false;

FMOD_RESULT RecordEnd(FMOD_CHANNEL*, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    // The same function receives the channel's other callback types too, and those must not be
    // counted.
    if (type == FMOD_CHANNEL_CALLBACKTYPE_END)
    {
        ++gEnd.calls;
        gEnd.thread = std::this_thread::get_id();
        gEnd.insideStop = gStopping;
    }
    return FMOD_OK;
}

class MixerTiming : public ::testing::Test
{
protected:
    void SetUp() override { gEnd = EndRecord(); }

    // Each call replaces both tone.wav and m_Tone, so m_Tone matches only the sound opened last.
    FMOD::Sound* StereoTone(double seconds, FMOD_MODE mode = FMOD_2D | FMOD_CREATESAMPLE | FMOD_LOOP_OFF)
    {
        m_Tone = KitTest::Sine(440.0, kRate, 2, int64_t(seconds * kRate), 0.5f);
        std::string path = m_Folder.Child("tone.wav");
        EXPECT_TRUE(KitTest::WriteSoundFile(path, m_Tone, kRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(path.c_str(), mode, nullptr, &sound), FMOD_OK);
        return sound;
    }

    uint64_t Clock()
    {
        unsigned int hi = 0;
        unsigned int lo = 0;
        m_System->getDSPClock(&hi, &lo);
        // Joins the two halves of the 64-bit clock: hi 1 and lo 5 give 4294967301. The widening
        // comes before the shift, since shifting a 32-bit value by 32 is undefined.
        return uint64_t(hi) << 32 | lo;
    }

    TemporaryFolder m_Folder;
    KitTest::PumpedSystem m_System;
    std::vector<float> m_Tone;
};

TEST_F(MixerTiming, DelayedStartIsSilentForExactlyTheDelayThenEqualsTheSource)
{
    FMOD::Sound* sound = StereoTone(1.0);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
    // The start is an absolute clock value, not a length. Nothing is mixed between this read and
    // Render, so the delay is exactly 22050 frames of the capture.
    uint64_t start = Clock() + 22050;
    ASSERT_EQ(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, unsigned(start >> 32), unsigned(start)), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);

    std::vector<float> capture = m_System.Render(22050 + kRate);
    for (size_t i = 0; i < 22050 * 2; ++i)
        ASSERT_EQ(capture[i], 0.0f) << "sample " << i;
    // Exact equality is possible because the tone plays at its own rate and at full gain.
    for (size_t i = 0; i < m_Tone.size(); ++i)
        ASSERT_EQ(capture[22050 * 2 + i], m_Tone[i]) << "sample " << i;
}

TEST_F(MixerTiming, PausedChannelIsSilentAndTakesItsSettingsFromTheFirstSample)
{
    FMOD::Sound* sound = StereoTone(0.5);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
    EXPECT_EQ(KitTest::Peak(m_System.Render(4096), 2, 0), 0.0);
    channel->setVolume(0.5f);
    channel->setPaused(false);
    std::vector<float> capture = m_System.Render(2048);
    // Had the paused channel moved on during the first render, this capture would begin 4096
    // frames into the tone and fail at once.
    for (size_t i = 0; i < capture.size(); ++i)
        ASSERT_EQ(capture[i], m_Tone[i] * 0.5f) << "sample " << i;
}

TEST_F(MixerTiming, ClockAdvancesByTheBlockLengthPerBlock)
{
    unsigned int block = 0;
    m_System->getDSPBufferSize(&block, nullptr);
    uint64_t before = Clock();
    FMOD::Test_MixBlocks(m_System.Get(), 7);
    EXPECT_EQ(Clock(), before + 7 * uint64_t(block));
}

TEST_F(MixerTiming, EndDelayEndsTheChannelAtItsTick)
{
    FMOD::Sound* sound = StereoTone(1.0);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
    uint64_t end = Clock() + 1500;
    // The high word is passed as 0, which holds while the clock is below 2^32 ticks, about 27
    // hours at 44100 Hz; this system has just been created.
    channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, 0, unsigned(end));
    channel->setPaused(false);
    std::vector<float> capture = m_System.Render(4096);
    // Frame 1499 is the last one heard and 1500 the first silent one. The tone is not at a zero
    // crossing at 1499, so a nonzero sample there proves it was still playing.
    EXPECT_NE(capture[1499 * 2], 0.0f);
    for (size_t i = 1500 * 2; i < capture.size(); ++i)
        ASSERT_EQ(capture[i], 0.0f) << "sample " << i;
    // The handle becomes invalid once update has dealt with the ended channel.
    m_System->update();
    bool playing = true;
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(MixerTiming, PauseDelayPausesAtItsTick)
{
    FMOD::Sound* sound = StereoTone(1.0);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_PAUSE, 0, unsigned(Clock() + 700));
    std::vector<float> capture = m_System.Render(2048);
    EXPECT_EQ(capture[699 * 2], m_Tone[699 * 2]);
    // The tone itself is not zero at frame 700, so the silence comes from the pause. Unlike an end
    // delay, this leaves the channel alive and its handle valid.
    EXPECT_EQ(capture[700 * 2], 0.0f);
    bool paused = false;
    channel->getPaused(&paused);
    EXPECT_TRUE(paused);
}

TEST_F(MixerTiming, EndCallbackRunsOnTheMainThreadInsideUpdateAfterTheSoundEnds)
{
    FMOD::Sound* sound = StereoTone(0.05);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    channel->setCallback(&RecordEnd);
    // Renders 0.1 s, twice the length of the tone, so the end lies inside this capture.
    m_System.Render(kRate / 10);
    EXPECT_EQ(gEnd.calls, 0) << "the end is told only from update";
    bool playing = false;
    // Between the end and the next update the handle still works but reports that nothing plays.
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_OK);
    EXPECT_FALSE(playing);
    m_System->update();
    EXPECT_EQ(gEnd.calls, 1);
    EXPECT_EQ(gEnd.thread, std::this_thread::get_id());
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    // A second update must not report the same end again.
    m_System->update();
    EXPECT_EQ(gEnd.calls, 1);
}

TEST_F(MixerTiming, EndCallbackRunsInsideStopBeforeItReturns)
{
    FMOD::Sound* sound = StereoTone(0.5);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    channel->setCallback(&RecordEnd);
    gStopping = true;
    EXPECT_EQ(channel->stop(), FMOD_OK);
    gStopping = false;
    EXPECT_EQ(gEnd.calls, 1);
    EXPECT_TRUE(gEnd.insideStop);
    bool playing = true;
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(channel->stop(), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(MixerTiming, LoopPointsRepeatTheChosenSpan)
{
    FMOD::Sound* sound = StereoTone(0.1, FMOD_2D | FMOD_CREATESAMPLE | FMOD_LOOP_NORMAL);
    // The end point is inclusive, so 100 to 199 is a span of 100 frames.
    ASSERT_EQ(sound->setLoopPoints(100, FMOD_TIMEUNIT_PCM, 199, FMOD_TIMEUNIT_PCM), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    std::vector<float> capture = m_System.Render(1000);
    // Playback starts at frame 0, not at the loop start, so the first pass covers 0 to 199 and
    // output frame 200 is source frame 100 again. Frame 350 gives 100 + 150 % 100, source frame
    // 150.
    for (size_t frame = 200; frame < 1000; ++frame)
        ASSERT_EQ(capture[frame * 2], m_Tone[(100 + (frame - 200) % 100) * 2]) << "frame " << frame;
}

TEST_F(MixerTiming, FrequencyResamplesLinearly)
{
    FMOD::Sound* sound = StereoTone(0.5);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    channel->setFrequency(kRate * 0.5f);
    std::vector<float> capture = m_System.Render(400);
    for (size_t frame = 0; frame < 399; ++frame)
    {
        // At half the rate, two output frames cover one source frame. Output frame 4 is source
        // frame 2 itself, and frame 5 lies halfway between source frames 2 and 3.
        size_t source = frame / 2;
        float expected = frame % 2 == 0 ? m_Tone[source * 2]
                                        : m_Tone[source * 2] + (m_Tone[(source + 1) * 2] - m_Tone[source * 2]) * 0.5f;
        ASSERT_NEAR(capture[frame * 2], expected, 1e-6f) << "frame " << frame;
    }
}
}  // namespace
