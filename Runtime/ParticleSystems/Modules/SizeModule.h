#pragma once

#include <cstddef>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

class ParticleSystemParticles;

// Size over lifetime: the particles' sizes scaled by the curve over their age.
class SizeModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "SizeModule"; }
    SizeModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;

    // sizes[i - from] *= max(curve at particle i's age, 0), for i in [from, to).
    void Apply(const ParticleSystemParticles& particles, float* sizes, size_t from, size_t to) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
};
