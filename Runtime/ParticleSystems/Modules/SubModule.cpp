#include "Runtime/ParticleSystems/Modules/SubModule.h"

#include "Runtime/ParticleSystems/ParticleSystem.h"

namespace
{
// Resolves the references in order, packing the systems found to the front of systems.
int ResolveSubEmitters(const ParticleSystemReference* const* references, int count, ParticleSystem** systems)
{
    int found = 0;
    for (int i = 0; i < count; ++i)
        if (auto* system = dynamic_cast<ParticleSystem*>(Object::IDToPointer(references[i]->instanceID)))
            systems[found++] = system;
    return found;
}
}  // namespace

int SubModule::GetAllSubEmitters(ParticleSystem* systems[kMaxSubEmitters]) const
{
    const ParticleSystemReference* references[kMaxSubEmitters] = {
        &subEmitterBirth, &subEmitterBirth1, &subEmitterCollision, &subEmitterCollision1, &subEmitterDeath,
        &subEmitterDeath1};
    return ResolveSubEmitters(references, kMaxSubEmitters, systems);
}

int SubModule::GetBirthEmitters(ParticleSystem* systems[kEmittersPerKind]) const
{
    const ParticleSystemReference* references[kEmittersPerKind] = {&subEmitterBirth, &subEmitterBirth1};
    return ResolveSubEmitters(references, kEmittersPerKind, systems);
}

int SubModule::GetCollisionEmitters(ParticleSystem* systems[kEmittersPerKind]) const
{
    const ParticleSystemReference* references[kEmittersPerKind] = {&subEmitterCollision, &subEmitterCollision1};
    return ResolveSubEmitters(references, kEmittersPerKind, systems);
}

int SubModule::GetDeathEmitters(ParticleSystem* systems[kEmittersPerKind]) const
{
    const ParticleSystemReference* references[kEmittersPerKind] = {&subEmitterDeath, &subEmitterDeath1};
    return ResolveSubEmitters(references, kEmittersPerKind, systems);
}

int SubModule::GetSubEmitterCount(int kind) const
{
    using KindLister = int (SubModule::*)(ParticleSystem**) const;
    static constexpr KindLister kListers[] = {&SubModule::GetBirthEmitters, &SubModule::GetCollisionEmitters,
                                              &SubModule::GetDeathEmitters};
    if (kind < kKindBirth || kind > kKindDeath)
        return 0;
    ParticleSystem* systems[kEmittersPerKind];
    return (this->*kListers[kind])(systems);
}
