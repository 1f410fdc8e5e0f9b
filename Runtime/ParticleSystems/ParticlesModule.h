#pragma once

#include "Runtime/CoreServices/Modules/IParticleSystem.h"

// The particle systems module: the core's way to finish the frame's particle jobs.
class ParticlesModule final : public IParticleSystem
{
public:
    void SyncJobs() override;
};

// The particle systems place of the module registration: creates the module at engine
// initialisation and frees it at shutdown.
void RegisterParticleSystemModule();
