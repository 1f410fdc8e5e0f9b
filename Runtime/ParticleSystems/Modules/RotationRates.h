#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/Modules/ModuleCurvePaths.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

// The rotation modules' common pass: for each stored axis, angular velocity += s x rate(t, r),
// with the particle's direction sign s, its blend r from `offset`, and t from `timeOf(i)`. The
// curve of each axis picks its evaluation path once.
template <class TimeOf>
void AddRotationRates(ParticleSystemParticles& particles, size_t from, size_t to, const MinMaxCurve* const curves[3],
                      uint32_t offset, float randomizeDirection, TimeOf timeOf)
{
    if (!particles.HasRotationalSpeed())
        return;
    float* rates[3] = {particles.angularVelocityX.data(), particles.angularVelocityY.data(),
                       particles.angularVelocity.data()};
    const int firstAxis = particles.Has3DRotation() ? 0 : 2;
    for (int axis = firstAxis; axis < 3; ++axis)
    {
        const MinMaxCurve& curve = *curves[axis];
        float* rate = rates[axis];
        WithModuleCurvePath(curve, [&](auto path) {
            constexpr ModuleCurvePath kPath = decltype(path)::value;
            for (size_t i = from; i < to; ++i)
            {
                const uint32_t seed = particles.randomSeed[i];
                const float sign =
                    RandomFloatFromSeed(seed, ParticleRandomOffset::kRotationDirection) <= randomizeDirection ? -1.0f
                                                                                                             : 1.0f;
                const float r = ModuleCurvePathUsesRandom(kPath) ? RandomFloatFromSeed(seed, offset) : 0.0f;
                rate[i] += sign * EvaluateModuleCurve<kPath>(curve, timeOf(i), r);
            }
        });
    }
}
