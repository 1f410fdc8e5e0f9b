/*
 * Sets up three tone filters that differ only in their parameter lists and in how these map to a
 * filter design. Each constructor passes its names, ranges and defaults to the base class, and
 * ParametersChanged turns the current values into a new design for the shared m_Filter.
 */
#include "Platform/FMOD/FilterEffects.h"

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
LowPassEffect::LowPassEffect(int rate)
    : FilterEffect({{"Cutoff freq", 10.0f, 22000.0f, 5000.0f}, {"Resonance", 0.1f, 10.0f, 0.7071f}}, rate)
{
    // Designs the filter from the defaults at once. The base constructor could not do this, as
    // virtual calls made there do not reach this class's override.
    ParametersChanged();
}

void LowPassEffect::ParametersChanged()
{
    m_Filter.Design(BiquadFilter::Shape::kLowPass, Value(FMOD_DSP_LOWPASS_CUTOFF), Value(FMOD_DSP_LOWPASS_RESONANCE), 0.0, 0.0,
                    Rate());
}

HighPassEffect::HighPassEffect(int rate)
    : FilterEffect({{"Cutoff freq", 10.0f, 22000.0f, 5000.0f}, {"Resonance", 0.1f, 10.0f, 0.7071f}}, rate)
{
    ParametersChanged();
}

void HighPassEffect::ParametersChanged()
{
    m_Filter.Design(BiquadFilter::Shape::kHighPass, Value(FMOD_DSP_HIGHPASS_CUTOFF), Value(FMOD_DSP_HIGHPASS_RESONANCE), 0.0, 0.0,
                    Rate());
}

ParametricEQEffect::ParametricEQEffect(int rate)
    : FilterEffect({{"Center freq", 20.0f, 22000.0f, 8000.0f}, {"Octave range", 0.2f, 5.0f, 1.0f}, {"Gain", -30.0f, 30.0f, 0.0f}},
                   rate)
{
    ParametersChanged();
}

void ParametricEQEffect::ParametersChanged()
{
    // The width comes from the octave range, so the resonance slot gets 0.0; the two filters above
    // fill that slot and zero bandwidth and gain instead.
    m_Filter.Design(BiquadFilter::Shape::kPeaking, Value(FMOD_DSP_PARAMEQ_CENTER), 0.0, Value(FMOD_DSP_PARAMEQ_BANDWIDTH),
                    Value(FMOD_DSP_PARAMEQ_GAIN), Rate());
}
}  // namespace FMOD
