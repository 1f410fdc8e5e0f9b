#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

class ParticleSystemParticles;

// Rotation over lifetime: angular velocities about Z, or about each axis.
class RotationModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "RotationModule"; }
    RotationModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve curve;
    bool separateAxes = false;

    // Adds each particle's rate over its age to its angular velocities, turned by its direction
    // sign (negative when its draw is at most `randomizeDirection`).
    void Update(ParticleSystemParticles& particles, size_t from, size_t to, float randomizeDirection) const;
    // Placement by age: each rotation turned by the rate's integral over the particle's life so far.
    void UpdateProcedural(ParticleSystemParticles& particles, float randomizeDirection) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        TransferRotationCurves(transfer);
    }

protected:
    // The curve of each axis, X, Y and Z: its own with separate axes, else "curve" for all.
    void AxisCurves(const MinMaxCurve* curves[3]) const;

    template <class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(curve, "curve");
        transfer.Transfer(separateAxes, "separateAxes", kMetaFlagAlignBytes);
    }
};
