#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the particle systems module (ParticlesModule). The module adds the operations its
// callers use.
class IParticleSystem
{
public:
    virtual ~IParticleSystem() = default;
    // Waits for the particle jobs still running, before renderers read their bounds.
    virtual void SyncJobs() {}
};
