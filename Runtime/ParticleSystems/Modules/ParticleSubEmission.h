#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ParticleSystems/Modules/EmissionModule.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

class ParticleSystem;
class ParticleSystemParticles;
class SubModule;
struct ParticleSystemMainState;

constexpr int kSubEmitterKindCount = 3;
// Events a parent's update job may queue at most; the rest of that update's are dropped.
constexpr size_t kMaxQueuedSubEmissions = 1024;
// Death and collision events count over this window and cycle length, so that a sub-emitter's
// bursts at time 0 fire once per event.
constexpr float kSubEmissionEventWindow = 1e-4f;
constexpr float kSubEmissionEventLength = 1.0f;

// One sub-emitter as a parent's update sees it. The emission settings are a copy of the
// target's, and so is the generator its counts draw from: the copy is taken on the main thread
// when the record is prepared, and the target's own generator then moves on by one draw, so
// parents that share a target run in parallel without sharing its generator and still draw
// different values.
struct SubEmitterRecord
{
    EmissionModule emission;
    float startLifetime = 0.0f;
    float startDelay = 0.0f;
    float length = 0.0f;
    ParticleSystem* system = nullptr;
    int32_t instanceID = 0;
};

// One event waiting for the main thread: what the target is to emit, and where.
struct PendingSubEmission
{
    ParticleEmissionPhase phase;
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f velocity = Vector3f(0.0f, 0.0f, 0.0f);
    int32_t kind = 0;
    int32_t index = 0;
    int32_t count = 0;
    int32_t rateCount = 0;
    float step = 0.0f;
    float time = 0.0f;
    float age = 0.0f;
};

// A parent's sub-emission for one update: the records of its three kinds, and the queue its
// update job fills for the main thread.
class ParticleSubEmission
{
public:
    // Main thread, before the update: the records of the module's resolving targets, each target
    // marked as a sub-emitter. Returns how many records there are.
    int Prepare(const SubModule& module);
    // Main thread: the queue's room for this update (none when capacity is 0).
    void ReserveQueue(size_t capacity);
    // Frees the records and the queue.
    void Clear();

    int RecordCount(int kind) const { return int(m_Records[kind].size()); }
    const SubEmitterRecord& Record(int kind, int index) const { return m_Records[kind][size_t(index)]; }
    bool HasRecords() const { return m_Total > 0; }

    // Counts one event of particle i and queues it (queue) or emits it into the target's pending
    // storage at once; the phase is the event's own (a birth record's per-particle one).
    void Raise(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
               const ParticleSystemParticles& particles, int kind, int index, size_t i, float time, float window,
               float length, ParticleEmissionPhase& phase, bool queue);
    // One death (collision) event per death (collision) record, in record order.
    void RaiseDeaths(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                     const ParticleSystemParticles& particles, size_t i, bool queue);
    void RaiseCollisions(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                         const ParticleSystemParticles& particles, size_t i, bool queue);
    // The queued events grow older by a later step of the parent.
    void AgeQueued(float step);
    // Main thread, after every job of the frame: each queued event into its target's live
    // storage, when the target (found again by its instance ID) still exists.
    void ProcessQueued();

    size_t QueuedCount() const { return m_Queue.size(); }
    const PendingSubEmission& Queued(size_t k) const { return m_Queue[k]; }
    size_t QueueCapacity() const { return m_Capacity; }

private:
    void RaiseEventOfEveryRecord(int kind, const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                 const ParticleSystemParticles& particles, size_t i, bool queue);

    dynamic_array<SubEmitterRecord> m_Records[kSubEmitterKindCount] = {
        dynamic_array<SubEmitterRecord>(kMemTempAlloc), dynamic_array<SubEmitterRecord>(kMemTempAlloc),
        dynamic_array<SubEmitterRecord>(kMemTempAlloc)};
    dynamic_array<PendingSubEmission> m_Queue{kMemTempAlloc};
    size_t m_Capacity = 0;
    int m_Total = 0;
};
