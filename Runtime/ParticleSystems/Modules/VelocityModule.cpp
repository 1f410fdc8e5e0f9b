/*
 * Adds a curve-driven velocity to particles in two ways. Update adds the current velocity to the
 * animated velocity of a slice, while UpdateProcedural also moves each particle by the distance
 * travelled since its birth, taken from the curves' integrals. Both convert from the module's
 * space to the simulation's and seed their random numbers alike, so a particle blends its curves
 * with the same values either way. GetBounds uses the same integrals to limit the travel.
 */
#include "Runtime/ParticleSystems/Modules/VelocityModule.h"

#include "Runtime/ParticleSystems/Modules/AxisCurvePaths.h"
#include "Runtime/ParticleSystems/Modules/IntegratedCurvePair.h"
#include "Runtime/ParticleSystems/Modules/ProceduralBounds.h"
#include "Runtime/ParticleSystems/Modules/ModuleSpace.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

void VelocityModule::Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                            ParticleSystemParticles& particles, size_t from, size_t to) const
{
    if (from == to)
        return;
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    // A null matrix means that the velocities are used without conversion.
    const Matrix4x4f* space = ModuleToSimulationSpace(main, runtime, inWorldSpace);
    WithAxisCurvePath(curves, [&](auto path) {
        constexpr AxisCurvePath kPath = decltype(path)::value;
        for (size_t i = from; i < to; ++i)
        {
            const float t = particles.agePercent[i] * 0.01f;
            float r[3] = {0.0f, 0.0f, 0.0f};
            if constexpr (ModuleCurvePathUsesRandom(ModulePathOf(kPath)))
            {
                // Three draws in x, y, z order from one generator. UpdateProcedural draws in the
                // same order from the same seed, so changing one side alone would give a particle
                // different velocities in the two methods.
                ParticleRandom random =
                    RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kVelocityOverLifetime);
                for (float& value : r)
                    value = random.NextFloat();
            }
            Vector3f v(EvaluateAxisCurve<kPath>(x, t, r[0]), EvaluateAxisCurve<kPath>(y, t, r[1]),
                       EvaluateAxisCurve<kPath>(z, t, r[2]));
            if (space != nullptr)
                v = space->MultiplyVector3(v);
            // Added rather than assigned, so what is already in the animated velocity stays.
            particles.animatedVelocity[i] += v;
        }
    });
    particles.animatedVelocityMayBeNonZero = true;
}

namespace
{
// The velocity now by the curve's state, for the procedural placement.
float ProceduralVelocityValue(const MinMaxCurve& curve, float t, float r)
{
    // The polynomials are read without the scalar, while the plain curves are multiplied by it.
    // The default case blends the two bounds by r: with bounds 2 and 6, an r of 0.25 gives 0.75 *
    // 2 + 0.25 * 6 = 3.
    switch (curve.minMaxState)
    {
    case kMinMaxScalar:
        return curve.scalar;
    case kMinMaxCurve:
        return curve.optimized ? curve.maxPolynomial.Evaluate(t) : curve.maxCurve.EvaluateWithoutCache(t) * curve.scalar;
    default:
        if (curve.optimized)
            return (1.0f - r) * curve.minPolynomial.Evaluate(t) + r * curve.maxPolynomial.Evaluate(t);
        return (1.0f - r) * (curve.minCurve.EvaluateWithoutCache(t) * curve.scalar) +
               r * (curve.maxCurve.EvaluateWithoutCache(t) * curve.scalar);
    }
}
}  // namespace

void VelocityModule::UpdateProcedural(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                      ParticleSystemParticles& particles) const
{
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    // One flag serves all three axes, so a single axis without polynomials takes the other two off
    // the polynomial integrals as well.
    const bool polynomials = x.optimized && y.optimized && z.optimized;
    // Built once ahead of the loop, because the integrals depend on the curves and not on the
    // particle.
    const IntegratedCurvePair integrals[3] = {
        IntegratedCurvePair(x, polynomials, IntegratedCurvePair::kFirstIntegral),
        IntegratedCurvePair(y, polynomials, IntegratedCurvePair::kFirstIntegral),
        IntegratedCurvePair(z, polynomials, IntegratedCurvePair::kFirstIntegral)};
    const Matrix4x4f* space = ModuleToSimulationSpace(main, runtime, inWorldSpace);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float t = particles.agePercent[i] * 0.01f;
        ParticleRandom random = RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kVelocityOverLifetime);
        float travelled[3];
        float now[3];
        for (int k = 0; k < 3; ++k)
        {
            const float r = random.NextFloat();
            // The integral runs over the share of life, and dividing by the inverse lifetime turns
            // it into distance: a constant velocity of 2 at half of a 4 second life gives 1 / 0.25
            // = 4.
            travelled[k] = integrals[k].BlendAt(t, r) / particles.invStartLifetime[i];
            now[k] = ProceduralVelocityValue(*curves[k], t, r);
        }
        Vector3f offset(travelled[0], travelled[1], travelled[2]);
        Vector3f velocity(now[0], now[1], now[2]);
        if (space != nullptr)
        {
            offset = space->MultiplyVector3(offset);
            velocity = space->MultiplyVector3(velocity);
        }
        // The offset covers the whole life so far, so it must be added once to a position that
        // doesn't yet include this module's travel.
        particles.position[i] += offset;
        particles.animatedVelocity[i] += velocity;
    }
    particles.animatedVelocityMayBeNonZero = true;
}

void VelocityModule::GetBounds(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& worldToLocal,
                               float longestLifetime) const
{
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    for (int k = 0; k < 3; ++k)
    {
        // The integral's extremes, not its end value, set the box, so a particle that goes out and
        // comes back stays covered.
        const CurveValueRange range = IntegralRangeOf(*curves[k]);
        boxMin[k] = range.min * longestLifetime;
        boxMax[k] = range.max * longestLifetime;
    }
    if (inWorldSpace)
        RotateBoundsBox(worldToLocal, boxMin, boxMax);
}
