#pragma once

#include "Runtime/ParticleSystems/Modules/RotationModule.h"
#include "Runtime/ParticleSystems/Modules/SpeedRange.h"

// Rotation by speed: the rotation curves over the speeds of "range".
class RotationBySpeedModule : public RotationModule
{
public:
    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    Vector2f range = Vector2f(0.0f, 1.0f);

    void CheckConsistency() { KeepSpeedRangeHighAboveLow(range); }
    // Adds each particle's rate at its mapped speed to its angular velocities.
    void Update(ParticleSystemParticles& particles, size_t from, size_t to, float randomizeDirection) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        TransferRotationCurves(transfer);
        transfer.Transfer(range, "range", kSpeedRangeMetaFlags);
    }
};
