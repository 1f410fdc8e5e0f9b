/*
 * Adds rotation rates read by speed instead of age, handing AddRotationRates the inherited axis
 * curves and a function that maps a particle's speed to curve time.
 */
#include "Runtime/ParticleSystems/Modules/RotationBySpeedModule.h"

#include <algorithm>

#include "Runtime/ParticleSystems/Modules/RotationRates.h"

void RotationBySpeedModule::Update(ParticleSystemParticles& particles, size_t from, size_t to,
                                   float randomizeDirection) const
{
    const MinMaxCurve* curves[3];
    AxisCurves(curves);
    // Worked out once, then copied into the function called for each particle.
    const RangeNormalizer normalizer = RangeNormalizer::For(range.x, range.y);
    AddRotationRates(particles, from, to, curves, ParticleRandomOffset::kRotationBySpeed, randomizeDirection,
                     [&particles, normalizer](size_t i) {
                         const float speed = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]);
                         // Speeds that map outside 0 to 1 read the curve at its nearer end.
                         return std::clamp(speed * normalizer.scale + normalizer.offset, 0.0f, 1.0f);
                     });
}
