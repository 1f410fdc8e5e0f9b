/*
 * Scales a slice of particle sizes by a curve read at each particle's age, with the curve path
 * fixed at compile time inside the loop.
 */
#include "Runtime/ParticleSystems/Modules/SizeModule.h"

#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/Modules/ModuleCurvePaths.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

void SizeModule::Apply(const ParticleSystemParticles& particles, float* sizes, size_t from, size_t to) const
{
    WithModuleCurvePath(curve, [&](auto path) {
        constexpr ModuleCurvePath kPath = decltype(path)::value;
        for (size_t i = from; i < to; ++i)
        {
            const float r = ModuleCurvePathUsesRandom(kPath)
                                ? RandomFloatFromSeed(particles.randomSeed[i], ParticleRandomOffset::kSizeOverLifetime)
                                : 0.0f;
            // Ages are stored as percentages and the curve takes a share of the life: 50 becomes
            // 0.5.
            const float f = EvaluateModuleCurve<kPath>(curve, particles.agePercent[i] * 0.01f, r);
            // Negative and not-a-number factors both become 0 here.
            sizes[i - from] *= f > 0.0f ? f : 0.0f;
        }
    });
}
