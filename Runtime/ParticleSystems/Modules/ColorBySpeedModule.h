#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ParticleSystems/Curves/MinMaxGradient.h"
#include "Runtime/ParticleSystems/Modules/SpeedRange.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

class ParticleSystemParticles;

// Colour by speed: the particles' colours modulated by the gradient over their speed in "range".
class ColorBySpeedModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;
    Vector2f range = Vector2f(0.0f, 1.0f);

    void CheckConsistency() { KeepSpeedRangeLowBelowHigh(range); }
    // colors[i - from] *= the gradient at particle i's mapped speed, for i in [from, to).
    void Apply(const ParticleSystemParticles& particles, uint32_t* colors, size_t from, size_t to) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", kSpeedRangeMetaFlags);
    }
};
