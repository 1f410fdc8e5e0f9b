#pragma once

#include <cstdint>

// What a group's fader unit works on: a volume ramp, level meters and the peak follower that
// tells when the mixer has fallen silent. The main thread writes the target and the flags; the
// mixer thread ramps, meters and counts the hold-off down.
struct AudioMixerFaderState
{
    static constexpr uint32_t kRampVolume = 1u << 0;
    static constexpr uint32_t kMeterLevels = 1u << 1;
    static constexpr uint32_t kFollowPeak = 1u << 2;
    static constexpr int kMeteredChannels = 8;

    float targetGain;
    float currentGain;
    float meanSquareCoefficient;    // 99 % in 0.3 s
    float peakDecay;                // per sample, 10 % left after 1.7 s
    uint32_t peakHoldSamples;       // 2 s
    float meanSquare[kMeteredChannels];
    float peak[kMeteredChannels];
    uint32_t peakHold[kMeteredChannels];
    float blockMeanSquare;
    float blockPeak;
    float peakLevel;                // the follower of the squared largest sample per frame
    int32_t holdOffCounter;         // samples; -1 while suspended
    uint32_t flags;
};

// Coefficients for the sample rate; gains 1.
void InitAudioMixerFaderState(AudioMixerFaderState& state, int sampleRate, uint32_t flags);

// One block of `length` frames of `channels` interleaved samples, `input` into `output`.
void ProcessAudioMixerFader(AudioMixerFaderState& state, const float* input, float* output, uint32_t length,
                            int32_t channels);
