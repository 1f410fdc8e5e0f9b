/*
 * Applies an acceleration given by three curves over particle age, either stepwise or in closed
 * form. Update evaluates the curves at the current age and adds force times dt to the velocity,
 * while UpdateProcedural adds the integrals over the life so far to position and velocity. Both
 * take their blends from the particle's seed with the same offset and in x, y, z order, so a
 * particle follows the same curve blend in either; the per-frame random mode of Update uses the
 * module's shared generator instead.
 */
#include "Runtime/ParticleSystems/Modules/ForceModule.h"

#include "Runtime/ParticleSystems/Modules/AxisCurvePaths.h"
#include "Runtime/ParticleSystems/Modules/IntegratedCurvePair.h"
#include "Runtime/ParticleSystems/Modules/ProceduralBounds.h"
#include "Runtime/ParticleSystems/Modules/ModuleSpace.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
void AddForce(ParticleSystemParticles& particles, size_t i, Vector3f force, const Matrix4x4f* space, float dt)
{
    // A null matrix means the force is already in simulation space.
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
            // Separate statements fix the draw order as x, y, z; calls placed inside the argument
            // list would have no specified order. The three draws happen whatever the curve states
            // are, so the sequence depends only on how many particles came before.
            const float rx = random.NextFloat();
            const float ry = random.NextFloat();
            const float rz = random.NextFloat();
            AddForce(particles, i, Vector3f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz)), space, dt);
        }
        return;
    }
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    // The path arrives as a type, so the choice of curve evaluation and the need for random
    // numbers are settled at compile time, outside the particle loop.
    WithAxisCurvePath(curves, [&](auto path) {
        constexpr AxisCurvePath kPath = decltype(path)::value;
        for (size_t i = from; i < to; ++i)
        {
            const float t = particles.agePercent[i] * 0.01f;
            float r[3] = {0.0f, 0.0f, 0.0f};
            if constexpr (ModuleCurvePathUsesRandom(ModulePathOf(kPath)))
            {
                // Reseeding from the particle's own seed gives the same three blends at every
                // step, so the force moves along one curve instead of jittering.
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

void ForceModule::UpdateProcedural(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                   ParticleSystemParticles& particles) const
{
    // One curve without the optimized form switches all three axes away from polynomials.
    const bool polynomials = x.optimized && y.optimized && z.optimized;
    const IntegratedCurvePair first[3] = {IntegratedCurvePair(x, polynomials, IntegratedCurvePair::kFirstIntegral),
                                          IntegratedCurvePair(y, polynomials, IntegratedCurvePair::kFirstIntegral),
                                          IntegratedCurvePair(z, polynomials, IntegratedCurvePair::kFirstIntegral)};
    const IntegratedCurvePair second[3] = {IntegratedCurvePair(x, polynomials, IntegratedCurvePair::kSecondIntegral),
                                           IntegratedCurvePair(y, polynomials, IntegratedCurvePair::kSecondIntegral),
                                           IntegratedCurvePair(z, polynomials, IntegratedCurvePair::kSecondIntegral)};
    const Matrix4x4f* space = ModuleToSimulationSpace(main, runtime, inWorldSpace);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float t = particles.agePercent[i] * 0.01f;
        // The storage keeps only the inverse: 0.2 means a lifetime of 5 seconds.
        const float lifetime = 1.0f / particles.invStartLifetime[i];
        // The seed's blends, also when the per-frame blend drives the stepped update.
        ParticleRandom random = RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kForceOverLifetime);
        Vector3f dv;
        Vector3f dp;
        for (int k = 0; k < 3; ++k)
        {
            const float r = random.NextFloat();
            // The integrals run over normalised age, so velocity needs one factor of lifetime and
            // position two. A constant force of 2 with lifetime 5 at t 0.4 has integrals 0.8 and
            // 0.16, giving a velocity change of 4 and a displacement of 4, as 2 seconds of that
            // acceleration should.
            dv[k] = lifetime * first[k].BlendAt(t, r);
            dp[k] = lifetime * lifetime * second[k].BlendAt(t, r);
        }
        if (space != nullptr)
        {
            dv = space->MultiplyVector3(dv);
            dp = space->MultiplyVector3(dp);
        }
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

void ForceModule::GetBounds(float time, const Matrix4x4f& worldToLocal, Vector3f& boxMin, Vector3f& boxMax) const
{
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    const float time2 = time * time;
    for (int k = 0; k < 3; ++k)
    {
        // A range of -1 to 3 over 2 seconds gives -4 to 12 on this axis.
        const CurveValueRange range = curves[k]->GetScalarRange();
        boxMin[k] = range.min * time2;
        boxMax[k] = range.max * time2;
    }
    // The rotation mixes the axes, so it has to wait until all three are filled.
    if (inWorldSpace)
        RotateBoundsBox(worldToLocal, boxMin, boxMax);
}
