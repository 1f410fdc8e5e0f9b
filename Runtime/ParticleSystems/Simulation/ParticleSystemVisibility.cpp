/*
 * Stops simulating a procedural system while it is out of sight and catches it up when it is seen
 * again. The culled flag pairs the two methods, and stopTime carries the moment of leaving between
 * them. The time away is then simulated in one go, or the system is cleared if its run ended
 * meanwhile.
 */
#include <cmath>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
double CurrentGameTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}
}  // namespace

void ParticleSystem::BecameInvisible()
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    if (runtime.culled || !IsProcedural() || !IsGamePlaying())
        return;
    runtime.culled = true;
    runtime.stopTime = CurrentGameTime();
    RemoveFromActiveList();
}

void ParticleSystem::BecameVisible()
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    if (!runtime.culled)
        return;
    runtime.culled = false;
    if (!runtime.playing || !IsGamePlaying())
        return;
    const ParticleSystemMainState& main = *m_MainState;
    float away = float(CurrentGameTime() - runtime.stopTime);
    // Whole loops are dropped: 12 s away in a 5 s loop simulates 2 s.
    if (main.looping)
        away = std::fmod(away, main.lengthInSec);
    else if (away + runtime.cycleTime > main.lengthInSec + m_Shared.initial->startLifetime.scalar)
    {
        // Everything it would have emitted is dead by now.
        runtime.needRestart = true;
        runtime.stopEmitting = true;
        runtime.stopTime = 0.0;
        Clear(true, true);
        return;
    }
    Simulate(false, away);
    Play(true);
}
