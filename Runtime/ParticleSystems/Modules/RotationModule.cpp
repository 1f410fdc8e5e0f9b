/*
 * Turns particles by their curves in two ways: Update adds rates to the angular velocities, while
 * UpdateProcedural adds the integrated rate straight to the rotations. Both draw the sign and the
 * blend from the particle's seed at the same offsets, so a particle gets the same ones either way.
 */
#include "Runtime/ParticleSystems/Modules/RotationModule.h"

#include "Runtime/ParticleSystems/Modules/IntegratedCurvePair.h"
#include "Runtime/ParticleSystems/Modules/RotationRates.h"

void RotationModule::AxisCurves(const MinMaxCurve* curves[3]) const
{
    curves[0] = separateAxes ? &x : &curve;
    curves[1] = separateAxes ? &y : &curve;
    curves[2] = &curve;
}

void RotationModule::Update(ParticleSystemParticles& particles, size_t from, size_t to, float randomizeDirection) const
{
    const MinMaxCurve* curves[3];
    AxisCurves(curves);
    // agePercent counts in hundredths, so 50 reads the curve at 0.5.
    AddRotationRates(particles, from, to, curves, ParticleRandomOffset::kRotationOverLifetime, randomizeDirection,
                     [&particles](size_t i) { return particles.agePercent[i] * 0.01f; });
}

void RotationModule::UpdateProcedural(ParticleSystemParticles& particles, float randomizeDirection) const
{
    struct Axis
    {
        const MinMaxCurve* curve;
        float* rotation;
    };
    // With separate axes all three turn (X and Y where the storage keeps them); else Z alone.
    Axis axes[3];
    int count = 0;
    if (separateAxes && particles.Has3DRotation())
    {
        axes[count++] = {&x, particles.rotationX.data()};
        axes[count++] = {&y, particles.rotationY.data()};
    }
    axes[count++] = {&curve, particles.rotation.data()};
    for (int a = 0; a < count; ++a)
    {
        const MinMaxCurve& axisCurve = *axes[a].curve;
        // Built once per axis, because the integral is the same for every particle.
        const IntegratedCurvePair integral(axisCurve, axisCurve.optimized, IntegratedCurvePair::kFirstIntegral);
        for (size_t i = 0; i < particles.Count(); ++i)
        {
            const uint32_t seed = particles.randomSeed[i];
            const float sign =
                RandomFloatFromSeed(seed, ParticleRandomOffset::kRotationDirection) <= randomizeDirection ? -1.0f : 1.0f;
            const float r = RandomFloatFromSeed(seed, ParticleRandomOffset::kRotationOverLifetime);
            const float lifetime = 1.0f / particles.invStartLifetime[i];
            // The integral is over normalised time, so the lifetime scales it: a constant rate of
            // 2 at half of a 5 second life turns by 2 x 0.5 x 5 = 5. It is added to the rotation
            // already stored.
            axes[a].rotation[i] += sign * lifetime * integral.BlendAt(particles.agePercent[i] * 0.01f, r);
        }
    }
}
