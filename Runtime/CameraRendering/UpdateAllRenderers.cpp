/*
 * Syncs the particle system's jobs, when there is one, before processing the renderers' pending
 * scene updates.
 */
#include "Runtime/CameraRendering/UpdateAllRenderers.h"

#include "Runtime/CoreServices/Modules/IParticleSystem.h"
#include "Runtime/MeshesRenderers/Renderer.h"

void UpdateAllRenderers()
{
    if (IParticleSystem* particles = GetParticleSystemInterface())
        particles->SyncJobs();
    Renderer::ProcessPendingSceneUpdates(true);
}
