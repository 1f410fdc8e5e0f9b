#include "Runtime/ParticleSystems/Modules/VelocityModule.h"

#include "Runtime/ParticleSystems/Modules/AxisCurvePaths.h"
#include "Runtime/ParticleSystems/Modules/ModuleSpace.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleSystemParticles.h"

void VelocityModule::Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                            ParticleSystemParticles& particles, size_t from, size_t to) const
{
    if (from == to)
        return;
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    const Matrix4x4f* space = ModuleToSimulationSpace(main, runtime, inWorldSpace);
    WithAxisCurvePath(curves, [&](auto path) {
        constexpr AxisCurvePath kPath = decltype(path)::value;
        for (size_t i = from; i < to; ++i)
        {
            const float t = particles.agePercent[i] * 0.01f;
            float r[3] = {0.0f, 0.0f, 0.0f};
            if constexpr (ModuleCurvePathUsesRandom(ModulePathOf(kPath)))
            {
                ParticleRandom random =
                    RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kVelocityOverLifetime);
                for (float& value : r)
                    value = random.NextFloat();
            }
            Vector3f v(EvaluateAxisCurve<kPath>(x, t, r[0]), EvaluateAxisCurve<kPath>(y, t, r[1]),
                       EvaluateAxisCurve<kPath>(z, t, r[2]));
            if (space != nullptr)
                v = space->MultiplyVector3(v);
            particles.animatedVelocity[i] += v;
        }
    });
    particles.animatedVelocityMayBeNonZero = true;
}
