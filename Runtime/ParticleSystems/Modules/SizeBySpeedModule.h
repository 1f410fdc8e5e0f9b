#pragma once

#include <cstddef>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/SpeedRange.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

class ParticleSystemParticles;

// Size by speed: the particles' sizes scaled by the curve over their speed in "range".
class SizeBySpeedModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    SizeBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);

    void CheckConsistency() { KeepSpeedRangeLowBelowHigh(range); }
    // sizes[i - from] *= max(curve at particle i's mapped speed, 0), for i in [from, to).
    void Apply(const ParticleSystemParticles& particles, float* sizes, size_t from, size_t to) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kSpeedRangeMetaFlags);
    }
};
