/*
 * Binds the native particle classes, along with the renderer base they need, to their sizes and
 * life-cycle callbacks. Concrete classes go through the registering template, while the abstract
 * emitter gets a hand-filled binding.
 */
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"

#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

void RegisterParticleSystemClasses()
{
    // The callbacks are passed in the order initialise, post-initialise, cleanup, and a null marks
    // a step for which the class supplies none.
    RegisterNativeClass<ParticleSystem>(&ParticleSystem::InitializeClass, nullptr, &ParticleSystem::CleanupClass);
    // The renderer base keeps the start-up callbacks of whoever registered it first.
    if (FindNativeClassBinding(Renderer::kClassID) == nullptr)
        RegisterNativeClass<Renderer>(&Renderer::InitializeClass, &Renderer::PostInitializeClass,
                                      &Renderer::CleanupClass);
    // Only the initialise step is supplied here; the base's callbacks belong to the base's own
    // binding.
    RegisterNativeClass<ParticleSystemRenderer>(&ParticleSystemRenderer::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<ParticleAnimator>(&ParticleAnimator::InitializeClass, nullptr, &ParticleAnimator::CleanupClass);
    // Abstract: no factory; its kinds bring their own.
    SetNativeClassBinding(ParticleEmitter::kClassID,
                          NativeClassBinding{nullptr, int(sizeof(ParticleEmitter)), &ParticleEmitter::InitializeClass,
                                             nullptr, &ParticleEmitter::CleanupClass});
}
