// The mixer's doppler shift and inverse-distance level against an outside renderer: OpenAL Soft
// renders the same scene through its loopback device (speed of sound 340, inverse distance
// clamped at the same reference distance), and both renderings are measured the same way.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/FMOD/Tests/KitTestSupport.h"

namespace
{
constexpr int kLoopbackRate = 44100;
constexpr int kRenderedFrames = kLoopbackRate;
// Both renderers settle (gains, resampler history) within the first block; measure after it.
constexpr size_t kSettleFrames = 2048;
constexpr size_t kMeasuredFrames = kRenderedFrames - 2 * kSettleFrames;
constexpr float kReferenceDistance = 1.0f;
constexpr float kReferenceToneHz = 1000.0f;

// One source straight ahead of a listener at the origin facing +Z, playing a looping tone.
struct ReferenceScene
{
    float distance;
    float approachSpeed;  // towards the listener, units per second
};

class OpenALLoopback
{
public:
    OpenALLoopback()
    {
        // The library initialises its playback back ends even for a loopback device; the null
        // one keeps the test off the machine's sound server and its threads.
        setenv("ALSOFT_DRIVERS", "null", 0);
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m_Render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (open == nullptr || m_Render == nullptr)
            return;
        m_Device = open(nullptr);
        if (m_Device == nullptr)
            return;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                     0};
        m_Context = alcCreateContext(m_Device, attributes);
        if (m_Context != nullptr)
            alcMakeContextCurrent(m_Context);
    }
    ~OpenALLoopback()
    {
        alcMakeContextCurrent(nullptr);
        if (m_Context != nullptr)
            alcDestroyContext(m_Context);
        if (m_Device != nullptr)
            alcCloseDevice(m_Device);
    }
    OpenALLoopback(const OpenALLoopback&) = delete;
    OpenALLoopback& operator=(const OpenALLoopback&) = delete;

    bool IsOpen() const { return m_Context != nullptr; }

    // Interleaved stereo frames of the scene, rendered from its start.
    std::vector<float> Render(const ReferenceScene& scene, const std::vector<float>& tone)
    {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alSpeedOfSound(340.0f);
        alDopplerFactor(1.0f);
        const ALfloat orientation[] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
        alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
        alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alListenerfv(AL_ORIENTATION, orientation);
        ALuint buffer = 0;
        ALuint source = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, tone.data(), ALsizei(tone.size() * sizeof(float)), kLoopbackRate);
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        alSourcef(source, AL_MAX_DISTANCE, 10000.0f);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, scene.distance);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, -scene.approachSpeed);
        alSourcePlay(source);
        std::vector<float> frames(size_t(kRenderedFrames) * 2);
        m_Render(m_Device, frames.data(), kRenderedFrames);
        alSourceStop(source);
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        return frames;
    }

private:
    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    LPALCRENDERSAMPLESSOFT m_Render = nullptr;
};

class OpenALReference : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_OpenAL.IsOpen()) << "OpenAL Soft's loopback device did not open";
        m_Tone = KitTest::Sine(kReferenceToneHz, kLoopbackRate, 1, kLoopbackRate * 2, 0.5f);
        std::vector<uint8_t> bytes(m_Tone.size() * sizeof(float));
        std::memcpy(bytes.data(), m_Tone.data(), bytes.size());
        FMOD_CREATESOUNDEXINFO info{};
        info.cbsize = sizeof(info);
        info.length = uint32_t(bytes.size());
        info.numchannels = 1;
        info.defaultfrequency = kLoopbackRate;
        info.format = FMOD_SOUND_FORMAT_PCMFLOAT;
        m_Bytes = bytes;
        ASSERT_EQ(m_System->createSound(reinterpret_cast<const char*>(m_Bytes.data()),
                                        FMOD_3D | FMOD_OPENMEMORY | FMOD_OPENRAW | FMOD_CREATESAMPLE | FMOD_LOOP_NORMAL,
                                        &info, &m_Sound),
                  FMOD_OK);
        FMOD_VECTOR origin = {0, 0, 0};
        FMOD_VECTOR forward = {0, 0, 1};
        FMOD_VECTOR up = {0, 1, 0};
        m_System->set3DListenerAttributes(0, &origin, &origin, &forward, &up);
    }
    void TearDown() override
    {
        if (m_Sound != nullptr)
            m_Sound->release();
    }

    std::vector<float> RenderWithTheKit(const ReferenceScene& scene)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, m_Sound, true, &channel), FMOD_OK);
        FMOD_VECTOR position = {0, 0, scene.distance};
        FMOD_VECTOR velocity = {0, 0, -scene.approachSpeed};
        channel->set3DAttributes(&position, &velocity);
        channel->set3DMinMaxDistance(kReferenceDistance, 10000.0f);
        channel->setPaused(false);
        m_System->update();
        std::vector<float> frames = m_System.Render(kRenderedFrames);
        channel->stop();
        return frames;
    }

    OpenALLoopback m_OpenAL;
    KitTest::PumpedSystem m_System;
    std::vector<float> m_Tone;
    std::vector<uint8_t> m_Bytes;
    FMOD::Sound* m_Sound = nullptr;
};

double MeasuredToneFrequency(const std::vector<float>& frames)
{
    return KitTest::MeasuredFrequency(frames, 2, 0, kLoopbackRate, kSettleFrames, kMeasuredFrames);
}

// Both channels together, so a renderer's pan law for the source ahead does not count.
double StereoLevelInDecibels(const std::vector<float>& frames)
{
    const double left = KitTest::Rms(frames, 2, 0, kSettleFrames, kMeasuredFrames);
    const double right = KitTest::Rms(frames, 2, 1, kSettleFrames, kMeasuredFrames);
    return 10.0 * std::log10(left * left + right * right);
}
}  // namespace

TEST_F(OpenALReference, DopplerShiftsMatchWithinHalfAPercent)
{
    const ReferenceScene scenes[] = {{10.0f, 34.0f}, {10.0f, -34.0f}, {20.0f, 100.0f}, {5.0f, 0.0f}};
    for (const ReferenceScene& scene : scenes)
    {
        const double kit = MeasuredToneFrequency(RenderWithTheKit(scene));
        const double reference = MeasuredToneFrequency(m_OpenAL.Render(scene, m_Tone));
        ASSERT_GT(reference, 0.0);
        EXPECT_NEAR(kit / reference, 1.0, 0.005) << "approach " << scene.approachSpeed << ": " << kit << " Hz against "
                                                 << reference << " Hz";
    }
}

TEST_F(OpenALReference, InverseDistanceLevelsMatchWithinATenthOfADecibel)
{
    // Levels relative to the source at the reference distance: each renderer's own output scale
    // and pan law drop out, the distance law remains (inside the reference distance it is clamped).
    const ReferenceScene atReference{kReferenceDistance, 0.0f};
    const double kitAtReference = StereoLevelInDecibels(RenderWithTheKit(atReference));
    const double referenceAtReference = StereoLevelInDecibels(m_OpenAL.Render(atReference, m_Tone));
    for (const float distance : {0.5f, 2.0f, 5.0f, 10.0f, 40.0f})
    {
        const ReferenceScene scene{distance, 0.0f};
        const double kit = StereoLevelInDecibels(RenderWithTheKit(scene)) - kitAtReference;
        const double reference = StereoLevelInDecibels(m_OpenAL.Render(scene, m_Tone)) - referenceAtReference;
        EXPECT_NEAR(kit, reference, 0.1) << "at " << distance;
    }
}
