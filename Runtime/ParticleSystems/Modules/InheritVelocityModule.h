#pragma once

#include <cstdint>

#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/ParticleSystemModule.h"

enum InheritVelocityMode : int32_t
{
    kInheritVelocityInitial = 0,
    kInheritVelocityCurrent = 1,
};

// Inherit velocity: the share of the emitter's velocity particles take.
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

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Curve, "m_Curve");
    }
};
