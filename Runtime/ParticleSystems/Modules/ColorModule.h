#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ParticleSystems/Curves/MinMaxGradient.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

class ParticleSystemParticles;

// Colour over lifetime: the particles' colours modulated by the gradient over their age.
class ColorModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ColorModule"; }
    ColorModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;

    // colors[i - from] *= the gradient at particle i's age, for i in [from, to).
    void Apply(const ParticleSystemParticles& particles, uint32_t* colors, size_t from, size_t to) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
    }
};
