#include "Runtime/ParticleSystems/Modules/RotationModule.h"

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
    AddRotationRates(particles, from, to, curves, ParticleRandomOffset::kRotationOverLifetime, randomizeDirection,
                     [&particles](size_t i) { return particles.agePercent[i] * 0.01f; });
}
