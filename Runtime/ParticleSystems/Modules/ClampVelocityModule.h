/*
 * Holds the settings of the speed limit, keeps them in range and transfers them for storage.
 * Update applies them to a range of particles and changes only the particles, not the module.
 */
#pragma once

#include <cstddef>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class ParticleSystemParticles;

// Limit velocity over lifetime: speeds (or each axis) above the limit over age lose a share of
// the excess per 1/30 s.
class ClampVelocityModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ClampVelocityModule"; }
    ClampVelocityModule() : ParticleSystemModule(false) {}

    // The axis limits count only with separateAxis, as does inWorldSpace; otherwise magnitude
    // alone is used.
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false;
    float dampen = 1.0f;

    // Update relies on these ranges: a dampen above 1 would give pow a negative base, and a
    // negative limit could reverse a particle's direction.
    void CheckConsistency()
    {
        dampen = ClampStoredFloat(dampen, 0.0f, 1.0f);
        for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
            curve->SetScalar(AtLeastStoredFloat(curve->scalar, 0.0f));
    }

    void Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                ParticleSystemParticles& particles, size_t from, size_t to, float dt) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace", kMetaFlagAlignBytes);
        transfer.Transfer(dampen, "dampen");
    }
};
