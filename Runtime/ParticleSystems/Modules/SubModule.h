#pragma once

#include "Runtime/ParticleSystems/State/ParticleObjectReference.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

#include <cstddef>

class ParticleSystem;
class ParticleSubEmission;
class ParticleSystemParticles;
struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;

// Sub-emitters: the systems that birth, collision and death events start.
class SubModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "SubModule"; }
    static constexpr int kMaxSubEmitters = 6;

    SubModule() : ParticleSystemModule(false) {}

    // The systems the six references resolve to, in field order and packed to the front; returns
    // how many there are.
    int GetAllSubEmitters(ParticleSystem* systems[kMaxSubEmitters]) const;

    static constexpr int kEmittersPerKind = 2;
    enum Kind
    {
        kKindBirth = 0,
        kKindCollision = 1,
        kKindDeath = 2
    };
    // The systems the two references of one kind resolve to, in field order and packed to the
    // front; return how many there are.
    int GetBirthEmitters(ParticleSystem* systems[kEmittersPerKind]) const;
    int GetCollisionEmitters(ParticleSystem* systems[kEmittersPerKind]) const;
    int GetDeathEmitters(ParticleSystem* systems[kEmittersPerKind]) const;
    // The systems of kind 0, 1 or 2 as above; none for any other kind.
    int GetEmittersOfKind(int kind, ParticleSystem* systems[kEmittersPerKind]) const;
    // The resolving references of kind 0, 1 or 2; 0 for any other kind.
    int GetSubEmitterCount(int kind) const;
    // The birth pass over particles [from, to) after a step of dt: each particle whose age past
    // a birth record's start delay lies inside the record's duration raises a birth event, with
    // its own carried emission fraction for that record.
    void UpdateBirth(ParticleSubEmission& subEmission, const ParticleSystemMainState& main,
                     const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles, size_t from,
                     size_t to, float dt) const;

    ParticleSystemReference subEmitterBirth;
    ParticleSystemReference subEmitterBirth1;
    ParticleSystemReference subEmitterCollision;
    ParticleSystemReference subEmitterCollision1;
    ParticleSystemReference subEmitterDeath;
    ParticleSystemReference subEmitterDeath1;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(subEmitterBirth, "subEmitterBirth");
        transfer.Transfer(subEmitterBirth1, "subEmitterBirth1");
        transfer.Transfer(subEmitterCollision, "subEmitterCollision");
        transfer.Transfer(subEmitterCollision1, "subEmitterCollision1");
        transfer.Transfer(subEmitterDeath, "subEmitterDeath");
        transfer.Transfer(subEmitterDeath1, "subEmitterDeath1");
    }
};
