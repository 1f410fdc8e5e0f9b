/*
 * Turns birth, death and collision events of a parent's particles into batches of particles in its
 * sub-emitters. Prepare makes the records and ReserveQueue then sizes the queue; Raise counts an
 * event's particles from a record and either emits them at once or queues the event. AgeQueued
 * lets waiting events grow older, and ProcessQueued hands them to their targets. In the target,
 * EmitSubBatch places the batch and steps it forward by the event's age. EstimateSubEmissionEvents
 * runs the emission count ahead to guess how many events an update may raise.
 */
#include "Runtime/ParticleSystems/Modules/ParticleSubEmission.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/CoreServices/Math/LookRotation.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/InitialModule.h"
#include "Runtime/ParticleSystems/Modules/SubModule.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
constexpr float kMinSubEmissionSpeed = 1e-5f;
constexpr float kMinCatchUpStep = 1e-4f;

SubEmitterRecord RecordFor(ParticleSystem& target, int kind)
{
    SubEmitterRecord record;
    EmissionModule& emission = target.GetEmissionModule();
    record.emission = emission;
    emission.random.NextU32();
    record.system = &target;
    record.instanceID = target.GetInstanceID();
    ParticleSystemRuntimeState& runtime = target.GetRuntimeState();
    runtime.stopEmitting = true;
    runtime.proceduralInvalid = true;
    runtime.isSubEmitter = true;
    target.EnsureChannels();
    // Batches are placed through the target's current emitter matrices.
    target.UpdateEmitterTransform();
    // Just birth records carry a delay, length and lifetime. The other kinds keep the zero
    // defaults, because RaiseEventOfEveryRecord passes a fixed window and length instead.
    if (kind == SubModule::kKindBirth)
    {
        const ParticleSystemMainState& main = target.GetMainState();
        record.startDelay = target.DrawStartDelay();
        // A looping target gets a length that no event time reaches.
        record.length = main.looping ? FLT_MAX : main.lengthInSec;
        record.startLifetime = target.GetInitialModule().startLifetime.scalar;
    }
    return record;
}

// The batch's frame: local +z turned along the direction of travel, at the event's place.
Matrix4x4f BatchFrame(const PendingSubEmission& event)
{
    const float speed = Magnitude(event.velocity);
    // At speeds up to the minimum the direction is zero rather than a division by almost nothing.
    const Vector3f d = speed > kMinSubEmissionSpeed ? event.velocity / speed : Vector3f(0.0f, 0.0f, 0.0f);
    const float a = std::fabs(d.z);
    Matrix3x3f rotation;
    // The up vector leans with the travel: motion along z gives up (0, 1, 0), motion along y gives
    // up (0, 0, 1), at right angles to the travel in both cases. The identity stands in when no
    // rotation can be made.
    if (!MatrixFromForwardAndUp(d, Vector3f(0.0f, a, 1.0f - a), rotation))
        rotation.SetIdentity();
    Matrix4x4f frame;
    frame.SetIdentity();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            frame.Get(row, column) = rotation.Get(row, column);
    frame.Get(0, 3) = event.position.x;
    frame.Get(1, 3) = event.position.y;
    frame.Get(2, 3) = event.position.z;
    return frame;
}
}  // namespace

int ParticleSubEmission::Prepare(const SubModule& module)
{
    // This also empties the queue and sets its capacity to 0, so ReserveQueue has to come after
    // Prepare.
    Clear();
    for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
    {
        ParticleSystem* targets[SubModule::kEmittersPerKind] = {};
        const int count = module.GetEmittersOfKind(kind, targets);
        m_Records[kind].reserve(size_t(count));
        // A target listed twice gets two records, the second with a generator one draw further on.
        for (int k = 0; k < count; ++k)
            m_Records[kind].push_back(RecordFor(*targets[k], kind));
        m_Total += count;
    }
    return m_Total;
}

void ParticleSubEmission::ReserveQueue(size_t capacity)
{
    m_Capacity = std::min(capacity, kMaxQueuedSubEmissions);
    m_Queue.clear();
    // Raise pushes only below m_Capacity, so with the room made here the queue does not have to
    // grow while events are raised.
    m_Queue.reserve(m_Capacity);
}

void ParticleSubEmission::Clear()
{
    // Fresh arrays are assigned instead of calling clear(), so that the storage is given up as
    // well as the contents.
    for (dynamic_array<SubEmitterRecord>& records : m_Records)
        records = dynamic_array<SubEmitterRecord>(kMemTempAlloc);
    m_Queue = dynamic_array<PendingSubEmission>(kMemTempAlloc);
    m_Capacity = 0;
    m_Total = 0;
}

void ParticleSubEmission::Raise(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                const ParticleSystemParticles& particles, int kind, int index, size_t i, float time,
                                float window, float length, ParticleEmissionPhase& phase, bool queue)
{
    if (kind < 0 || kind >= kSubEmitterKindCount || index < 0 || index >= RecordCount(kind))
        return;
    SubEmitterRecord& record = m_Records[kind][size_t(index)];
    PendingSubEmission event;
    event.position = particles.position[i];
    event.velocity = particles.velocity[i] + particles.animatedVelocity[i];
    // An event carries world-space values whatever space the parent simulates in. EmitSubBatch
    // turns them into the target's local space when the target needs that.
    if (main.moveWithTransform)
    {
        event.position = runtime.emitterMatrix.MultiplyPoint3(event.position);
        event.velocity = runtime.emitterMatrix.MultiplyVector3(event.velocity);
    }
    uint32_t rateCount = 0;
    // The span is cut at 0: at time 0.01 with a window of 0.02 it runs from 0 to 0.01.
    const uint32_t count = record.emission.Count(phase, rateCount, event.velocity, std::max(time - window, 0.0f), time,
                                                 window, length);
    if (count == 0)
        return;
    // Copied after Count, so the batch gets the phase as the count left it.
    event.phase = phase;
    event.kind = kind;
    event.index = index;
    // Clamped before the cast, since a count above INT32_MAX would turn negative and
    // EmitSubParticles would drop it.
    event.count = int32_t(std::min<uint32_t>(count, INT32_MAX));
    event.rateCount = int32_t(std::min<uint32_t>(rateCount, INT32_MAX));
    event.step = window;
    event.time = time;
    // An event that finds the queue full is lost, although its phase has already moved on.
    if (!queue)
        record.system->EmitSubParticles(event, true);
    else if (m_Queue.size() < m_Capacity)
        m_Queue.push_back(event);
}

void ParticleSubEmission::RaiseEventOfEveryRecord(int kind, const ParticleSystemMainState& main,
                                                  const ParticleSystemRuntimeState& runtime,
                                                  const ParticleSystemParticles& particles, size_t i, bool queue)
{
    const int records = RecordCount(kind);
    for (int index = 0; index < records; ++index)
    {
        // Each record starts from a fresh phase, so nothing carries over from one event to the
        // next. Passing the window as the time makes Raise count from exactly 0.
        ParticleEmissionPhase phase;
        Raise(main, runtime, particles, kind, index, i, kSubEmissionEventWindow, kSubEmissionEventWindow,
              kSubEmissionEventLength, phase, queue);
    }
}

void ParticleSubEmission::RaiseDeaths(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                      const ParticleSystemParticles& particles, size_t i, bool queue)
{
    RaiseEventOfEveryRecord(SubModule::kKindDeath, main, runtime, particles, i, queue);
}

void ParticleSubEmission::RaiseCollisions(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                          const ParticleSystemParticles& particles, size_t i, bool queue)
{
    RaiseEventOfEveryRecord(SubModule::kKindCollision, main, runtime, particles, i, queue);
}

void ParticleSubEmission::AgeQueued(float step)
{
    // Only events already in the queue age; one raised after this call starts at 0.
    for (PendingSubEmission& event : m_Queue)
        event.age += step;
}

void ParticleSubEmission::ProcessQueued()
{
    for (const PendingSubEmission& event : m_Queue)
    {
        // Record does no range check of its own, so the index is tested before it is used.
        if (event.index >= RecordCount(event.kind))
            continue;
        // A target destroyed since the records were made is not written.
        auto* target = dynamic_cast<ParticleSystem*>(Object::IDToPointer(Record(event.kind, event.index).instanceID));
        if (target != nullptr)
            target->EmitSubParticles(event, false);
    }
    // Emptied so that a second call emits nothing twice; the capacity stays as it was.
    m_Queue.clear();
}

void ParticleSystem::EmitSubParticles(const PendingSubEmission& event, bool pending)
{
    // A batch's own births (or a cycle of sub-emitters) would otherwise place batches inside
    // batches without end: a system already placing one takes no nested batch.
    if (event.count < 1 || m_PlacingSubBatch)
        return;
    // The flag stays up through the whole of EmitSubBatch, catch-up steps included, and must come
    // down afterwards or the system would refuse every later batch.
    m_PlacingSubBatch = true;
    EmitSubBatch(event, pending);
    m_PlacingSubBatch = false;
}

void ParticleSystem::EmitSubBatch(const PendingSubEmission& event, bool pending)
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const ParticleSystemMainState& main = *m_MainState;
    Matrix4x4f frame = BatchFrame(event);
    Vector3f velocity = event.velocity;
    // A target that simulates in local space needs both the frame and the velocity brought out of
    // world space.
    if (main.moveWithTransform)
    {
        Matrix4x4f local;
        MultiplyAffineMatrices(runtime.inverseEmitterMatrix, frame, local);
        frame = local;
        velocity = runtime.inverseEmitterMatrix.MultiplyVector3(velocity);
    }
    float time = event.time;
    // With a length of 5, time 7.5 becomes 2.5. The length is tested because fmod by 0 gives NaN.
    if (main.looping && main.lengthInSec > 0.0f)
        time = std::fmod(time, main.lengthInSec);
    ParticleSystemParticles& storage = pending ? m_PendingParticles : GetParticles();
    // Index of the batch's first particle, taken before StartParticlesWith changes the count. The
    // catch-up below works from here on, so particles that were there earlier are not stepped a
    // second time.
    const size_t start = std::min(storage.Count(), m_Shared.initial->ParticleLimit());
    StartParticlesWith(storage, frame, event.phase, velocity, uint32_t(event.rateCount), uint32_t(event.count), time,
                       event.step, 0.0f);
    GameObject* gameObject = GetGameObject();
    // Only a batch that begins at index 0 sets the system playing and puts it on the active list,
    // and only while its object is active.
    if (start == 0 && gameObject != nullptr && gameObject->IsActiveInHierarchy())
    {
        runtime.playing = true;
        runtime.stopEmitting = true;
        AddToActiveList();
    }
    // The catch-up goes by the fixed step; without a clock there is none.
    const TimeManager* clock = GetTimeManagerPtr();
    const float fixedStep = clock != nullptr ? clock->GetFixedDeltaTime() : 0.0f;
    // Written as a negation so that NaN returns too. A step of 0 would never use up the age in the
    // loop below.
    if (!(fixedStep > kMinCatchUpStep))
        return;
    // An age of 0.05 with a step of 0.02 gives two steps, and the remaining 0.01 is not simulated.
    // The count is read afresh each time, so the loop ends early once nothing is left from start
    // on.
    for (float age = event.age; fixedStep <= age && start < storage.Count(); age -= fixedStep)
    {
        UpdateModulesIncremental(storage, start, storage.Count(), fixedStep);
        Integrate(storage, start, fixedStep);
    }
}

size_t ParticleSystem::EstimateSubEmissionEvents(float dt)
{
    constexpr float kMaxEstimateStep = 0.03f;
    constexpr float kMinEstimateStep = 1e-4f;
    constexpr size_t kEstimateMargin = 5;
    const ParticleSystemMainState& main = *m_MainState;
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const float span = std::max(main.speed, 0.0f) * dt;
    // Splits the span into equal steps of at most 0.03: a span of 0.1 gives ceil(3.33) = 4 steps
    // of 0.025.
    const float step = span > kMaxEstimateStep ? span / std::ceil(span / kMaxEstimateStep) : span;
    if (!(step >= kMinEstimateStep))
        return 0;
    // Counting moves the emission phase on; the estimate leaves it as it was.
    const ParticleEmissionPhase saved = runtime.emissionPhase;
    size_t alive = GetParticles().Count();
    size_t sum = 0;
    float cycle = runtime.cycleTime;
    float rest = span;
    // Stops once the sum reaches the queue's hard limit, since ReserveQueue would cut a larger
    // figure anyway.
    while (rest >= step && sum < kMaxQueuedSubEmissions)
    {
        rest -= step;
        float end = cycle + (span - rest);
        float window = end - cycle;
        if (main.looping)
        {
            end = std::fmod(end, main.lengthInSec);
            window = step;
        }
        else
            end = std::min(end, main.lengthInSec);
        if (m_EmissionModule.enabled)
        {
            uint32_t rateCount = 0;
            alive += m_EmissionModule.Count(runtime.emissionPhase, rateCount, runtime.emitterVelocity, cycle, end,
                                            window, main.lengthInSec);
        }
        // Each step counts one event for every particle alive, and particles that die meanwhile
        // are not taken off.
        sum += alive;
        cycle = end;
    }
    runtime.emissionPhase = saved;
    // With 10 particles, emission disabled and a span of 0.02 there is one step, giving 10 + 10 +
    // 5 = 25.
    return alive + sum + kEstimateMargin;
}
