#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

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
    // Placement by age: every particle moved by the velocity's integral over its life so far,
    // its animated velocity given the velocity now.
    void UpdateProcedural(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                          ParticleSystemParticles& particles) const;
    // The travel the module can add within a life of `longestLifetime` seconds.
    void GetBounds(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& worldToLocal, float longestLifetime) const;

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
