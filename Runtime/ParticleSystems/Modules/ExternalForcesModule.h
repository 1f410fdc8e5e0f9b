#pragma once

#include "Runtime/ParticleSystems/ParticleSystemModule.h"

// External forces: the scale of the wind zones' push.
class ExternalForcesModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ExternalForcesModule"; }
    ExternalForcesModule() : ParticleSystemModule(false) {}

    float multiplier = 1.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};
