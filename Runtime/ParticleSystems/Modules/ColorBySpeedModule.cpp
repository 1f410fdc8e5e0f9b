#include "Runtime/ParticleSystems/Modules/ColorBySpeedModule.h"

#include <algorithm>

#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/ParticleColor.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleSystemParticles.h"

void ColorBySpeedModule::Apply(const ParticleSystemParticles& particles, uint32_t* colors, size_t from,
                               size_t to) const
{
    const RangeNormalizer normalizer = RangeNormalizer::For(range.x, range.y);
    OptimizedMinMaxGradient forms;
    const OptimizedMinMaxGradient* merged = PrepareParticleGradient(gradient, forms);
    for (size_t i = from; i < to; ++i)
    {
        const float speed = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]);
        const float t = std::clamp(speed * normalizer.scale + normalizer.offset, 0.0f, 1.0f);
        ParticleRandom random = RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kColorBySpeed);
        const uint32_t sampled = SampleParticleGradient(gradient, merged, t, random.NextByte());
        colors[i - from] = ModulateParticleColor(colors[i - from], sampled);
    }
}
