#include "Runtime/ParticleSystems/Modules/ForceModule.h"

#include "Runtime/ParticleSystems/Modules/AxisCurvePaths.h"
#include "Runtime/ParticleSystems/Modules/ModuleSpace.h"
#include "Runtime/ParticleSystems/ParticleSystemParticles.h"

namespace
{
void AddForce(ParticleSystemParticles& particles, size_t i, Vector3f force, const Matrix4x4f* space, float dt)
{
    if (space != nullptr)
        force = space->MultiplyVector3(force);
    particles.velocity[i] += force * dt;
}
}  // namespace

void ForceModule::Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                         ParticleSystemParticles& particles, size_t from, size_t to, float dt)
{
    const Matrix4x4f* space = ModuleToSimulationSpace(main, runtime, inWorldSpace);
    if (randomizePerFrame)
    {
        // Fresh blends every step, from the module's own generator in particle order.
        for (size_t i = from; i < to; ++i)
        {
            const float t = particles.agePercent[i] * 0.01f;
            const float rx = random.NextFloat();
            const float ry = random.NextFloat();
            const float rz = random.NextFloat();
            AddForce(particles, i, Vector3f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz)), space, dt);
        }
        return;
    }
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    WithAxisCurvePath(curves, [&](auto path) {
        constexpr AxisCurvePath kPath = decltype(path)::value;
        for (size_t i = from; i < to; ++i)
        {
            const float t = particles.agePercent[i] * 0.01f;
            float r[3] = {0.0f, 0.0f, 0.0f};
            if constexpr (ModuleCurvePathUsesRandom(ModulePathOf(kPath)))
            {
                ParticleRandom seeded = RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kForceOverLifetime);
                for (float& value : r)
                    value = seeded.NextFloat();
            }
            const Vector3f force(EvaluateAxisCurve<kPath>(x, t, r[0]), EvaluateAxisCurve<kPath>(y, t, r[1]),
                                 EvaluateAxisCurve<kPath>(z, t, r[2]));
            AddForce(particles, i, force, space, dt);
        }
    });
}
