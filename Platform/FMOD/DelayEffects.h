#pragma once

#include <vector>

#include "Platform/FMOD/BuiltInEffect.h"

namespace FMOD
{
// One channel's past input, read back at a whole or fractional distance.
class DelayLine
{
public:
    void Allocate(size_t length) { m_Samples.assign(length, 0.0f); }
    void Write(float sample)
    {
        m_Samples[m_Next] = sample;
        m_Next = m_Next + 1 == m_Samples.size() ? 0 : m_Next + 1;
    }
    // The sample written `distance` writes ago (1: the last one), for 1 <= distance <= length.
    float Read(size_t distance) const { return m_Samples[(m_Next + m_Samples.size() - distance) % m_Samples.size()]; }
    // Linear between the two neighbouring samples.
    float ReadFractional(double distance) const;

private:
    std::vector<float> m_Samples;
    size_t m_Next = 0;
};

// Parameters: delay (ms), feedback (0 to 1), dry level, wet level. The wet signal is the input
// of one delay ago plus the feedback times the wet signal of one delay ago.
class EchoEffect final : public BuiltInEffect
{
public:
    explicit EchoEffect(int rate);

private:
    void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) override;
    DelayLine m_Lines[kMaxChannels];
};

// Parameters: dry level, wet level, delay (ms), modulation rate (Hz), modulation depth (a
// fraction of the delay). The wet signal is the input delayed by delay x (1 + depth x
// sin(2 pi rate t)).
class ChorusEffect final : public BuiltInEffect
{
public:
    explicit ChorusEffect(int rate);

private:
    void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) override;
    DelayLine m_Lines[kMaxChannels];
    double m_Phase = 0.0;
};
// Parameters: pitch (a frequency ratio), window (ms). The two-tap delay-line shifter: two reads
// half a window apart whose delays drift by 1 - pitch per sample across the window, each faded in
// and out by a squared sine (the two weights add to 1), so a read jumps back only while silent.
class PitchShiftEffect final : public BuiltInEffect
{
public:
    explicit PitchShiftEffect(int rate);

private:
    void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) override;
    DelayLine m_Lines[kMaxChannels];
    double m_Phase = 0.0;
};
}  // namespace FMOD
