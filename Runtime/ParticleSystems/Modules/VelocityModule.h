#pragma once

#include <cstddef>

#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/ParticleSystemModule.h"

struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class ParticleSystemParticles;

// Velocity over lifetime: a velocity over each particle's age added to its animated velocity
// every sub-step, in the module's space.
class VelocityModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "VelocityModule"; }
    VelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;

    void Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                ParticleSystemParticles& particles, size_t from, size_t to) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace", kMetaFlagAlignBytes);
    }
};
