#pragma once

#include <cstddef>

class BaseRenderer;
class Camera;

// The frame's particle work. Every playing system is updated in one job between the scripts'
// update and late update; whatever reads particles afterwards calls SyncParticleJobs first.

// The particle-update hook of the player loop: prepares the active systems, shares the raycast
// budget and starts the jobs. The collision batch is complete on return, the rest may still run.
void ScheduleParticleUpdateJobs();
// Completes the frame's jobs (FinishUpdate of every system, in list order) and waits for the
// geometry the graphics device still reads. Safe to call any number of times.
void SyncParticleJobs();
// The post-update hook: sync, collision messages, and the departure of stopped empty systems.
void FinishParticleUpdate();
// The camera callback of the particle renderers: the jobs finish before their bounds are read.
void PrepareVisibleParticleRenderers(BaseRenderer* const* renderers, size_t count, Camera& camera);
// Installs the two hooks and the scene-load callback; removed again by the uninstall.
void InstallParticleUpdateHooks();
void UninstallParticleUpdateHooks();
