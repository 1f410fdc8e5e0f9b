/*
 * Shapes loudness in two ways: a distortion that bends each sample by itself, and a compressor
 * that follows the signal's peak and turns the whole frame down. Just the compressor carries
 * state, one envelope that continues from block to block.
 */
#include "Platform/FMOD/DynamicsEffects.h"

#include <algorithm>
#include <cmath>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
namespace
{
// The one-pole coefficient that covers 1 - 1/e of a step in `milliseconds`.
double SmoothingOf(double milliseconds, int rate)
{
    // For 50 ms at 48000 Hz this is exp(-1/2400), about 0.99958: the share of the old value kept
    // per sample.
    return std::exp(-1000.0 / (milliseconds * double(rate)));
}
}  // namespace

DistortionEffect::DistortionEffect(int rate) : BuiltInEffect({{"Level", 0.0f, 0.95f, 0.5f}}, rate) {}

void DistortionEffect::ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride)
{
    float level = Value(FMOD_DSP_DISTORTION_LEVEL);
    // The parameter's upper limit of 0.95 keeps the divisor above zero, with k at most 38. Level
    // 0.5 gives k = 2, which lifts 0.5 to 0.75 and leaves 1 at 1.
    float k = 2.0f * level / (1.0f - level);
    for (unsigned int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
        {
            size_t at = size_t(f) * size_t(stride) + size_t(c);
            float x = in[at];
            out[at] = (1.0f + k) * x / (1.0f + k * std::abs(x));
        }
}

CompressorEffect::CompressorEffect(int rate)
    : BuiltInEffect({{"Threshold", -60.0f, 0.0f, 0.0f},
                     {"Ratio", 1.0f, 50.0f, 2.5f},
                     {"Attack", 0.1f, 500.0f, 50.0f},
                     {"Release", 10.0f, 5000.0f, 50.0f},
                     {"Make up gain", 0.0f, 30.0f, 0.0f}},
                    rate)
{
}

void CompressorEffect::ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride)
{
    double threshold = Value(FMOD_DSP_COMPRESSOR_THRESHOLD);
    double ratio = Value(FMOD_DSP_COMPRESSOR_RATIO);
    double attack = SmoothingOf(Value(FMOD_DSP_COMPRESSOR_ATTACK), Rate());
    double release = SmoothingOf(Value(FMOD_DSP_COMPRESSOR_RELEASE), Rate());
    double makeUp = Value(FMOD_DSP_COMPRESSOR_GAINMAKEUP);
    double envelope = m_Envelope;
    for (unsigned int f = 0; f < frames; ++f)
    {
        const float* frame = in + size_t(f) * size_t(stride);
        double peak = 0.0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, double(std::abs(frame[c])));
        double coefficient = peak > envelope ? attack : release;
        envelope = coefficient * envelope + (1.0 - coefficient) * peak;
        // The floor avoids the logarithm of zero in silence and stands for -180 dB.
        double level = 20.0 * std::log10(std::max(envelope, 1e-9));
        // Zero or negative, in decibels. With threshold -20, ratio 4 and level -8 the target is
        // -17, so the reduction is -9. Make-up gain is added below the threshold too.
        double reduction = level > threshold ? threshold + (level - threshold) / ratio - level : 0.0;
        float gain = float(std::pow(10.0, (reduction + makeUp) / 20.0));
        for (int c = 0; c < channels; ++c)
            out[size_t(f) * size_t(stride) + size_t(c)] = frame[c] * gain;
    }
    // Drops a tiny remainder after silence, so the decay does not run into denormal numbers.
    m_Envelope = envelope < 1e-30 ? 0.0 : envelope;
}
}  // namespace FMOD
