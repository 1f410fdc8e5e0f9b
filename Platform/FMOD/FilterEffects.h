#pragma once

#include "Platform/FMOD/BiquadFilter.h"
#include "Platform/FMOD/BuiltInEffect.h"

namespace FMOD
{
// The kit's frequency-shaping units, each one second-order section.
class FilterEffect : public BuiltInEffect
{
protected:
    using BuiltInEffect::BuiltInEffect;
    void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) override
    {
        m_Filter.Process(in, out, frames, channels, stride);
    }
    BiquadFilter m_Filter;
};

// Parameters: cutoff (Hz), resonance (the section's quality).
class LowPassEffect final : public FilterEffect
{
public:
    explicit LowPassEffect(int rate);

private:
    void ParametersChanged() override;
};

// Parameters: cutoff (Hz), resonance.
class HighPassEffect final : public FilterEffect
{
public:
    explicit HighPassEffect(int rate);

private:
    void ParametersChanged() override;
};

// Parameters: centre (Hz), bandwidth (octaves), gain (dB).
class ParametricEQEffect final : public FilterEffect
{
public:
    explicit ParametricEQEffect(int rate);

private:
    void ParametersChanged() override;
};
}  // namespace FMOD
