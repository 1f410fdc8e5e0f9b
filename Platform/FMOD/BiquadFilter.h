#pragma once

#include "Platform/FMOD/BuiltInEffect.h"

namespace FMOD
{
// A second-order section in transposed direct form II with the textbook (cookbook) designs of
// the low-pass, high-pass and peaking shapes; one state per channel.
class BiquadFilter
{
public:
    enum class Shape
    {
        kLowPass,
        kHighPass,
        kPeaking,
    };

    // `frequency` in Hz (kept below the Nyquist frequency), `q` the quality of the two pass
    // shapes, `octaves` and `gainDecibels` the width and height of the peak.
    void Design(Shape shape, double frequency, double q, double octaves, double gainDecibels, int rate);
    void Process(const float* in, float* out, unsigned int frames, int channels, int stride);

private:
    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    double m_Z1[BuiltInEffect::kMaxChannels] = {};
    double m_Z2[BuiltInEffect::kMaxChannels] = {};
};
}  // namespace FMOD
