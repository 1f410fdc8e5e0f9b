/*
 * Multiplies a gradient colour, picked by each particle's age, into the caller's buffer. A single
 * baked gradient takes a short loop of its own, and the other states go through the general
 * sampler with an optional random byte.
 */
#include "Runtime/ParticleSystems/Modules/ColorModule.h"

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/ParticleSystems/Curves/MinMaxGradient.h"
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

void ColorModule::Apply(const ParticleSystemParticles& particles, uint32_t* colors, size_t from, size_t to) const
{
    OptimizedMinMaxGradient forms;
    const OptimizedMinMaxGradient* merged = PrepareParticleGradient(gradient, forms);
    // The null check matters: a gradient state without a merged form must fall through to the
    // general loop, which hands the null on to the sampler.
    if (gradient.minMaxState == kMinMaxGradientGradient && merged != nullptr)
    {
        // One baked gradient: the loop samples it directly, with no state to choose per particle.
        const BakedGradient& baked = merged->maxGradient;
        // Age is a percentage, so 25 samples the gradient at 0.25.
        for (size_t i = from; i < to; ++i)
            colors[i - from] = ModulateParticleColor(colors[i - from], EvaluateBakedGradient(baked, particles.agePercent[i] * 0.01f));
        return;
    }
    const bool usesRandom = gradient.UsesRandom();
    for (size_t i = from; i < to; ++i)
    {
        const float t = particles.agePercent[i] * 0.01f;
        // Only the two-value states read the particle's random byte.
        const uint32_t b =
            usesRandom ? RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kColorOverLifetime).NextByte() : 0u;
        const uint32_t sampled = SampleParticleGradient(gradient, merged, t, b);
        colors[i - from] = ModulateParticleColor(colors[i - from], sampled);
    }
}
