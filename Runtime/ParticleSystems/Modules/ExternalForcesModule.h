#pragma once

#include <cstddef>

#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class ParticleSystemParticles;

// External forces: the wind zones push particles, directional zones along their axis, spherical
// ones toward their centre with a falloff, scaled by "multiplier".
class ExternalForcesModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ExternalForcesModule"; }
    ExternalForcesModule() : ParticleSystemModule(false) {}

    float multiplier = 1.0f;

    // Main thread, before the update: one record per zone of the engine's list.
    static void AllocateRecords(ParticleSystemRuntimeState& runtime);
    // At the start of the update's frame: the zones' placement and pulsed strength.
    static void FillRecords(ParticleSystemRuntimeState& runtime);
    // Main thread, after the update.
    static void ReleaseRecords(ParticleSystemRuntimeState& runtime);

    void Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                ParticleSystemParticles& particles, size_t from, size_t to, float dt) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};
