/*
 * Adds a curve-scaled share of the emitter's velocity, current or stored at birth, to the
 * particles' animated velocity. That accumulator is cleared by InitialModule::UpdateStep, so the
 * share has to be added again each step, after the clear.
 */
#include "Runtime/ParticleSystems/Modules/InheritVelocityModule.h"

#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/Modules/ModuleCurvePaths.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

void InheritVelocityModule::Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                   ParticleSystemParticles& particles, size_t from, size_t to) const
{
    if (main.moveWithTransform || from == to)
        return;
    const bool curveState = m_Curve.minMaxState == kMinMaxCurve || m_Curve.minMaxState == kMinMaxTwoCurves;
    const bool current = m_Mode == kInheritVelocityCurrent;
    // Initial mode with a constant was applied at birth; other modes add nothing.
    if (!current && !(m_Mode == kInheritVelocityInitial && curveState && particles.HasEmitterVelocity()))
        return;
    WithModuleCurvePath(m_Curve, [&](auto path) {
        constexpr ModuleCurvePath kPath = decltype(path)::value;
        for (size_t i = from; i < to; ++i)
        {
            // The blend comes from the particle's seed, so it stays the same from step to step.
            const float r = ModuleCurvePathUsesRandom(kPath)
                                ? RandomFloatFromSeed(particles.randomSeed[i], ParticleRandomOffset::kInheritVelocity)
                                : 0.0f;
            const float k = EvaluateModuleCurve<kPath>(m_Curve, particles.agePercent[i] * 0.01f, r);
            const Vector3f& source = current ? runtime.emitterVelocity : particles.emitterVelocity[i];
            particles.animatedVelocity[i] += source * k;
        }
    });
    // Tells InitialModule::UpdateStep that there is something to clear; without it the shares
    // would pile up from one step to the next.
    particles.animatedVelocityMayBeNonZero = true;
}
