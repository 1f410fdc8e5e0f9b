/*
 * Computes a reverb per channel: parallel feedback combs are averaged, then passed through
 * all-pass sections in series. The constructor fixes the delay lengths from the sample rate, and
 * ParametersChanged derives from them the feedback that gives the chosen decay time. ProcessBlock
 * keeps its state in the delay lines, so the tail carries on from block to block.
 */
#include "Platform/FMOD/ReverbEffect.h"

#include <algorithm>
#include <cmath>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
ReverbEffect::ReverbEffect(int rate)
    : BuiltInEffect({{"Decay time", 0.1f, 20.0f, 1.5f}, {"Dry mix", 0.0f, 1.0f, 1.0f}, {"Wet mix", 0.0f, 1.0f, 0.3f}},
                    rate)
{
    // Rounded to whole samples and at least one: 29.7 ms at 44100 Hz is 1309.77, so 1310.
    for (int i = 0; i < kCombs; ++i)
        m_CombDelay[i] = std::max<size_t>(size_t(std::lround(kCombMs[i] * Rate() / 1000.0)), 1);
    for (int i = 0; i < kAllPasses; ++i)
        m_AllPassDelay[i] = std::max<size_t>(size_t(std::lround(kAllPassMs[i] * Rate() / 1000.0)), 1);
    for (int c = 0; c < kMaxChannels; ++c)
    {
        for (int i = 0; i < kCombs; ++i)
            m_Combs[c][i].Allocate(m_CombDelay[i]);
        for (int i = 0; i < kAllPasses; ++i)
            m_AllPasses[c][i].Allocate(m_AllPassDelay[i]);
    }
    // Needs the comb delays set above.
    ParametersChanged();
}

void ReverbEffect::ParametersChanged()
{
    double decay = Value(FMOD_DSP_REVERB_DECAYTIME);
    // A longer line gets less feedback, so all combs fade at the same pace. 1310 samples at 44100
    // Hz with a decay of 1.5 s give about 0.872.
    for (int i = 0; i < kCombs; ++i)
        m_CombFeedback[i] = float(std::pow(10.0, -3.0 * double(m_CombDelay[i]) / double(Rate()) / decay));
}

void ReverbEffect::ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride)
{
    float dry = Value(FMOD_DSP_REVERB_DRYMIX);
    float wet = Value(FMOD_DSP_REVERB_WETMIX);
    for (int c = 0; c < channels; ++c)
        for (unsigned int f = 0; f < frames; ++f)
        {
            size_t at = size_t(f) * size_t(stride) + size_t(c);
            // Read before out[at] is written, so both buffers may be the same.
            float x = in[at];
            float sum = 0.0f;
            for (int i = 0; i < kCombs; ++i)
            {
                // Each line is exactly one delay long, so its oldest sample is one delay ago.
                DelayLine& comb = m_Combs[c][i];
                float delayed = comb.Read(m_CombDelay[i]);
                comb.Write(x + m_CombFeedback[i] * delayed);
                sum += delayed;
            }
            float signal = sum / float(kCombs);
            for (int i = 0; i < kAllPasses; ++i)
            {
                DelayLine& allPass = m_AllPasses[c][i];
                float delayed = allPass.Read(m_AllPassDelay[i]);
                float fed = signal + kAllPassGain * delayed;
                allPass.Write(fed);
                signal = delayed - kAllPassGain * fed;
            }
            out[at] = dry * x + wet * signal;
        }
}
}  // namespace FMOD
