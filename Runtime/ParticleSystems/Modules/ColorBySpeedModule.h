#pragma once

#include "Runtime/ParticleSystems/MinMaxGradient.h"
#include "Runtime/ParticleSystems/Modules/SpeedRange.h"
#include "Runtime/ParticleSystems/ParticleSystemModule.h"

// Colour by speed: the stored gradient and the speeds it spans.
class ColorBySpeedModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;
    Vector2f range = Vector2f(0.0f, 1.0f);

    void CheckConsistency() { KeepSpeedRangeLowBelowHigh(range); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", kSpeedRangeMetaFlags);
    }
};
