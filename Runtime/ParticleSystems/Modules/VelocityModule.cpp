#include "Runtime/ParticleSystems/Modules/VelocityModule.h"

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/ParticleSystemRuntimeState.h"

namespace
{
// The four evaluation paths, chosen for all three curves together.
enum class VelocityPath
{
    kConstants,
    kTwoPolynomials,
    kMaxPolynomials,
    kCurves,
};

bool IsTwoValued(const MinMaxCurve& curve)
{
    return curve.minMaxState == kMinMaxTwoCurves || curve.minMaxState == kMinMaxTwoScalars;
}

VelocityPath ChooseVelocityPath(const MinMaxCurve* const curves[3])
{
    bool allConstant = true;
    bool allOptimized = true;
    bool allTwoValued = true;
    for (int k = 0; k < 3; ++k)
    {
        allConstant &= curves[k]->minMaxState == kMinMaxScalar;
        allOptimized &= curves[k]->optimized;
        allTwoValued &= IsTwoValued(*curves[k]);
    }
    if (allConstant)
        return VelocityPath::kConstants;
    if (allOptimized && allTwoValued)
        return VelocityPath::kTwoPolynomials;
    if (allOptimized)
        return VelocityPath::kMaxPolynomials;
    return VelocityPath::kCurves;
}

template <VelocityPath Path>
float VelocityComponent(const MinMaxCurve& curve, float t, float r)
{
    if constexpr (Path == VelocityPath::kConstants)
        return curve.scalar;
    else if constexpr (Path == VelocityPath::kTwoPolynomials)
        return (1.0f - r) * curve.minPolynomial.Evaluate(t) + r * curve.maxPolynomial.Evaluate(t);
    else if constexpr (Path == VelocityPath::kMaxPolynomials)
        return curve.maxPolynomial.Evaluate(t);
    else
    {
        const float high = curve.maxCurve.EvaluateWithoutCache(t) * curve.scalar;
        if (curve.minMaxState != kMinMaxTwoCurves)
            return high;
        return r * high + (1.0f - r) * (curve.minCurve.EvaluateWithoutCache(t) * curve.scalar);
    }
}

template <VelocityPath Path>
void AddVelocities(const MinMaxCurve* const curves[3], const Matrix4x4f* space, ParticleSystemParticles& particles,
                   size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
    {
        const float t = particles.agePercent[i] * 0.01f;
        float r[3] = {0.0f, 0.0f, 0.0f};
        if constexpr (Path == VelocityPath::kTwoPolynomials || Path == VelocityPath::kCurves)
        {
            ParticleRandom random = RandomFromSeed(particles.randomSeed[i], ParticleRandomOffset::kVelocityOverLifetime);
            for (float& value : r)
                value = random.NextFloat();
        }
        Vector3f v(VelocityComponent<Path>(*curves[0], t, r[0]), VelocityComponent<Path>(*curves[1], t, r[1]),
                   VelocityComponent<Path>(*curves[2], t, r[2]));
        if (space != nullptr)
            v = space->MultiplyVector3(v);
        particles.animatedVelocity[i] += v;
    }
}
}  // namespace

void VelocityModule::Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                            ParticleSystemParticles& particles, size_t from, size_t to) const
{
    if (from == to)
        return;
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    // Values given in the other space than the simulation's go through that space's matrix.
    const bool simulatesInWorld = !main.moveWithTransform;
    const Matrix4x4f* space = nullptr;
    if (simulatesInWorld && !inWorldSpace)
        space = &runtime.emitterMatrix;
    else if (!simulatesInWorld && inWorldSpace)
        space = &runtime.inverseEmitterMatrix;
    switch (ChooseVelocityPath(curves))
    {
    case VelocityPath::kConstants:
        AddVelocities<VelocityPath::kConstants>(curves, space, particles, from, to);
        break;
    case VelocityPath::kTwoPolynomials:
        AddVelocities<VelocityPath::kTwoPolynomials>(curves, space, particles, from, to);
        break;
    case VelocityPath::kMaxPolynomials:
        AddVelocities<VelocityPath::kMaxPolynomials>(curves, space, particles, from, to);
        break;
    case VelocityPath::kCurves:
        AddVelocities<VelocityPath::kCurves>(curves, space, particles, from, to);
        break;
    }
    particles.animatedVelocityMayBeNonZero = true;
}
