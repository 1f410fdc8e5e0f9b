/*
 * Creates the module object at initialisation, publishes it as the core's particle interface and
 * withdraws it at cleanup. Calls to SyncJobs are passed on to the particle job code.
 */
#include "Runtime/ParticleSystems/ParticlesModule.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"

namespace
{
ParticlesModule* gParticlesModule = nullptr;

void ParticlesModuleDoNothing() {}

void CreateParticlesModule()
{
    // A repeated call keeps the existing object and publishes it again.
    if (gParticlesModule == nullptr)
        gParticlesModule = NewLabeled<ParticlesModule>(kMemParticles);
    SetParticleSystemInterface(gParticlesModule);
}

void DestroyParticlesModule()
{
    // Withdrawn before the object is freed, so the interface doesn't point to freed memory.
    SetParticleSystemInterface(nullptr);
    DeleteLabeled(gParticlesModule, kMemParticles);
    gParticlesModule = nullptr;
}
}  // namespace

void ParticlesModule::SyncJobs()
{
    SyncParticleJobs();
}

void RegisterParticleSystemModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&ParticlesModuleDoNothing);
    lists.initialize.Register(&CreateParticlesModule);
    lists.cleanup.Register(&DestroyParticlesModule);
}
