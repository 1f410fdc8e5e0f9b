/*
 * Slows particles that exceed a speed limit read from curves over their age, easing them towards
 * the limit rather than cutting them at once. Update limits either the length of the total
 * velocity or each axis separately in the module's chosen space. The total includes the animated
 * velocity, but only the particle's own velocity is written.
 */
#include "Runtime/ParticleSystems/Modules/ClampVelocityModule.h"

#include <cmath>

#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/Modules/ModuleSpace.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
// Slower particles get a zero direction, which avoids dividing by a speed near 0.
constexpr float kMinLimitedSpeed = 1e-5f;
// "dampen" is the share of the excess removed per 1/30 s.
constexpr float kDampingRate = 30.0f;

float LimitAmount(float amount, float limit, float k)
{
    // With amount 10, limit 4 and k 0.5 the result is 7: half of the excess of 6 is gone. Amounts
    // within the limit pass unchanged.
    return limit < amount ? limit * k + (1.0f - k) * amount : amount;
}

// A component's magnitude limited, its sign kept (0 counts as positive).
float LimitComponent(float value, float limit, float k)
{
    const float limited = LimitAmount(std::fabs(value), limit, k);
    return value < 0.0f ? -limited : limited;
}
}  // namespace

void ClampVelocityModule::Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                 ParticleSystemParticles& particles, size_t from, size_t to, float dt) const
{
    // Makes the damping independent of frame length. With dampen 0.5, a step of 1/30 s gives k =
    // 0.5; a step of 1/60 s gives about 0.293, and two of those again leave half the excess.
    const float k = 1.0f - std::pow(1.0f - dampen, kDampingRate * dt);
    if (!separateAxis)
    {
        // Only the two-value states read the particle's random value.
        const bool usesRandom = magnitude.UsesMinCurve();
        for (size_t i = from; i < to; ++i)
        {
            const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
            const float speed = Magnitude(v);
            const Vector3f direction = speed > kMinLimitedSpeed ? v / speed : Vector3f(0.0f, 0.0f, 0.0f);
            const float r1 = usesRandom ? RandomFloatFromSeed(particles.randomSeed[i], ParticleRandomOffset::kLimitVelocity)
                                        : 0.0f;
            const float limit = magnitude.Evaluate(particles.agePercent[i] * 0.01f, r1);
            // The animated part is taken out again, so that adding it back later yields the
            // limited total.
            particles.velocity[i] = direction * LimitAmount(speed, limit, k) - particles.animatedVelocity[i];
        }
        return;
    }
    // The limits are given in the module's space: velocities go there and come back.
    const Matrix4x4f* into = SimulationToModuleSpace(main, runtime, inWorldSpace);
    const Matrix4x4f* back = ModuleToSimulationSpace(main, runtime, inWorldSpace);
    for (size_t i = from; i < to; ++i)
    {
        Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        if (into != nullptr)
            v = into->MultiplyVector3(v);
        ParticleRandom random = RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kLimitVelocity);
        const float t = particles.agePercent[i] * 0.01f;
        // Three draws are made whatever the curves' states, so each axis keeps its own place in
        // the particle's sequence.
        const float r1 = random.NextFloat();
        const float r2 = random.NextFloat();
        const float r3 = random.NextFloat();
        const Vector3f limited(LimitComponent(v.x, x.Evaluate(t, r1), k), LimitComponent(v.y, y.Evaluate(t, r2), k),
                               LimitComponent(v.z, z.Evaluate(t, r3), k));
        Vector3f w = limited - particles.animatedVelocity[i];
        if (back != nullptr)
            w = back->MultiplyVector3(w);
        particles.velocity[i] = w;
    }
}
