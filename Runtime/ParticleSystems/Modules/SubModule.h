#pragma once

#include "Runtime/ParticleSystems/ParticleObjectReference.h"
#include "Runtime/ParticleSystems/ParticleSystemModule.h"

// Sub-emitters: the systems that birth, collision and death events start.
class SubModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "SubModule"; }
    SubModule() : ParticleSystemModule(false) {}

    ParticleSystemReference subEmitterBirth;
    ParticleSystemReference subEmitterBirth1;
    ParticleSystemReference subEmitterCollision;
    ParticleSystemReference subEmitterCollision1;
    ParticleSystemReference subEmitterDeath;
    ParticleSystemReference subEmitterDeath1;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(subEmitterBirth, "subEmitterBirth");
        transfer.Transfer(subEmitterBirth1, "subEmitterBirth1");
        transfer.Transfer(subEmitterCollision, "subEmitterCollision");
        transfer.Transfer(subEmitterCollision1, "subEmitterCollision1");
        transfer.Transfer(subEmitterDeath, "subEmitterDeath");
        transfer.Transfer(subEmitterDeath1, "subEmitterDeath1");
    }
};
