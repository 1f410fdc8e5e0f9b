/*
 * Turns the module's stored references into live particle systems and raises birth events for the
 * particles it is given. The listing methods share one resolver, and those that take a kind reach
 * it through a table of methods. UpdateBirth works from the records of the sub-emission object
 * instead, and keeps an emission fraction per particle and record in the particles' extra channels
 * from one call to the next.
 */
#include "Runtime/ParticleSystems/Modules/SubModule.h"

#include <algorithm>

#include "Runtime/ParticleSystems/Modules/ParticleSubEmission.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

namespace
{
// Resolves the references in order, packing the systems found to the front of systems.
int ResolveSubEmitters(const ParticleSystemReference* const* references, int count, ParticleSystem** systems)
{
    int found = 0;
    // An ID that leads to no object or to one of another type is skipped without leaving a gap: if
    // just the second of two references resolves, it lands in systems[0] and the result is 1. A
    // slot in systems therefore doesn't tell which reference filled it.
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

int SubModule::GetEmittersOfKind(int kind, ParticleSystem* systems[kEmittersPerKind]) const
{
    using KindLister = int (SubModule::*)(ParticleSystem**) const;
    // Indexed by the kind's value, so the entries must stay in the order of the Kind enum.
    static constexpr KindLister kListers[] = {&SubModule::GetBirthEmitters, &SubModule::GetCollisionEmitters,
                                              &SubModule::GetDeathEmitters};
    if (kind < kKindBirth || kind > kKindDeath)
        return 0;
    return (this->*kListers[kind])(systems);
}

int SubModule::GetSubEmitterCount(int kind) const
{
    ParticleSystem* systems[kEmittersPerKind];
    return GetEmittersOfKind(kind, systems);
}

void SubModule::UpdateBirth(ParticleSubEmission& subEmission, const ParticleSystemMainState& main,
                            const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles, size_t from,
                            size_t to, float dt) const
{
    // Record r keeps its fractions in extra channel r, so records without a channel are left out.
    const int records = std::min(subEmission.RecordCount(kKindBirth), particles.ExtraChannelCount());
    for (int r = 0; r < records; ++r)
    {
        const SubEmitterRecord& record = subEmission.Record(kKindBirth, r);
        dynamic_array<float>& carried = particles.extraChannels[r];
        for (size_t j = from; j < to; ++j)
        {
            // Age in seconds: 25 percent of a 4 second life is 0.25 / 0.25 = 1.
            const float age = particles.agePercent[j] * 0.01f / particles.invStartLifetime[j];
            const float c = age - record.startDelay;
            // Written as a negated test so that a not-a-number age is skipped as well.
            if (!(c >= 0.0f && c < record.length))
                continue;
            ParticleEmissionPhase phase;
            // The fraction goes in through phase and is stored back after Raise, so emission
            // continues from where this particle's last step ended.
            phase.carriedFraction = carried[j];
            subEmission.Raise(main, runtime, particles, kKindBirth, r, j, c, dt, record.length, phase,
                              runtime.queueSubEmissions);
            carried[j] = phase.carriedFraction;
        }
    }
}
