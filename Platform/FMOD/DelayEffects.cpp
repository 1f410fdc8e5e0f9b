/*
 * Builds echo, chorus and pitch shift from one ring buffer of past samples per channel. The
 * constructors size the buffers for the longest delay the parameter ranges allow, so the block
 * loops neither allocate nor check distances against the length. Whether a loop reads before or
 * after it writes decides what a distance of 1 means, so that order must be kept.
 */
#include "Platform/FMOD/DelayEffects.h"

#include <algorithm>
#include <cmath>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
namespace
{
constexpr double kTwoPi = 6.28318530717958647692;
constexpr float kLongestEchoMs = 5000.0f;
constexpr float kLongestPitchWindowMs = 100.0f;
constexpr float kLongestChorusMs = 100.0f;

// Rounds to the nearest sample: 10 ms at 44100 Hz is 441.
size_t SamplesOf(double milliseconds, int rate)
{
    return size_t(std::lround(milliseconds * double(rate) / 1000.0));
}
}  // namespace

float DelayLine::ReadFractional(double distance) const
{
    // A distance of 2.25 gives three quarters of Read(2) plus a quarter of Read(3). The limits
    // below keep both reads inside the 1 to length range that Read requires.
    auto whole = size_t(distance);
    double fraction = distance - double(whole);
    float nearer = Read(std::max<size_t>(whole, 1));
    float farther = Read(std::min(whole + 1, m_Samples.size()));
    return float(nearer + (farther - nearer) * fraction);
}

EchoEffect::EchoEffect(int rate)
    : BuiltInEffect({{"Delay", 10.0f, kLongestEchoMs, 500.0f},
                     {"Decay ratio", 0.0f, 1.0f, 0.5f},
                     {"Dry mix", 0.0f, 1.0f, 1.0f},
                     {"Wet mix", 0.0f, 1.0f, 1.0f}},
                    rate)
{
    for (DelayLine& line : m_Lines)
        line.Allocate(SamplesOf(kLongestEchoMs, Rate()) + 1);
}

void EchoEffect::ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride)
{
    // At least 1, because a distance of 0 would wrap round to the oldest sample in the line.
    size_t delay = std::max<size_t>(SamplesOf(Value(FMOD_DSP_ECHO_DELAY), Rate()), 1);
    float feedback = Value(FMOD_DSP_ECHO_DECAYRATIO);
    float dry = Value(FMOD_DSP_ECHO_DRYMIX);
    float wet = Value(FMOD_DSP_ECHO_WETMIX);
    for (int c = 0; c < channels; ++c)
        for (unsigned int f = 0; f < frames; ++f)
        {
            size_t at = size_t(f) * size_t(stride) + size_t(c);
            float x = in[at];
            // Reading before writing makes the distance exactly the delay. The line stores input
            // plus feedback, so with a ratio of 0.5 a single click returns at 1, 0.5, 0.25 and so
            // on.
            float delayed = m_Lines[c].Read(delay);
            m_Lines[c].Write(x + feedback * delayed);
            out[at] = dry * x + wet * delayed;
        }
}

ChorusEffect::ChorusEffect(int rate)
    : BuiltInEffect({{"Dry mix", 0.0f, 1.0f, 0.5f},
                     {"Wet mix", 0.0f, 1.0f, 0.5f},
                     {"Delay", 0.1f, kLongestChorusMs, 40.0f},
                     {"Rate", 0.0f, 20.0f, 0.8f},
                     {"Depth", 0.0f, 1.0f, 0.03f}},
                    rate)
{
    // The deepest modulation doubles the longest delay.
    for (DelayLine& line : m_Lines)
        line.Allocate(SamplesOf(2.0 * kLongestChorusMs, Rate()) + 2);
}

void ChorusEffect::ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride)
{
    float dry = Value(FMOD_DSP_CHORUS_DRYMIX);
    float wet = Value(FMOD_DSP_CHORUS_WETMIX);
    double delay = double(Value(FMOD_DSP_CHORUS_DELAY)) * double(Rate()) / 1000.0;
    double depth = Value(FMOD_DSP_CHORUS_DEPTH);
    double step = kTwoPi * double(Value(FMOD_DSP_CHORUS_RATE)) / double(Rate());
    double phase = m_Phase;
    for (unsigned int f = 0; f < frames; ++f)
    {
        // A 40 ms delay at 48000 Hz is 1920 samples, and a depth of 0.03 moves it between 1862.4
        // and 1977.6. The floor of 1 is the newest sample available, as this frame is written
        // after the read. All channels share the distance.
        double distance = std::max(delay * (1.0 + depth * std::sin(phase)), 1.0);
        for (int c = 0; c < channels; ++c)
        {
            size_t at = size_t(f) * size_t(stride) + size_t(c);
            float x = in[at];
            out[at] = dry * x + wet * m_Lines[c].ReadFractional(distance);
            m_Lines[c].Write(x);
        }
        // Wrapping keeps the phase small, so adding the step does not lose precision over a long
        // run.
        phase = std::fmod(phase + step, kTwoPi);
    }
    m_Phase = phase;
}

PitchShiftEffect::PitchShiftEffect(int rate)
    : BuiltInEffect({{"Pitch", 0.5f, 2.0f, 1.0f}, {"Window size", 10.0f, kLongestPitchWindowMs, 50.0f}}, rate)
{
    for (DelayLine& line : m_Lines)
        line.Allocate(SamplesOf(kLongestPitchWindowMs, Rate()) + 2);
}

void PitchShiftEffect::ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride)
{
    const double window = double(Value(FMOD_DSP_PITCHSHIFT_WINDOWSIZE)) * double(Rate()) / 1000.0;
    // A 50 ms window at 48000 Hz is 2400 samples. Pitch 2 gives a drift of -1/2400, so the
    // distance shrinks by one sample per frame and the read advances two.
    const double drift = (1.0 - double(Value(FMOD_DSP_PITCHSHIFT_PITCH))) / window;
    double phase = m_Phase;
    for (unsigned int f = 0; f < frames; ++f)
    {
        const double other = phase + 0.5 < 1.0 ? phase + 0.5 : phase - 0.5;
        const double fade = std::sin(0.5 * kTwoPi * phase);
        const double first = fade * fade;
        for (int c = 0; c < channels; ++c)
        {
            size_t at = size_t(f) * size_t(stride) + size_t(c);
            // Written before the reads, so a distance of 1 is the current sample and the shortest
            // delay is none.
            m_Lines[c].Write(in[at]);
            out[at] = float(first * m_Lines[c].ReadFractional(1.0 + phase * window) +
                            (1.0 - first) * m_Lines[c].ReadFractional(1.0 + other * window));
        }
        phase += drift;
        // Subtracting the floor wraps both ways, as the drift is negative for pitches above 1:
        // -0.25 becomes 0.75.
        phase -= std::floor(phase);
    }
    m_Phase = phase;
}
}  // namespace FMOD
