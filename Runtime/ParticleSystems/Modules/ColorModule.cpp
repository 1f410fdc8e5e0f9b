#include "Runtime/ParticleSystems/Modules/ColorModule.h"

#include "Runtime/ParticleSystems/ParticleColor.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleSystemParticles.h"

void ColorModule::Apply(const ParticleSystemParticles& particles, uint32_t* colors, size_t from, size_t to) const
{
    OptimizedMinMaxGradient forms;
    const OptimizedMinMaxGradient* merged = PrepareParticleGradient(gradient, forms);
    for (size_t i = from; i < to; ++i)
    {
        const float t = particles.agePercent[i] * 0.01f;
        ParticleRandom random = RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kColorOverLifetime);
        const uint32_t sampled = SampleParticleGradient(gradient, merged, t, random.NextByte());
        colors[i - from] = ModulateParticleColor(colors[i - from], sampled);
    }
}
