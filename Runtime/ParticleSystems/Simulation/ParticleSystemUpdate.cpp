/*
 * Advances a particle system through one update. PrepareForUpdate refreshes the emitter and
 * gathers what the modules need, Update spends the elapsed time, and FinishUpdate processes queued
 * sub-emissions and releases what was gathered, so the three must run in that order. Inside
 * Update, scaled time collects in accumulatedTime and RunTimeLoop takes it off in steps: existing
 * particles are aged and moved first, then new ones are started with their own partial age. Time
 * shorter than a step stays for the next update. A procedural update only ages emission records in
 * the loop and places the particles afterwards.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr float kMaxSubStep = 0.03f;
constexpr float kMinStep = 1e-5f;
constexpr float kMinDeltaForVelocity = 1e-4f;
constexpr size_t kCapacityGranule = 64;
constexpr float kLongSpan = 10.0f;
constexpr float kMediumSpan = 5.0f;
constexpr float kLongSpanStep = 1.0f;
constexpr float kMediumSpanStep = 0.2f;

// Rounds up to a multiple of 64: 1 and 64 give 64, 65 gives 128, and 0 stays 0.
size_t RoundUpToGranule(size_t count)
{
    return (count + kCapacityGranule - 1) / kCapacityGranule * kCapacityGranule;
}

void AdvanceRotations(ParticleSystemParticles& particles, size_t i, float step)
{
    if (!particles.HasRotationalSpeed())
        return;
    particles.rotation[i] += particles.angularVelocity[i] * step;
    if (particles.Has3DRotation())
    {
        particles.rotationX[i] += particles.angularVelocityX[i] * step;
        particles.rotationY[i] += particles.angularVelocityY[i] * step;
    }
}

// target[k] += (a[k] + b[k]) x scale, or a[k] x scale without b, over n floats; four at a time
// so the compiler can keep them in one vector register.
void AddScaledSum(float* __restrict target, const float* __restrict a, const float* __restrict b, size_t n,
                  float scale)
{
    // The index carries over from the blocked loop to the tail loop: with n = 9 the first covers 0
    // to 7 and the second 8. The restrict qualifiers promise that target overlaps neither input.
    size_t k = 0;
    if (b != nullptr)
    {
        for (; k + 4 <= n; k += 4)
        {
            target[k] += (a[k] + b[k]) * scale;
            target[k + 1] += (a[k + 1] + b[k + 1]) * scale;
            target[k + 2] += (a[k + 2] + b[k + 2]) * scale;
            target[k + 3] += (a[k + 3] + b[k + 3]) * scale;
        }
        for (; k < n; ++k)
            target[k] += (a[k] + b[k]) * scale;
        return;
    }
    for (; k + 4 <= n; k += 4)
    {
        target[k] += a[k] * scale;
        target[k + 1] += a[k + 1] * scale;
        target[k + 2] += a[k + 2] * scale;
        target[k + 3] += a[k + 3] * scale;
    }
    for (; k < n; ++k)
        target[k] += a[k] * scale;
}

// Kills the particle at i by moving the last one over it; the count drops by one.
void KillParticle(ParticleSystemParticles& particles, size_t i)
{
    // Index i holds a different particle afterwards, so a caller that loops must look at i again
    // before moving on.
    particles.RemoveAt(i);
    particles.Resize(particles.Count() - 1);
}
}  // namespace

Matrix4x4f ParticleSystem::EmissionFrame() const
{
    // Particles that move with the transform are simulated in the emitter's own space, so they
    // need no emitter matrix.
    if (m_MainState->moveWithTransform)
        return ParticleSystemRuntimeState::IdentityMatrix();
    return m_RuntimeState->emitterMatrix;
}

void ParticleSystem::MergePendingParticles()
{
    // Pending particles (sub-emitted batches) join only as far as the particle budget allows.
    const size_t limit = m_Shared.initial->ParticleLimit();
    ParticleSystemParticles& live = GetParticles();
    const size_t at = live.Count();
    // The comparison comes before the subtraction because the unsigned difference would wrap if
    // the live count were above the limit. With a limit of 100, 95 live and 20 pending, 5 join and
    // the other 15 are dropped.
    const size_t pending = std::min(m_PendingParticles.Count(), limit > at ? limit - at : 0);
    if (pending == 0)
    {
        m_PendingParticles.Resize(0);
        return;
    }
    if (pending < m_PendingParticles.Count())
        m_PendingParticles.Resize(pending);
    live.Resize(at + pending);
    live.AppendFrom(m_PendingParticles, at, live.HasAxisOfRotation(), live.ExtraChannelCount() > 0);
    m_PendingParticles.Resize(0);
}

void ParticleSystem::PrepareForUpdate(float dt, bool fixedStep)
{
    // Saved before the transform is refreshed, because Update takes the emitter's velocity from
    // the difference between the two positions.
    m_RuntimeState->previousEmitterPosition = m_RuntimeState->EmitterPosition();
    UpdateEmitterTransform();
    MergePendingParticles();
    if (m_ExternalForcesModule->enabled)
        ExternalForcesModule::AllocateRecords(*m_RuntimeState);
    if (m_CollisionModule->enabled)
        m_CollisionModule->PrepareForUpdate(*m_MainState, *m_RuntimeState);
    PrepareSubEmission(dt);
    // Kept for SkipTimeBeyondParticleLifetimes, so the chain of sub-emitters is walked once per
    // update and not in the time loop.
    m_ParticleReach = LongestParticleReach();
    // Starting particles reads this mesh during Update; FinishUpdate lets go of it.
    if (m_ShapeModule.enabled)
        m_ShapeMesh.Acquire(m_ShapeModule, m_RuntimeState->inverseEmitterMatrix);
}

void ParticleSystem::PrepareSubEmission(float dt)
{
    if (!m_SubModule->enabled)
    {
        m_SubEmission.Clear();
        return;
    }
    const int records = m_SubEmission.Prepare(*m_SubModule);
    if (records == 0)
        return;
    const int birthRecords = m_SubEmission.RecordCount(SubModule::kKindBirth);
    // There is one extra channel per birth record. The count only grows here, and both storages
    // get the same number so that pending particles can be appended to the live ones with their
    // channels.
    if (birthRecords > GetParticles().ExtraChannelCount())
    {
        GetParticles().SetExtraChannelCount(birthRecords);
        m_PendingParticles.SetExtraChannelCount(birthRecords);
    }
    // Room is reserved per record for the estimated events, up to a fixed maximum: 3 records and
    // an estimate of 50 give 150. When sub-emissions are not queued, as in Simulate, nothing is
    // reserved.
    const size_t capacity =
        m_RuntimeState->queueSubEmissions ? size_t(records) * std::min(EstimateSubEmissionEvents(dt), kMaxQueuedSubEmissions) : 0;
    m_SubEmission.ReserveQueue(capacity);
}

void ParticleSystem::RaiseBirthSubEmissions(ParticleSystemParticles& particles, size_t from, size_t to, float step)
{
    m_SubModule->UpdateBirth(m_SubEmission, *m_MainState, *m_RuntimeState, particles, from, to, step);
}

void ParticleSystem::EnsureChannels()
{
    // The pending storage gets the same channels as the live one, since its particles are later
    // merged into it. Channels are only switched on here; turning a module off leaves them in
    // place.
    ParticleSystemParticles* storages[] = {&GetParticles(), &m_PendingParticles};
    const RotationModule& rotation = *m_Shared.rotation;
    const RotationBySpeedModule& rotationBySpeed = *m_Shared.rotationBySpeed;
    const bool wants3D = (m_Shared.initial->enabled && m_Shared.initial->rotation3D) ||
                         (rotation.enabled && rotation.separateAxes) ||
                         (rotationBySpeed.enabled && rotationBySpeed.separateAxes);
    const bool wantsRotationalSpeed = rotation.enabled || rotationBySpeed.enabled;
    const bool wantsEmitterVelocity = m_InheritVelocityModule->NeedsEmitterVelocityAtBirth();
    for (ParticleSystemParticles* storage : storages)
    {
        if (wants3D && !storage->Has3DRotation())
            storage->Enable3DRotation();
        if (wantsRotationalSpeed && !storage->HasRotationalSpeed())
            storage->EnableRotationalSpeed();
        if (wantsEmitterVelocity && !storage->HasEmitterVelocity())
            storage->EnableEmitterVelocity();
    }
}

void ParticleSystem::Update(ParticleSystemParticles& particles, bool fixedStep, bool procedural,
                            int64_t raycastBudget, float dt)
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const ParticleSystemMainState& main = *m_MainState;
    runtime.raycastBudget = raycastBudget;
    if (m_CollisionModule->enabled)
        m_CollisionModule->PlanesToSimulationSpace(main, runtime);
    if (runtime.needDelayInit)
    {
        // Makes the position difference zero for this update, so a jump to the starting place is
        // not taken for emitter speed.
        runtime.previousEmitterPosition = runtime.EmitterPosition();
        if (runtime.stopTime == 0.0)
            runtime.delayRemaining = DrawStartDelay();
        runtime.needDelayInit = false;
    }
    // A very small dt would blow up the quotient, so the previous velocity is kept instead. In the
    // emitter's own space the emitter does not move, hence the zero.
    if (dt > kMinDeltaForVelocity && runtime.playing)
        runtime.emitterVelocity = main.moveWithTransform
                                      ? Vector3f(0.0f, 0.0f, 0.0f)
                                      : (runtime.EmitterPosition() - runtime.previousEmitterPosition) / dt;
    EnsureChannels();
    if (m_ExternalForcesModule->enabled)
        ExternalForcesModule::FillRecords(runtime);

    const float span = std::max(main.speed, 0.0f) * dt;
    // A variable span is cut into equal steps of at most 0.03: a span of 0.05 needs two steps of
    // 0.025. A fixed step does not depend on the span, so several updates may pass before one step
    // is due.
    float step = span;
    if (fixedStep)
        step = GetTimeManager().GetFixedDeltaTime();
    else if (span > kMaxSubStep)
        step = span / std::ceil(span / kMaxSubStep);
    // A step of zero would never use up the accumulated time in the loop. The negated comparison
    // also stops a NaN step, and a speed of zero in variable mode ends the update here.
    if (!(step >= kMinStep))
        return;

    if (runtime.playing)
        runtime.accumulatedTime += span;
    // Emission over distance runs once for the whole span, not once per step, which is why
    // RunTimeLoop leaves this type out.
    if (m_EmissionModule.enabled && m_EmissionModule.m_Type == kEmissionOverDistance && !runtime.stopEmitting)
    {
        float endTime = runtime.cycleTime + runtime.accumulatedTime;
        // With a length of 5, a cycle time of 4.8 and 0.3 accumulated, a looping system ends at
        // 0.1 and a one-shot system at 5.
        endTime = main.looping ? std::fmod(endTime, main.lengthInSec) : std::min(endTime, main.lengthInSec);
        uint32_t rateCount = 0;
        const uint32_t count = m_EmissionModule.Count(runtime.emissionPhase, rateCount, runtime.emitterVelocity,
                                                      runtime.cycleTime, endTime, span, main.lengthInSec);
        StartParticles(particles, rateCount, count, endTime, span, 0.0f);
    }
    RunTimeLoop(particles, step, procedural);
    if (procedural)
        PlaceEmissionBatches(particles);
    UpdateBounds(particles);
}

void ParticleSystem::ConsumeStartDelay()
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    if (!(runtime.delayRemaining > 0.0f))
        return;
    // The delay uses up accumulated time first. With 0.5 left and 0.2 accumulated, 0.3 of delay
    // remains and no time is simulated; if 0.4 then arrives, the delay falls to -0.1 and that 0.1
    // is handed back as time to simulate.
    runtime.delayRemaining -= runtime.accumulatedTime;
    if (runtime.delayRemaining > 0.0f)
    {
        runtime.accumulatedTime = 0.0f;
        return;
    }
    runtime.accumulatedTime = -runtime.delayRemaining;
    runtime.delayRemaining = 0.0f;
}

void ParticleSystem::AdvanceCycleTime(float step)
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const ParticleSystemMainState& main = *m_MainState;
    runtime.cycleTime += step;
    // With a length of 5, 4.9 plus a step of 0.2 wraps to 0.1 and counts one loop. A cycle time
    // exactly equal to the length does not wrap yet.
    if (main.looping && runtime.cycleTime > main.lengthInSec)
    {
        runtime.cycleTime -= main.lengthInSec;
        runtime.loopCount += 1;
    }
    // Holding the time at the length is what lets RunTimeLoop detect the end of a one-shot system.
    if (!main.looping)
        runtime.cycleTime = std::min(runtime.cycleTime, main.lengthInSec);
}

// Nothing emitted before the last reach of the system's particles (its longest start lifetime,
// or the longest chain of its sub-emitters' lifetimes after it) is alive at the end of the span,
// nor is anything they sub-emitted: time beyond that window only moves the cycle on, so a huge
// scaled span costs no more than the window itself. Curves may reach past the scalar's own
// limit; the window never does, so the loop stays bounded whatever the data says.
void ParticleSystem::SkipTimeBeyondParticleLifetimes(float step)
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const ParticleSystemMainState& main = *m_MainState;
    float longest = m_ParticleReach;
    // Written as a negation so that a NaN reach is replaced by the limit as well.
    if (!(longest <= InitialModule::kMaxStartLifetime))
        longest = InitialModule::kMaxStartLifetime;
    const float window = longest + step;
    if (!(runtime.accumulatedTime > window))
        return;
    // Doubles keep precision when the accumulated time is very large.
    const double excess = double(runtime.accumulatedTime) - double(window);
    runtime.accumulatedTime = window;
    // An infinite excess has no usable remainder, so the time is cut to the window and the cycle
    // stays where it was.
    if (!std::isfinite(excess))
        return;
    const double length = main.lengthInSec;
    if (main.looping)
    {
        // With a length of 5, a cycle time of 1 and an excess of 12, the total of 13 gives two
        // loops and a new cycle time of 3.
        const double total = double(runtime.cycleTime) + excess;
        const double loops = std::floor(total / length);
        runtime.cycleTime = float(std::fmod(total, length));
        // Capped because converting a double beyond the range of int64_t is undefined.
        runtime.loopCount += int64_t(std::fmin(loops, 1e15));
        return;
    }
    runtime.cycleTime = float(std::fmin(double(runtime.cycleTime) + excess, length));
    // The duration ended inside the skipped time, so the system gets the same end state as in
    // RunTimeLoop. Whatever it emitted before the window is dead by the end of it.
    if (runtime.cycleTime >= main.lengthInSec)
    {
        runtime.needRestart = true;
        runtime.stopEmitting = true;
        runtime.stopTime = 0.0;
    }
}

void ParticleSystem::SimulateStep(ParticleSystemParticles& particles, float step)
{
    // The modules settle the velocities before Integrate moves the particles by them, and
    // collision looks at the moved positions. Integrate may remove particles, so the count is read
    // again after it.
    UpdateModulesIncremental(particles, 0, particles.Count(), step);
    Integrate(particles, 0, step);
    if (m_SubEmission.RecordCount(SubModule::kKindBirth) > 0)
        RaiseBirthSubEmissions(particles, 0, particles.Count(), step);
    if (m_CollisionModule->enabled)
        m_CollisionModule->Update(*m_MainState, *m_RuntimeState, particles, 0, step,
                                  m_SubEmission.HasRecords() ? &m_SubEmission : nullptr);
}

void ParticleSystem::RunTimeLoop(ParticleSystemParticles& particles, float baseStep, bool procedural)
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const ParticleSystemMainState& main = *m_MainState;
    // The delay goes first; otherwise SkipTimeBeyondParticleLifetimes would count waiting time as
    // cycle time.
    ConsumeStartDelay();
    SkipTimeBeyondParticleLifetimes(baseStep);
    float step = baseStep;
    while (runtime.accumulatedTime >= step)
    {
        // A large backlog is walked in coarser steps, held to one duration. For a length of 1 or
        // more and a base step of 0.02, a backlog of 12 takes steps of 1 until 5 is left and then
        // steps of 0.02, while a backlog of 8 takes steps of 0.2 down to about 5.
        if (runtime.accumulatedTime > kLongSpan && step <= kLongSpanStep)
            step = std::min(main.lengthInSec, kLongSpanStep);
        else if (runtime.accumulatedTime > kMediumSpan && step <= kMediumSpanStep)
            step = std::min(main.lengthInSec, kMediumSpanStep);
        else if (runtime.accumulatedTime <= kMediumSpan)
            step = baseStep;

        // The emission count gets both ends of the step. In a looping system t1 can be smaller
        // than t0, as in 4.9 to 0.1 with a length of 5.
        const float t0 = runtime.cycleTime;
        AdvanceCycleTime(step);
        const float t1 = runtime.cycleTime;
        // Set ahead of the emission test below, so the step that reaches the end of a one-shot
        // system emits nothing.
        if (t1 >= main.lengthInSec && !main.looping)
        {
            runtime.needRestart = true;
            runtime.stopEmitting = true;
            runtime.stopTime = 0.0;
        }

        // Events and records from earlier steps are aged before this step adds its own, so new
        // ones do not receive this step twice.
        m_SubEmission.AgeQueued(step);
        if (procedural)
            AgeEmissionBatches(step);
        else
            SimulateStep(particles, step);

        if (m_EmissionModule.enabled && m_EmissionModule.m_Type != kEmissionOverDistance && !runtime.stopEmitting)
        {
            uint32_t rateCount = 0;
            const uint32_t count = m_EmissionModule.Count(runtime.emissionPhase, rateCount, runtime.emitterVelocity,
                                                          t0, t1, step, main.lengthInSec);
            // The current step is still part of accumulatedTime, hence the minus one in the
            // stepped case: 0.06 at a step of 0.02 means 2 steps follow this one.
            if (procedural)
                RecordEmissionBatch(rateCount, count, t1, step);
            else
                StartParticles(particles, rateCount, count, t1, step,
                               std::max(runtime.accumulatedTime / step - 1.0f, 0.0f));
        }
        runtime.accumulatedTime -= step;
        // Merging in each step lets sub-emitted particles take part from the next step on.
        MergePendingParticles();
    }
}

void ParticleSystem::StartParticles(ParticleSystemParticles& particles, uint32_t rateCount, uint32_t count,
                                    float cycleTime, float step, float stepsRemaining)
{
    StartParticlesWith(particles, EmissionFrame(), m_RuntimeState->emissionPhase, m_RuntimeState->emitterVelocity,
                       rateCount, count, cycleTime, step, stepsRemaining);
}

void ParticleSystem::StartParticlesWith(ParticleSystemParticles& particles, const Matrix4x4f& frame,
                                        const ParticleEmissionPhase& phase, const Vector3f& emitterVelocity,
                                        uint32_t rateCount, uint32_t count, float cycleTime, float step,
                                        float stepsRemaining)
{
    if (count == 0)
        return;
    const ParticleSystemMainState& main = *m_MainState;
    const ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    InitialModule& initial = *m_Shared.initial;
    const size_t first = particles.Count();
    const size_t limit = initial.ParticleLimit();
    const size_t newCount = std::min(limit, first + size_t(count));
    particles.Reserve(RoundUpToGranule(newCount));
    particles.Resize(newCount);
    // If the live count is already above the limit, the resize has cut it and nothing new starts:
    // 120 live with a limit of 100 gives 100 for both newCount and firstNew.
    const size_t firstNew = std::min(first, newCount);
    for (int channel = 0; channel < particles.ExtraChannelCount(); ++channel)
        std::fill(particles.extraChannels[channel].begin() + firstNew, particles.extraChannels[channel].end(), 0.0f);

    initial.Start(main, runtime, particles, frame, firstNew, cycleTime);
    if (m_ShapeModule.enabled)
        m_ShapeModule.Start(runtime, particles, frame, firstNew, &m_ShapeMesh);

    // Start speed is read at the cycle's position between 0 and 1. It scales the velocity after
    // the shape module has run, so it applies to the direction the shape gave.
    const float t = cycleTime / main.lengthInSec;
    for (size_t i = firstNew; i < newCount; ++i)
        particles.velocity[i] *=
            initial.startSpeed.Evaluate(t, RandomFloatFromSeed(particles.randomSeed[i], ParticleRandomOffset::kStartSpeed));
    const InheritVelocityModule& inherit = *m_InheritVelocityModule;
    const bool inheritsAtBirth = inherit.enabled && inherit.m_Mode == kInheritVelocityInitial &&
                                 (inherit.m_Curve.minMaxState == kMinMaxScalar ||
                                  inherit.m_Curve.minMaxState == kMinMaxTwoScalars);
    // Added after the start speed has been multiplied in, so the inherited part is not scaled by
    // it.
    if (!main.moveWithTransform && inheritsAtBirth)
        for (size_t i = firstNew; i < newCount; ++i)
            particles.velocity[i] += emitterVelocity *
                                     inherit.m_Curve.Evaluate(t, RandomFloatFromSeed(particles.randomSeed[i],
                                                                                     ParticleRandomOffset::kInheritVelocity));

    const bool births = m_SubEmission.RecordCount(SubModule::kKindBirth) > 0;
    for (size_t i = firstNew; i < particles.Count();)
    {
        const size_t k = i - first;
        // The first rateCount particles are spread over the step, and the rest start with age 0.
        // With a carried fraction of 0.25, an interval of 0.5 and a step of 0.02, the first two
        // fractions are 0.125 and 0.625, giving ages of 0.0025 and 0.0125.
        const float fraction =
            k < rateCount ? std::clamp((float(k) + phase.carriedFraction) * phase.interval, 0.0f, 1.0f) : 0.0f;
        const float age = fraction * step;
        // Runs the modules for this one particle over its own age, so its velocity is up to date
        // before it is moved below.
        UpdateModulesIncremental(particles, i, i + 1, age);
        // The emitter matrix belongs to the end of the update, so an earlier birth is shifted back
        // along the emitter's path. At a velocity of 10, a step of 0.02, a fraction of 0.5 and 2
        // steps remaining, the shift is 10 x 2.5 x 0.02 = 0.5.
        particles.position[i] -= emitterVelocity * ((fraction + stepsRemaining) * step);
        particles.agePercent[i] += age * 100.0f * particles.invStartLifetime[i];
        // A lifetime shorter than the partial age ends at birth. The death event comes first,
        // because the removal overwrites this slot.
        if (particles.agePercent[i] > 100.0f)
        {
            RaiseDeathSubEmissions(particles, i);
            KillParticle(particles, i);
            continue;
        }
        particles.position[i] += (particles.velocity[i] + particles.animatedVelocity[i]) * age;
        AdvanceRotations(particles, i, age);
        if (births)
            RaiseBirthSubEmissions(particles, i, i + 1, age);
        ++i;
    }
}

void ParticleSystem::RaiseDeathSubEmissions(const ParticleSystemParticles& particles, size_t i)
{
    if (m_SubEmission.RecordCount(SubModule::kKindDeath) > 0)
        m_SubEmission.RaiseDeaths(*m_MainState, *m_RuntimeState, particles, i, m_RuntimeState->queueSubEmissions);
}

void ParticleSystem::UpdateModulesIncremental(ParticleSystemParticles& particles, size_t from, size_t to, float step)
{
    if (from == to)
        return;
    const RotationModule& rotation = *m_Shared.rotation;
    const RotationBySpeedModule& rotationBySpeed = *m_Shared.rotationBySpeed;
    InitialModule& initial = *m_Shared.initial;
    // The order counts: the velocity and force modules come before the clamp, and rotation by
    // speed comes last, so it works with the speed the others have left.
    initial.UpdateStep(*m_MainState, *m_RuntimeState, particles, from, to,
                       rotation.enabled || rotationBySpeed.enabled, step);
    if (rotation.enabled)
        rotation.Update(particles, from, to, initial.randomizeRotationDirection);
    if (m_VelocityModule->enabled)
        m_VelocityModule->Update(*m_MainState, *m_RuntimeState, particles, from, to);
    if (m_InheritVelocityModule->enabled)
        m_InheritVelocityModule->Update(*m_MainState, *m_RuntimeState, particles, from, to);
    if (m_ForceModule->enabled)
        m_ForceModule->Update(*m_MainState, *m_RuntimeState, particles, from, to, step);
    if (m_ExternalForcesModule->enabled)
        m_ExternalForcesModule->Update(*m_MainState, *m_RuntimeState, particles, from, to, step);
    if (m_ClampVelocityModule->enabled)
        m_ClampVelocityModule->Update(*m_MainState, *m_RuntimeState, particles, from, to, step);
    if (rotationBySpeed.enabled)
        rotationBySpeed.Update(particles, from, to, initial.randomizeRotationDirection);
}

void ParticleSystem::Integrate(ParticleSystemParticles& particles, size_t from, float step)
{
    size_t count = particles.Count();
    // These pointers are held through the whole loop, so removals only lower the local count and
    // the storage is resized once afterwards.
    float* age = particles.agePercent.data();
    const float* invLifetime = particles.invStartLifetime.data();
    const float ageStep = step * 100.0f;
    for (size_t i = from; i < count;)
    {
        // Age is kept in percent of the lifetime: a step of 0.02 and a lifetime of 2 add 0.02 x
        // 100 x 0.5 = 1. A particle at exactly 100 is still alive.
        age[i] += ageStep * invLifetime[i];
        if (age[i] > 100.0f)
        {
            RaiseDeathSubEmissions(particles, i);
            // The particle moved into slot i has not been aged yet, so i is not advanced.
            particles.RemoveAt(i, count - 1);
            --count;
            continue;
        }
        ++i;
    }
    particles.Resize(count);
    // Taking the address of element from needs at least one particle left in the range.
    if (from < count)
    {
        // The vectors' components as one run of floats: the same sums per component.
        static_assert(sizeof(Vector3f) == 3 * sizeof(float), "vectors are three packed floats");
        // A null pointer picks the shorter sum when no particle can have an animated velocity.
        const float* animated = particles.animatedVelocityMayBeNonZero ? &particles.animatedVelocity[from].x : nullptr;
        AddScaledSum(&particles.position[from].x, &particles.velocity[from].x, animated, 3 * (count - from), step);
    }
    if (particles.HasRotationalSpeed())
        for (size_t i = from; i < count; ++i)
            AdvanceRotations(particles, i, step);
}

void ParticleSystemSharedState::ApplyRenderModules(const ParticleSystemParticles& drawn, uint32_t* colors, float* sizes,
                                                   float* sheet, size_t from, size_t to) const
{
    for (size_t i = from; i < to; ++i)
    {
        // The output arrays start at the particle from: a range of 64 to 128 fills entries 0 to
        // 63. These base values must be written first, since the modules below work on them in
        // place.
        colors[i - from] = drawn.color[i];
        sizes[i - from] = drawn.startSize[i];
    }
    if (color->enabled)
        color->Apply(drawn, colors, from, to);
    if (colorBySpeed->enabled)
        colorBySpeed->Apply(drawn, colors, from, to);
    if (size->enabled)
        size->Apply(drawn, sizes, from, to);
    if (sizeBySpeed->enabled)
        sizeBySpeed->Apply(drawn, sizes, from, to);
    // Callers that need no sheet frames pass null; with the module off, each frame is 0.
    if (sheet == nullptr)
        return;
    if (uv->enabled)
        uv->Apply(drawn, sheet, from, to);
    else
        std::fill(sheet, sheet + (to - from), 0.0f);
}

void ParticleSystem::ApplyRenderModules(const ParticleSystemParticles& particles, uint32_t* colors, float* sizes,
                                        float* sheet, size_t from, size_t to) const
{
    m_Shared.ApplyRenderModules(particles, colors, sizes, sheet, from, to);
}

void ParticleSystem::GetSheetGrid(int32_t& tilesX, int32_t& tilesY) const
{
    const UVModule& uv = *m_Shared.uv;
    // With the module off, the whole texture counts as a single tile.
    tilesX = uv.enabled ? uv.tilesX : 1;
    tilesY = uv.enabled ? uv.tilesY : 1;
}

void ParticleSystem::FinishUpdate()
{
    // The queue has to be processed before Clear empties it, and the merge further down takes in
    // particles that were still pending.
    m_SubEmission.ProcessQueued();
    m_SubEmission.Clear();
    m_ShapeMesh.Release();
    ExternalForcesModule::ReleaseRecords(*m_RuntimeState);
    CollisionModule::FinishUpdate(*m_RuntimeState);
    MergePendingParticles();
    if (ParticleSystemRenderer* renderer = GetRenderer())
        renderer->SetParticleBounds(GetRendererAABB());
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    if (!runtime.scalingChanged)
        return;
    // Cleared before the message is sent, so a scale change flagged while it is being handled is
    // kept for the next update.
    runtime.scalingChanged = false;
    if (Transform* transform = GetEmitterTransform())
        transform->SendTransformChanged(kTransformScaleChanged);
}
