#include "Runtime/ParticleSystems/ParticleSystemClasses.h"

#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemRenderer.h"

void RegisterParticleSystemClasses()
{
    RegisterNativeClass<ParticleSystem>(&ParticleSystem::InitializeClass, nullptr, &ParticleSystem::CleanupClass);
    // The renderer base keeps the start-up callbacks of whoever registered it first.
    if (FindNativeClassBinding(Renderer::kClassID) == nullptr)
        RegisterNativeClass<Renderer>(&Renderer::InitializeClass, &Renderer::PostInitializeClass,
                                      &Renderer::CleanupClass);
    RegisterNativeClass<ParticleSystemRenderer>(&ParticleSystemRenderer::InitializeClass, nullptr, nullptr);
}
