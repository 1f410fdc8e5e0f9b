/*
 * Ties the legacy emitters' update to the engine's life cycle. Registration only queues the
 * callbacks; the install step later hooks ParticleEmitter::UpdateAllEmitters into the player loop
 * and the scene callback, and the cleanup step takes it out of both.
 */
#include "Runtime/ParticleSystems/Legacy/LegacyParticlesModule.h"

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
void LegacyParticlesDoNothing() {}

void InstallLegacyParticleHooks()
{
    GetPlayerLoopHooks().AfterAudioUpdate = &ParticleEmitter::UpdateAllEmitters;
    GetGlobalCallbacks().sceneObjectsIntegrated.Register(&ParticleEmitter::UpdateAllEmitters);
}

void UninstallLegacyParticleHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // The slot holds a single callback, so it is cleared only while it still points here and not
    // if other code has replaced it.
    if (hooks.AfterAudioUpdate == &ParticleEmitter::UpdateAllEmitters)
        hooks.AfterAudioUpdate = nullptr;
    GetGlobalCallbacks().sceneObjectsIntegrated.Unregister(&ParticleEmitter::UpdateAllEmitters);
}
}  // namespace

void RegisterLegacyParticlesModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&LegacyParticlesDoNothing);
    lists.initialize.Register(&InstallLegacyParticleHooks);
    lists.cleanup.Register(&UninstallLegacyParticleHooks);
}
