/*
 * Checks what position, velocity and pan level do to a 3D sound, by measuring the frequency and
 * level of captures. The fixture puts a resting listener at the origin, facing +z with +y up, and
 * the tests play one mono tone from chosen places. PlayAt starts the channel paused and releases
 * it only once its 3D state is set, so the first mixed block already uses that state. The results
 * are compared with the tone itself or with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
constexpr int kRate = 44100;

// Inverse distance with a reference distance of 1, as a host's source would answer.
float InverseDistance(FMOD_CHANNEL*, float distance)
{
    const float reference = 1.0f;
    // Distances under 1 count as 1, so the gain never exceeds 1; at 10 it is 1 / (1 + 9) = 0.1.
    return reference / (reference + (std::max(distance, reference) - reference));
}

class Mixer3D : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two seconds, as a tone raised by Doppler is used up faster than it is rendered: one
        // second at 1.11 times the pitch takes 1.11 s of it.
        m_Tone = KitTest::Sine(1000.0, kRate, 1, kRate * 2, 0.5f);
        std::string path = m_Folder.Child("tone.wav");
        ASSERT_TRUE(KitTest::WriteSoundFile(path, m_Tone, kRate, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        ASSERT_EQ(m_System->createSound(path.c_str(), FMOD_3D | FMOD_CREATESAMPLE, nullptr, &m_Sound), FMOD_OK);
        FMOD_VECTOR origin = {0, 0, 0};
        FMOD_VECTOR forward = {0, 0, 1};
        FMOD_VECTOR up = {0, 1, 0};
        m_System->set3DListenerAttributes(0, &origin, &origin, &forward, &up);
    }

    FMOD::Channel* PlayAt(FMOD_VECTOR position, FMOD_VECTOR velocity, float panLevel)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, m_Sound, true, &channel), FMOD_OK);
        channel->set3DAttributes(&position, &velocity);
        channel->set3DPanLevel(panLevel);
        channel->setPaused(false);
        return channel;
    }

    TemporaryFolder m_Folder;
    KitTest::PumpedSystem m_System;
    std::vector<float> m_Tone;
    FMOD::Sound* m_Sound = nullptr;
};

TEST_F(Mixer3D, ApproachingSourceIsRaisedByDopplerAndLoweredByItsDistance)
{
    m_System->set3DRolloffCallback(&InverseDistance);
    PlayAt({0, 0, 10}, {0, 0, -34}, 1.0f);
    m_System->update();
    std::vector<float> capture = m_System.Render(kRate);

    // The same scene worked out by hand: the source closes at 34 of the 340 units per second
    // of sound, and inverse distance at 10 units from a reference of 1 is a tenth.
    double expectedFrequency = 1000.0 * 340.0 / (340.0 - 34.0);
    double frequency = KitTest::MeasuredFrequency(capture, 2, 0, kRate, 1024, kRate - 2048);
    EXPECT_NEAR(frequency / expectedFrequency, 1.0, 0.005) << frequency;
    // The source is straight ahead, so panning favours neither side and the left channel differs
    // from the tone by the distance gain. The velocity does not move the source, which keeps that
    // gain steady.
    double level = 20.0 * std::log10(KitTest::Rms(capture, 2, 0, 1024, kRate - 2048) /
                                     KitTest::Rms(m_Tone, 1, 0, 0, kRate - 2048));
    EXPECT_NEAR(level, -20.0, 0.1);
}

TEST_F(Mixer3D, DopplerScaleAndChannelLevelScaleTheShift)
{
    // The factors cancel, 0.5 * 2 = 1, so the full shift to 1111 Hz is expected; ignoring either
    // one would miss it.
    m_System->set3DSettings(0.5f, 1.0f, 1.0f);
    FMOD::Channel* channel = PlayAt({0, 0, 10}, {0, 0, -34}, 1.0f);
    channel->set3DDopplerLevel(2.0f);
    std::vector<float> capture = m_System.Render(kRate / 2);
    double frequency = KitTest::MeasuredFrequency(capture, 2, 0, kRate, 1024, kRate / 2 - 2048);
    EXPECT_NEAR(frequency / (1000.0 * 340.0 / 306.0), 1.0, 0.005) << frequency;
}

TEST_F(Mixer3D, SourceToTheRightIsLouderOnTheRightAtFullPanLevel)
{
    PlayAt({5, 0, 0}, {0, 0, 0}, 1.0f);
    std::vector<float> capture = m_System.Render(8192);
    EXPECT_GT(KitTest::Rms(capture, 2, 1, 0, 8192), 2.0 * KitTest::Rms(capture, 2, 0, 0, 8192));
}

TEST_F(Mixer3D, PanLevelZeroIgnoresPositionDistanceAndDoppler)
{
    PlayAt({5, 0, 50}, {0, 0, -100}, 0.0f);
    std::vector<float> capture = m_System.Render(8192);
    for (size_t frame = 0; frame < 8192; ++frame)
    {
        ASSERT_EQ(capture[frame * 2], capture[frame * 2 + 1]) << "frame " << frame;
        // Exact equality: at pan level 0 the tone reaches both sides sample for sample, without
        // resampling or gain.
        ASSERT_EQ(capture[frame * 2], m_Tone[frame]) << "frame " << frame;
    }
}

TEST_F(Mixer3D, WithoutACallbackTheDistanceVolumeIsInverseFromTheMinimumDistance)
{
    FMOD::Channel* channel = PlayAt({0, 0, 8}, {0, 0, 0}, 1.0f);
    // Set after the channel was released but before anything is mixed, so the whole capture uses
    // it. At distance 8 the gain is 2 / 8 = 0.25.
    channel->set3DMinMaxDistance(2.0f, 100.0f);
    std::vector<float> capture = m_System.Render(8192);
    double ratio = KitTest::Rms(capture, 2, 0, 0, 8192) / KitTest::Rms(m_Tone, 1, 0, 0, 8192);
    EXPECT_NEAR(ratio, 2.0 / 8.0, 1e-3);
}
}  // namespace
