#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sounds content may hold: mono or stereo 16-bit PCM from 8 to 48 kHz, at most ten minutes.
inline constexpr int kMinContentSoundRate = 8000;
inline constexpr int kMaxContentSoundRate = 48000;
inline constexpr float kMaxContentSoundSeconds = 600.0f;
// The largest such WAV file: ten minutes of stereo at 48 kHz, with room for other chunks.
inline constexpr uint64_t kMaxContentSoundFileSize = uint64_t(600) * 48000 * 4 + (1u << 20);

// 16-bit PCM samples, frames of `channels` interleaved samples.
struct ContentPcmSound
{
    int channels = 1;
    int rate = 44100;
    std::vector<int16_t> samples;

    uint32_t Frames() const { return uint32_t(samples.size() / size_t(channels)); }
    float Seconds() const { return float(double(Frames()) / double(rate)); }
};

// Reads a RIFF WAVE file's format and data chunks; false with the cause when the bytes are no
// such file or hold anything but what content may hold (other chunks are skipped).
bool ReadContentWave(const std::string& bytes, ContentPcmSound& sound, std::string& cause);
// The samples as a WAV file of a format chunk and a data chunk.
std::vector<uint8_t> WriteContentWave(const ContentPcmSound& sound);
