// The native side of OrvexEngine.ParticleSystem and of the older model's OrvexEngine.ParticleEmitter and
// OrvexEngine.ParticleAnimator.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include "Managed/EngineAPI/Components/LegacyParticleInternalCalls.h"
#include "Managed/EngineAPI/Components/ParticleSystemInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"

namespace
{
// The system behind the wrapper, with no particle job running on it. A destroyed system raises
// before any job is waited for.
ParticleSystem& SyncedSystem(XelcorObject* self)
{
    // The order matters: the receiver is resolved first, so a bad wrapper raises without the cost
    // of a wait. The accessors below fetch the system anew on each call and do not keep the
    // reference, because jobs may be running again by the next one.
    ParticleSystem& system = InternalCallReceiver<ParticleSystem>(self);
    SyncParticleJobs();
    return system;
}

void SetScalarOf(MinMaxCurve& curve, float value)
{
    curve.SetScalar(value);
}

float ParticleSystem_get_startDelay(XelcorObject* self)
{
    // The delay sits in the main state, while the other start values sit in the initial module.
    // Only the curve's scalar is returned; the curve itself is not evaluated.
    return SyncedSystem(self).GetMainState().startDelay.scalar;
}

float ParticleSystem_get_startSpeed(XelcorObject* self)
{
    return SyncedSystem(self).GetInitialModule().startSpeed.scalar;
}

void ParticleSystem_set_startSpeed(XelcorObject* self, float value)
{
    ParticleSystem& system = SyncedSystem(self);
    SetScalarOf(system.GetInitialModule().startSpeed, value);
    // Speed and lifetime both mark the procedural state invalid once the new value is stored. The
    // start size and particle limit setters change only the setting.
    system.GetRuntimeState().proceduralInvalid = true;
}

float ParticleSystem_get_startSize(XelcorObject* self)
{
    return SyncedSystem(self).GetInitialModule().startSize.scalar;
}

void ParticleSystem_set_startSize(XelcorObject* self, float value)
{
    SetScalarOf(SyncedSystem(self).GetInitialModule().startSize, value);
}

float ParticleSystem_get_startLifetime(XelcorObject* self)
{
    return SyncedSystem(self).GetInitialModule().startLifetime.scalar;
}

void ParticleSystem_set_startLifetime(XelcorObject* self, float value)
{
    ParticleSystem& system = SyncedSystem(self);
    SetScalarOf(system.GetInitialModule().startLifetime, value);
    // Same rule as for the start speed: store first, then mark the procedural state invalid.
    system.GetRuntimeState().proceduralInvalid = true;
}

// Stored as given: a script's negative budget lifts the cap, the limit being compared with the
// particle counts as an unsigned number (only stored data is repaired to 0 when read).
void ParticleSystem_set_maxParticles(XelcorObject* self, int32_t value)
{
    // For example, -1 compared as an unsigned 32-bit number is 4294967295, a limit no real
    // particle count reaches. Clamping here would change what such scripts get.
    SyncedSystem(self).GetInitialModule().maxNumParticles = value;
}

bool ParticleSystem_Internal_Play(XelcorObject* self)
{
    SyncedSystem(self).Play(true);
    // The result is false whatever the system did, so it is no sign of success or failure. Stop
    // and Clear answer the same way.
    return false;
}

bool ParticleSystem_Internal_Stop(XelcorObject* self)
{
    SyncedSystem(self).Stop();
    return false;
}

bool ParticleSystem_Internal_Clear(XelcorObject* self)
{
    SyncedSystem(self).Clear(true, false);
    return false;
}

bool ParticleSystem_Internal_IsAlive(XelcorObject* self)
{
    // The one call in this group whose result carries information. The wait in SyncedSystem means
    // no job is changing the particles while the answer is worked out.
    return SyncedSystem(self).IsAlive();
}

void ParticleEmitter_set_emit(XelcorObject* self, bool value)
{
    // The legacy emitter and animator calls go straight to the receiver and do not wait for
    // particle jobs as the ParticleSystem calls do.
    InternalCallReceiver<ParticleEmitter>(self).SetEmit(value);
}

int32_t ParticleEmitter_get_particleCount(XelcorObject* self)
{
    // The count is converted to the signed 32-bit integer that the managed property returns.
    return int32_t(InternalCallReceiver<ParticleEmitter>(self).GetParticleCount());
}

void ParticleAnimator_set_autodestruct(XelcorObject* self, bool value)
{
    InternalCallReceiver<ParticleAnimator>(self).SetAutodestruct(value);
}

const xelcor::InternalCallEntry kParticleSystemCalls[] = {
    ORVEX_PARTICLE_SYSTEM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kLegacyParticleCalls[] = {
    ORVEX_LEGACY_PARTICLE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddParticleSystemBindings()
{
    // The current model and the legacy one have separate tables, and both have to be added for
    // scripts to reach all the calls above.
    AddInternalCallTable(kParticleSystemCalls);
    AddInternalCallTable(kLegacyParticleCalls);
}
