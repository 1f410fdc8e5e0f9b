#include "Runtime/ParticleSystems/Modules/SubModule.h"

#include "Runtime/ParticleSystems/ParticleSystem.h"

int SubModule::GetAllSubEmitters(ParticleSystem* systems[kMaxSubEmitters]) const
{
    const ParticleSystemReference* references[kMaxSubEmitters] = {
        &subEmitterBirth, &subEmitterBirth1, &subEmitterCollision, &subEmitterCollision1, &subEmitterDeath,
        &subEmitterDeath1};
    int count = 0;
    for (const ParticleSystemReference* reference : references)
        if (auto* system = dynamic_cast<ParticleSystem*>(Object::IDToPointer(reference->instanceID)))
            systems[count++] = system;
    return count;
}
