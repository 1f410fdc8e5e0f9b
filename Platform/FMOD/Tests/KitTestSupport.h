#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/FMODTesting.h"

// Fixtures and measurements of the kit's tests.
namespace KitTest
{
// Interleaved float frames of a sine tone.
std::vector<float> Sine(double frequency, int rate, int channels, int64_t frames, float amplitude);
// Writes frames with the sound-file library; `format` is an SF_FORMAT_* major|minor value.
bool WriteSoundFile(const std::string& path, const std::vector<float>& frames, int rate, int channels, int format);
std::vector<uint8_t> ReadBytes(const std::string& path);
// What the sound-file library itself decodes from the bytes.
std::vector<float> DecodeWithSoundFile(const std::string& path, int* channels);

double Peak(const std::vector<float>& samples, int channels, int channel);
double Rms(const std::vector<float>& samples, int channels, int channel, size_t firstFrame, size_t frameCount);
// Upward zero crossings per second over a window of one channel.
double MeasuredFrequency(const std::vector<float>& samples, int channels, int channel, int rate, size_t firstFrame,
                         size_t frameCount);

// A system on the no-sound output whose mixer only runs when the test pumps it.
class PumpedSystem
{
public:
    explicit PumpedSystem(int virtualVoices = 64, int realVoices = 32);
    ~PumpedSystem();
    FMOD::System* operator->() { return m_System; }
    FMOD::System* Get() { return m_System; }
    // Mixes enough blocks for `frames` output frames and returns the capture of them.
    std::vector<float> Render(int64_t frames);

private:
    FMOD::System* m_System = nullptr;
};

FMOD::Sound* CreateFromMemory(FMOD::System* system, const std::vector<uint8_t>& bytes, FMOD_MODE mode);
}  // namespace KitTest
