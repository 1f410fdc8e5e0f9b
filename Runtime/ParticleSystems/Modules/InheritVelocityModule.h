#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

enum InheritVelocityMode : int32_t
{
    kInheritVelocityInitial = 0,
    kInheritVelocityCurrent = 1,
};

struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class ParticleSystemParticles;

// Inherit velocity: the share of the emitter's velocity particles take (world simulation only).
class InheritVelocityModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "InheritVelocityModule"; }
    InheritVelocityModule() : ParticleSystemModule(false) {}

    int32_t m_Mode = kInheritVelocityInitial;
    MinMaxCurve m_Curve;

    // Initial mode with a curve keeps each particle's emitter velocity at birth.
    bool NeedsEmitterVelocityAtBirth() const
    {
        return enabled && m_Mode == kInheritVelocityInitial &&
               (m_Curve.minMaxState == kMinMaxCurve || m_Curve.minMaxState == kMinMaxTwoCurves);
    }

    // Adds k x the emitter's velocity (now, or at birth for the curve states of initial mode) to
    // the animated velocities of [from, to).
    void Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                ParticleSystemParticles& particles, size_t from, size_t to) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Curve, "m_Curve");
    }
};
