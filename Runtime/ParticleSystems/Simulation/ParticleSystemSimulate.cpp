/*
 * Brings a system to a requested time in one direct update and leaves it paused. On a restart,
 * only the final stretch in which a particle could still be alive is simulated:
 * CalculatePrewarmWindow sets the cycle time and emission phase for the start of that stretch, and
 * the update then covers the rest at the fixed step. Without a restart, the span is played on top
 * of the current state.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
constexpr float kPrewarmEmissionSlack = 1e-4f;

float LongestStartLifetime(ParticleSystem& system)
{
    const CurveValueRange range = system.GetInitialModule().startLifetime.GetScalarRange();
    // Both ends are compared because the larger one need not be max; fmax also passes over a NaN
    // end.
    return std::fmax(range.min, range.max);
}

float SimulationFixedStep()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
}

// The longest time a chain of sub-emitters keeps particles alive after x. The path holds the
// systems being walked, so a chain that loops back is cut at the revisit.
float SubEmitterChainLength(ParticleSystem& system, float x, std::vector<ParticleSystem*>& path)
{
    ParticleSystem* subEmitters[SubModule::kMaxSubEmitters];
    const int count = system.GetSubModule().GetAllSubEmitters(subEmitters);
    path.push_back(&system);
    float longest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        ParticleSystem* sub = subEmitters[i];
        if (std::find(path.begin(), path.end(), sub) != path.end())
            continue;
        // Lifetimes add up along the chain: x of 5, a sub-emitter living 2 and its own sub-emitter
        // living 3 give reaches of 7 and then 10.
        const float reach = x + LongestStartLifetime(*sub);
        longest = std::fmax(longest, std::fmax(reach, SubEmitterChainLength(*sub, reach, path)));
    }
    // Taking the system off again lets another branch that shares it walk it too.
    path.pop_back();
    return longest;
}
}  // namespace

float ParticleSystem::LongestParticleReach()
{
    const float longest = LongestStartLifetime(*this);
    if (!m_SubModule->enabled)
        return longest;
    std::vector<ParticleSystem*> path;
    return std::fmax(SubEmitterChainLength(*this, longest, path), longest);
}

bool ParticleSystem::CalculatePrewarmWindow(float span, float& window)
{
    ParticleSystemMainState& main = *m_MainState;
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const float step = SimulationFixedStep();
    const float length = main.lengthInSec;
    const float longest = LongestStartLifetime(*this);
    // A one-shot system of length 5 and lifetime 2 is empty after 7 seconds, so a span of 8
    // returns false and Simulate clears it.
    if (!main.looping && longest + length < span)
        return false;

    // The part of the span that is no whole step goes into the window. Span 10.01, step 0.02 and
    // reach 3 give an excess of about 0.01, a start of 7 and a window of 3.01; start and window
    // add up to the span.
    const float excess = std::fmod(span, step);
    const float back = LongestParticleReach();
    float start = span - back - excess;
    window = excess + back;
    if (!main.prewarm)
    {
        start = std::fmax(start, 0.0f);
        window = std::fmin(excess + back, span);
    }
    const auto precisionIssue = [this] {
        ErrorStringObject("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                          "likely a too large value.",
                          GetInstanceID());
        return false;
    };
    // A start before zero is moved up by whole durations: -7 with a length of 5 becomes -2 and
    // then 3.
    float cycle = start;
    if (start < 0.0f)
        do
        {
            // A duration of nothing, or one below the precision of a start far back (an endless
            // lifetime), would never bring the cycle to 0.
            if (!(cycle + length > cycle))
                return precisionIssue();
            cycle += length;
        } while (cycle < 0.0f);
    runtime.cycleTime = std::fmod(cycle, length);

    const float end = std::fabs(start) + cycle;
    // If adding a step no longer changes these floats, the loop below would not end. The negated
    // comparisons also turn away NaN.
    if (!(end + step > end) || cycle + step == cycle || !(cycle + step >= cycle))
        return precisionIssue();
    ParticleEmissionPhase phase;
    const Vector3f still(0.0f, 0.0f, 0.0f);
    // Covers as much time as the start is away from zero. The counts are dropped, as just the
    // emission phase is wanted, and the slack keeps rounding from adding a step.
    while (cycle + kPrewarmEmissionSlack < end)
    {
        uint32_t rateCount = 0;
        m_EmissionModule.Count(phase, rateCount, still, std::fmod(cycle, length), std::fmod(cycle + step, length),
                               step, length);
        cycle += step;
    }
    runtime.emissionPhase.carriedFraction =
        (start >= 0.0f ? phase.carriedFraction : 1.0f - phase.carriedFraction) + kPrewarmEmissionSlack;
    return true;
}

void ParticleSystem::SimulateOneUpdate(float span, bool procedural)
{
    // Must be set before PrepareForUpdate, which sizes the sub-emission queue by it.
    m_RuntimeState->queueSubEmissions = false;
    PrepareForUpdate(span, true);
    Update(GetParticles(), true, procedural, 0, span);
    FinishUpdate();
}

void ParticleSystem::PauseAfterSimulation()
{
    m_RuntimeState->playing = false;
    m_RuntimeState->needRestart = false;
    RemoveFromActiveList();
}

void ParticleSystem::Simulate(bool restart, float span)
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    if (restart)
    {
        ResetModuleSeeds();
        Stop();
        Clear(true, true);
        Play(false);
        // A delay of 2 uses up part of a span of 5 and leaves 3 to simulate; with a span of 1, a
        // delay of 1 remains and nothing is left to simulate.
        const float delay = std::fmax(runtime.delayRemaining, 0.0f);
        runtime.delayRemaining = std::fmax(delay - span, 0.0f);
        span = std::fmax(span - delay, 0.0f);
        // The delay is consumed here, not drawn again by the update.
        runtime.needDelayInit = false;
        float window = 0.0f;
        if (CalculatePrewarmWindow(span, window))
        {
            SimulateOneUpdate(window, IsProcedural());
            PauseAfterSimulation();
        }
        else
        {
            Stop();
            Clear(true, false);
        }
    }
    else
    {
        // Update adds time only while the system is playing.
        runtime.playing = true;
        SimulateOneUpdate(span, false);
        PauseAfterSimulation();
    }
    if (m_CollisionModule->collisionMessages)
    {
        GetParticles().collisionEvents.Flip();
        if (GameObject* gameObject = GetGameObject())
            GetParticles().DispatchParticleCollisionMessages(*gameObject);
    }
}
