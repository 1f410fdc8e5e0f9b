/*
 * Generates test tones, writes and reads sound files, measures captures and drives a mixer by
 * hand. Signals are interleaved floats, with channel c of frame i at i * channels + c, and the
 * measuring functions take a channel and mostly a window of frames from them. Files go through
 * libsndfile, so what the kit writes is checked by a decoder that is not its own. PumpedSystem
 * stops the output once the system is initialised, after which Render mixes the blocks and hands
 * back what they held.
 */
#include "Platform/FMOD/Tests/KitTestSupport.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

namespace KitTest
{
std::vector<float> Sine(double frequency, int rate, int channels, int64_t frames, float amplitude)
{
    // Each channel runs 0.5 radians ahead of the one before, so channels differ and a swap shows;
    // channel 0 starts at phase 0.
    std::vector<float> samples(size_t(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i * channels + c)] =
                amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * double(i) / rate + c * 0.5));
    return samples;
}

bool WriteSoundFile(const std::string& path, const std::vector<float>& frames, int rate, int channels, int format)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    sf_count_t count = static_cast<sf_count_t>(frames.size() / size_t(channels));
    bool written = sf_writef_float(file, frames.data(), count) == count;
    // The close comes first in the condition so that it also happens after a short write; with
    // `written` first, && would skip it.
    return sf_close(file) == 0 && written;
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    bytes.resize(read);
    std::fclose(file);
    return bytes;
}

std::vector<float> DecodeWithSoundFile(const std::string& path, int* channels)
{
    SF_INFO info;
    // libsndfile wants `format` zero when it opens a file for reading, except for raw data.
    std::memset(&info, 0, sizeof(info));
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> samples;
    // On failure the result is empty and `*channels` keeps the caller's value.
    if (file == nullptr)
        return samples;
    samples.resize(size_t(info.frames * info.channels));
    sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    samples.resize(size_t(read * info.channels));
    sf_close(file);
    *channels = info.channels;
    return samples;
}

double Peak(const std::vector<float>& samples, int channels, int channel)
{
    double peak = 0.0;
    for (size_t i = size_t(channel); i < samples.size(); i += size_t(channels))
        peak = std::max(peak, double(std::fabs(samples[i])));
    return peak;
}

double Rms(const std::vector<float>& samples, int channels, int channel, size_t firstFrame, size_t frameCount)
{
    double sum = 0.0;
    // The window has to lie inside the samples and hold at least one frame, as the sum is divided
    // by `frameCount`.
    for (size_t i = 0; i < frameCount; ++i)
    {
        double value = samples[(firstFrame + i) * size_t(channels) + size_t(channel)];
        sum += value * value;
    }
    return std::sqrt(sum / double(frameCount));
}

double MeasuredFrequency(const std::vector<float>& samples, int channels, int channel, int rate, size_t firstFrame,
                         size_t frameCount)
{
    // Interpolated crossing instants, first to last, give the period without counting error.
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (size_t i = firstFrame + 1; i < firstFrame + frameCount; ++i)
    {
        float before = samples[(i - 1) * size_t(channels) + size_t(channel)];
        float after = samples[i * size_t(channels) + size_t(channel)];
        if (before < 0.0f && after >= 0.0f)
        {
            // A straight line between the two samples finds the zero: -0.2 at frame 99 and 0.3 at
            // frame 100 cross at 99 + 0.2 / 0.5 = 99.4.
            double instant = double(i - 1) + double(-before) / double(after - before);
            // The first crossing only sets the origin, so `crossings` counts whole periods; fewer
            // than two crossings give 0 Hz.
            if (first < 0.0)
                first = instant;
            else
                ++crossings;
            last = instant;
        }
    }
    return crossings > 0 ? crossings * double(rate) / (last - first) : 0.0;
}

PumpedSystem::PumpedSystem(int virtualVoices, int realVoices)
{
    EXPECT_EQ(FMOD::System_Create(&m_System), FMOD_OK);
    EXPECT_EQ(m_System->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    EXPECT_EQ(m_System->setSoftwareChannels(realVoices), FMOD_OK);
    EXPECT_EQ(m_System->init(virtualVoices, 0, nullptr), FMOD_OK);
    FMOD::Test_StopOutput(m_System);
}

PumpedSystem::~PumpedSystem()
{
    m_System->close();
    m_System->release();
}

std::vector<float> PumpedSystem::Render(int64_t frames)
{
    unsigned int block = 0;
    m_System->getDSPBufferSize(&block, nullptr);
    FMOD::Test_BeginCapture(m_System);
    // Rounds up to whole blocks: with blocks of 1024, 2000 frames take 2. The 48 surplus frames
    // are cut from the capture, yet the mixer has moved past them, so the next Render starts after
    // them.
    FMOD::Test_MixBlocks(m_System, static_cast<int>((frames + block - 1) / block));
    std::vector<float> capture = FMOD::Test_TakeCapture(m_System);
    capture.resize(size_t(frames * 2));
    return capture;
}

FMOD::Sound* CreateFromMemory(FMOD::System* system, const std::vector<uint8_t>& bytes, FMOD_MODE mode)
{
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.cbsize = sizeof(info);
    // Bytes in memory have no file size to ask for, so the length has to come with them; the name
    // argument carries their address.
    info.length = bytes.size();
    FMOD::Sound* sound = nullptr;
    FMOD_RESULT result = system->createSound(reinterpret_cast<const char*>(bytes.data()), mode | FMOD_OPENMEMORY, &info, &sound);
    return result == FMOD_OK ? sound : nullptr;
}
}  // namespace KitTest
