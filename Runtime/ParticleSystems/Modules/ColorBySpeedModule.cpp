/*
 * Maps each particle's speed to a gradient position and multiplies the sampled colour into the
 * caller's buffer, preparing the range mapping and the gradient once before the loop.
 */
#include "Runtime/ParticleSystems/Modules/ColorBySpeedModule.h"

#include <algorithm>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

void ColorBySpeedModule::Apply(const ParticleSystemParticles& particles, uint32_t* colors, size_t from,
                               size_t to) const
{
    const RangeNormalizer normalizer = RangeNormalizer::For(range.x, range.y);
    OptimizedMinMaxGradient forms;
    const OptimizedMinMaxGradient* merged = PrepareParticleGradient(gradient, forms);
    const bool usesRandom = gradient.UsesRandom();
    for (size_t i = from; i < to; ++i)
    {
        // Animated velocity counts towards the speed, and direction does not matter.
        const float speed = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]);
        // The clamp gives speeds beyond either end of the range the gradient's end colours.
        const float t = std::clamp(speed * normalizer.scale + normalizer.offset, 0.0f, 1.0f);
        // Only the two-value states read the particle's random byte.
        const uint32_t b =
            usesRandom ? RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kColorBySpeed).NextByte() : 0u;
        const uint32_t sampled = SampleParticleGradient(gradient, merged, t, b);
        // The buffer starts at particle from: with from 64, particle 64 is colors[0].
        colors[i - from] = ModulateParticleColor(colors[i - from], sampled);
    }
}
