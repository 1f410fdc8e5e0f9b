#pragma once

#include "Platform/FMOD/BuiltInEffect.h"
#include "Platform/FMOD/DelayEffects.h"

namespace FMOD
{
// Parameters: decay time (s, to -60 dB), dry level, wet level. The classic four parallel
// feedback combs (29.7, 37.1, 41.1 and 43.7 ms, each fed back by 10^(-3 delay / decay time)),
// averaged, then two all-pass sections in series (5 ms and 1.7 ms, gain 0.7).
class ReverbEffect final : public BuiltInEffect
{
public:
    static constexpr int kCombs = 4;
    static constexpr int kAllPasses = 2;
    static constexpr double kCombMs[kCombs] = {29.7, 37.1, 41.1, 43.7};
    static constexpr double kAllPassMs[kAllPasses] = {5.0, 1.7};
    static constexpr float kAllPassGain = 0.7f;

    explicit ReverbEffect(int rate);

private:
    void ParametersChanged() override;
    void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) override;

    size_t m_CombDelay[kCombs] = {};
    size_t m_AllPassDelay[kAllPasses] = {};
    float m_CombFeedback[kCombs] = {};
    DelayLine m_Combs[kMaxChannels][kCombs];
    DelayLine m_AllPasses[kMaxChannels][kAllPasses];
};
}  // namespace FMOD
