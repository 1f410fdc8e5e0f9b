/*
 * Turns a filter shape and its settings into five coefficients and runs interleaved audio through
 * them. Design changes just the coefficients, so a filter can be redesigned between blocks while
 * each channel's history carries on. Until the first design the default coefficients pass the
 * signal unchanged.
 */
#include "Platform/FMOD/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
void BiquadFilter::Design(Shape shape, double frequency, double q, double octaves, double gainDecibels, int rate)
{
    const double pi = 3.14159265358979323846;
    // At 48000 Hz the upper limit is 23520 Hz. This keeps w0 below pi, so the sine that the
    // peaking branch divides by does not reach zero.
    double f0 = std::clamp(frequency, 1.0, 0.49 * double(rate));
    double w0 = 2.0 * pi * f0 / double(rate);
    double cosine = std::cos(w0);
    double sine = std::sin(w0);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    if (shape == Shape::kPeaking)
    {
        // Half the gain in decibels, because numerator and denominator each contribute one factor:
        // 12 dB gives a = 1.995 and a * a = 3.98 at the centre.
        double a = std::pow(10.0, gainDecibels / 40.0);
        double alpha = sine * std::sinh(std::log(2.0) / 2.0 * octaves * w0 / sine);
        b0 = 1.0 + alpha * a;
        b1 = -2.0 * cosine;
        b2 = 1.0 - alpha * a;
        a0 = 1.0 + alpha / a;
        a1 = -2.0 * cosine;
        a2 = 1.0 - alpha / a;
    }
    else
    {
        double alpha = sine / (2.0 * q);
        double edge = shape == Shape::kLowPass ? (1.0 - cosine) / 2.0 : (1.0 + cosine) / 2.0;
        b0 = edge;
        b1 = shape == Shape::kLowPass ? 2.0 * edge : -2.0 * edge;
        b2 = edge;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosine;
        a2 = 1.0 - alpha;
    }
    m_B0 = b0 / a0;
    m_B1 = b1 / a0;
    m_B2 = b2 / a0;
    m_A1 = a1 / a0;
    m_A2 = a2 / a0;
}

void BiquadFilter::Process(const float* in, float* out, unsigned int frames, int channels, int stride)
{
    for (int c = 0; c < channels; ++c)
    {
        double z1 = m_Z1[c];
        double z2 = m_Z2[c];
        for (unsigned int f = 0; f < frames; ++f)
        {
            size_t at = size_t(f) * size_t(stride) + size_t(c);
            double x = in[at];
            double y = m_B0 * x + z1;
            // Needs the old z2, so it must run before the next line replaces it.
            z1 = m_B1 * x - m_A1 * y + z2;
            z2 = m_B2 * x - m_A2 * y;
            out[at] = float(y);
        }
        // A silent tail must not leave denormal numbers behind.
        m_Z1[c] = std::abs(z1) < 1e-30 ? 0.0 : z1;
        m_Z2[c] = std::abs(z2) < 1e-30 ? 0.0 : z2;
    }
}
}  // namespace FMOD
