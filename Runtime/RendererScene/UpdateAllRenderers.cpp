/*
 * Waits for particle jobs before it calls the installed update pass, asking for deferred updates
 * too; a step whose module or function is absent is skipped.
 */
#include "Runtime/RendererScene/UpdateAllRenderers.h"

#include "Runtime/CoreServices/Modules/IParticleSystem.h"

namespace
{
PendingRendererUpdateFunction gPendingRendererUpdates = nullptr;
}  // namespace

void SetPendingRendererUpdateFunction(PendingRendererUpdateFunction function)
{
    gPendingRendererUpdates = function;
}

void UpdateAllRenderers()
{
    if (IParticleSystem* particles = GetParticleSystemInterface())
        particles->SyncJobs();
    if (gPendingRendererUpdates != nullptr)
        gPendingRendererUpdates(true);
}
