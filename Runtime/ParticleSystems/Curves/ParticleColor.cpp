/*
 * Blends, modulates and samples particle colours with integer arithmetic on packed words.
 * PrepareParticleGradient runs first, and the pointer it returns goes to SampleParticleGradient
 * for the samples that follow; with a null pointer the gradient states evaluate the Gradient
 * directly. The forms must come from the same setting in the same state as the sample.
 */
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/ParticleSystems/Curves/MinMaxGradient.h"

namespace
{
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

uint32_t GradientColorAt(const Gradient& gradient, const BakedGradient* baked, float t)
{
    return baked != nullptr ? EvaluateBakedGradient(*baked, t) : gradient.Evaluate(t).Packed();
}
}  // namespace

uint32_t BlendParticleColors(uint32_t a, uint32_t b, uint32_t f)
{
    // Negative differences wrap, yet f up to 256 keeps each final channel between its two ends, so
    // the mask recovers it: red 200 toward 100 at f = 128 gives 200 - 50 = 150.
    const uint32_t rb = ((a & 0x00FF00FFu) + ((((b & 0x00FF00FFu) - (a & 0x00FF00FFu)) * f) >> 8)) & 0x00FF00FFu;
    // Green and alpha differences are taken one byte down, so multiplying by f lifts them back
    // into place without a separate shift.
    const uint32_t ga = ((a & 0xFF00FF00u) + f * (((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return rb | ga;
}

uint32_t ModulateParticleColor(uint32_t p, uint32_t m)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t channel = (p >> shift) & 0xFFu;
        const uint32_t factor = ((m >> shift) & 0xFFu) + 1u;
        // Channel 200 with m = 127 gives 200 x 128 / 256 = 100.
        result |= ((channel * factor) >> 8) << shift;
    }
    return result;
}

uint32_t QuantizeParticleTime(float t)
{
    if (!(t > 0.0f))
        return 0;
    if (t > 1.0f)
        return 65535;
    return uint32_t(t * 65535.0f + 0.5f);
}

uint32_t EvaluateBakedGradient(const BakedGradient& form, float t)
{
    const int count = form.count < BakedGradient::kMaxEntries ? form.count : BakedGradient::kMaxEntries;
    if (count < 2)
        return kOpaqueWhite;
    uint32_t q = QuantizeParticleTime(t);
    // Holding q between the outer keys keeps their colours beyond the ends and stops the unsigned
    // q - times[i] below from wrapping.
    if (q < form.times[0])
        q = form.times[0];
    if (q > form.times[count - 1])
        q = form.times[count - 1];
    int i = 0;
    // Stopping at count - 2 leaves i + 1 a valid key.
    while (i < count - 2 && form.times[i + 1] < q)
        ++i;
    const uint32_t f = (form.invDeltas[i + 1] * (q - form.times[i])) >> 16;
    return BlendParticleColors(form.colors[i], form.colors[i + 1], f);
}

uint32_t SampleParticleGradient(const MinMaxGradient& gradient, const OptimizedMinMaxGradient* optimized, float t,
                                uint32_t b)
{
    switch (gradient.minMaxState)
    {
    case kMinMaxGradientGradient:
        return GradientColorAt(gradient.maxGradient, optimized ? &optimized->maxGradient : nullptr, t);
    case kMinMaxGradientTwoColors:
        return BlendParticleColors(gradient.minColor.Packed(), gradient.maxColor.Packed(), b);
    case kMinMaxGradientTwoGradients:
    {
        const uint32_t low = GradientColorAt(gradient.minGradient, optimized ? &optimized->minGradient : nullptr, t);
        const uint32_t high = GradientColorAt(gradient.maxGradient, optimized ? &optimized->maxGradient : nullptr, t);
        // A byte b ends at 255, so the high side is not reached in full: 0 toward 255 gives 254.
        return BlendParticleColors(low, high, b);
    }
    default:
        return gradient.maxColor.Packed();
    }
}

const OptimizedMinMaxGradient* PrepareParticleGradient(const MinMaxGradient& gradient, OptimizedMinMaxGradient& forms)
{
    if (gradient.minMaxState != kMinMaxGradientGradient && gradient.minMaxState != kMinMaxGradientTwoGradients)
        return nullptr;
    gradient.Prepare(forms);
    // The result points into the caller's forms and is valid only while they live.
    return &forms;
}
