#include "Runtime/ParticleSystems/ParticleSystemClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"

void RegisterParticleSystemClasses()
{
    RegisterNativeClass<ParticleSystem>(&ParticleSystem::InitializeClass, nullptr, &ParticleSystem::CleanupClass);
}
