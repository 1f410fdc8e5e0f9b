/*
 * Scales interleaved float blocks by a fader gain and measures the result. The per-sample
 * coefficients are derived once from the sample rate; each block then goes through the gain stage
 * first, so the optional meter and follower, chosen by flags, read levels after the fader. Gain,
 * averages, peaks and hold counts carry over in the state, so a stream's blocks must be processed
 * in order.
 */
#include "Runtime/Audio/Mixer/AudioMixerFaderState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void InitAudioMixerFaderState(AudioMixerFaderState& state, int sampleRate, uint32_t flags)
{
    std::memset(&state, 0, sizeof(state));
    double rate = sampleRate > 0 ? double(sampleRate) : 44100.0;
    state.targetGain = 1.0f;
    state.currentGain = 1.0f;
    // After 0.3 seconds of silence the running mean square is down to 1 percent: at 48000 Hz that
    // takes 14400 samples.
    state.meanSquareCoefficient = float(1.0 - std::pow(0.01, 1.0 / (0.3 * rate)));
    // Once its two-second hold has run out, a peak falls to a tenth, or by 20 dB, in 1.7 seconds.
    state.peakDecay = float(std::pow(0.1, 1.0 / (1.7 * rate)));
    state.peakHoldSamples = uint32_t(2.0 * rate);
    state.flags = flags;
}

namespace
{
void ApplyFaderGain(AudioMixerFaderState& state, const float* input, float* output, uint32_t length, int32_t channels)
{
    size_t floats = size_t(length) * size_t(channels);
    if ((state.flags & AudioMixerFaderState::kRampVolume) == 0 || std::fabs(state.targetGain - 1.0f) < 0.001f)
    {
        // When processing in place the samples are already there, and memcpy does not allow
        // overlapping ranges.
        if (output != input)
            std::memcpy(output, input, floats * sizeof(float));
        state.currentGain = state.targetGain;
        return;
    }
    float from = state.currentGain;
    // From 1 to 0.5 over 4 frames the step is -0.125 and the gains are 0.875, 0.75, 0.625 and 0.5,
    // so the last frame lands on the target and the next block continues from it.
    float step = length > 0 ? (state.targetGain - from) / float(length) : 0.0f;
    for (uint32_t frame = 0; frame < length; ++frame)
    {
        float gain = from + step * float(frame + 1);
        for (int32_t c = 0; c < channels; ++c)
            output[size_t(frame) * size_t(channels) + size_t(c)] = input[size_t(frame) * size_t(channels) + size_t(c)] * gain;
    }
    state.currentGain = state.targetGain;
}

void MeterLevels(AudioMixerFaderState& state, const float* samples, uint32_t length, int32_t channels)
{
    // Further channels go unmetered, yet the sample stride below remains the full channel count.
    int32_t metered = std::min(channels, AudioMixerFaderState::kMeteredChannels);
    float blockMeanSquare = 0.0f;
    float blockPeak = 0.0f;
    for (int32_t c = 0; c < metered; ++c)
    {
        float meanSquare = state.meanSquare[c];
        float peak = state.peak[c];
        uint32_t hold = state.peakHold[c];
        for (uint32_t frame = 0; frame < length; ++frame)
        {
            float x = samples[size_t(frame) * size_t(channels) + size_t(c)];
            meanSquare += (x * x - meanSquare) * state.meanSquareCoefficient;
            float magnitude = std::fabs(x);
            // An equal or larger sample restarts the hold; decay begins only when the hold has
            // reached zero.
            if (magnitude >= peak)
            {
                peak = magnitude;
                hold = state.peakHoldSamples;
            }
            else if (hold > 0)
                --hold;
            else
                peak *= state.peakDecay;
        }
        state.meanSquare[c] = meanSquare;
        state.peak[c] = peak;
        state.peakHold[c] = hold;
        // The block values are those of the loudest channel at the block's end, not an average
        // over channels.
        blockMeanSquare = std::max(blockMeanSquare, meanSquare);
        blockPeak = std::max(blockPeak, peak);
    }
    state.blockMeanSquare = blockMeanSquare;
    state.blockPeak = blockPeak;
}

// Unlike the meter, this takes in all channels and keeps one smoothed level. The level is a
// squared amplitude: a steady 0.5 settles towards 0.25.
void FollowPeak(AudioMixerFaderState& state, const float* samples, uint32_t length, int32_t channels)
{
    float level = state.peakLevel;
    for (uint32_t frame = 0; frame < length; ++frame)
    {
        float largest = 0.0f;
        for (int32_t c = 0; c < channels; ++c)
            largest = std::max(largest, std::fabs(samples[size_t(frame) * size_t(channels) + size_t(c)]));
        level += (largest * largest - level) * state.meanSquareCoefficient;
    }
    state.peakLevel = level;
}
}  // namespace

void ProcessAudioMixerFader(AudioMixerFaderState& state, const float* input, float* output, uint32_t length,
                            int32_t channels)
{
    if (channels <= 0)
        return;
    ApplyFaderGain(state, input, output, length, channels);
    if ((state.flags & AudioMixerFaderState::kMeterLevels) != 0)
        MeterLevels(state, output, length, channels);
    if ((state.flags & AudioMixerFaderState::kFollowPeak) != 0)
        FollowPeak(state, output, length, channels);
    // Counts down in frames and stops at zero: 300 left before a block of 512 becomes 0. The
    // 64-bit subtraction keeps a large length from wrapping.
    if (state.holdOffCounter > 0)
        state.holdOffCounter = int32_t(std::max<int64_t>(0, int64_t(state.holdOffCounter) - int64_t(length)));
}
