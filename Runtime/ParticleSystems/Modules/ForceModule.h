#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class ParticleSystemParticles;

// Force over lifetime: an acceleration over age added to the velocities. Its generator serves
// the per-frame random blend.
class ForceModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ForceModule"; }
    ForceModule() : ParticleSystemModule(false) { random.SeedExactly(0); }

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    ParticleRandom random;

    void Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                ParticleSystemParticles& particles, size_t from, size_t to, float dt);
    // Placement by age: the force's first and second integrals over each particle's life so far
    // into its velocity and position.
    void UpdateProcedural(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                          ParticleSystemParticles& particles) const;
    // The force's value range times time^2, through `worldToLocal` when the force is in world space.
    void GetBounds(float time, const Matrix4x4f& worldToLocal, Vector3f& boxMin, Vector3f& boxMax) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame", kMetaFlagAlignBytes);
    }
};
