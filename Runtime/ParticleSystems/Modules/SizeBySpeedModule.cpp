/*
 * Scales a slice of particle sizes by a curve read at each particle's speed. The curve path is
 * chosen once per call and is a compile-time constant inside the loop, so each path gets its own
 * copy of the loop.
 */
#include "Runtime/ParticleSystems/Modules/SizeBySpeedModule.h"

#include <algorithm>

#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/Modules/ModuleCurvePaths.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

void SizeBySpeedModule::Apply(const ParticleSystemParticles& particles, float* sizes, size_t from, size_t to) const
{
    const RangeNormalizer normalizer = RangeNormalizer::For(range.x, range.y);
    WithModuleCurvePath(curve, [&](auto path) {
        constexpr ModuleCurvePath kPath = decltype(path)::value;
        for (size_t i = from; i < to; ++i)
        {
            const float speed = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]);
            // Speeds outside the range read the curve at its nearer end, since the position is
            // clamped to 0 to 1.
            const float t = std::clamp(speed * normalizer.scale + normalizer.offset, 0.0f, 1.0f);
            const float r = ModuleCurvePathUsesRandom(kPath)
                                ? RandomFloatFromSeed(particles.randomSeed[i], ParticleRandomOffset::kSizeBySpeed)
                                : 0.0f;
            const float f = EvaluateModuleCurve<kPath>(curve, t, r);
            // The comparison is false for a not-a-number value too, so such a particle gets size
            // 0.
            sizes[i - from] *= f > 0.0f ? f : 0.0f;
        }
    });
}
