/*
 * Handles emission for updates that rebuild particles from records instead of stepping them. The
 * time loop stores each emission as a record and ages the records step by step; after the loop,
 * PlaceEmissionBatches creates the surviving particles and moves each one to its present place in
 * a single calculation. The running total of recorded particles takes the place of a live count
 * when the particle limit is applied.
 */
#include <algorithm>

#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

void ParticleSystem::RecordEmissionBatch(uint32_t rateCount, uint32_t count, float cycleTime, float step)
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    const int64_t existing = runtime.emissionBatchParticles;
    // With a limit of 100 and 90 already recorded, a count of 30 is capped at 100, so the record
    // holds 10.
    const int64_t capped = std::min(int64_t(m_Shared.initial->ParticleLimit()), existing + int64_t(count));
    if (capped <= existing)
        return;
    EmissionBatchRecord record;
    record.time = cycleTime;
    record.carriedFraction = runtime.emissionPhase.carriedFraction;
    // The interval is a fraction of a step, so multiplying by the step gives seconds.
    record.spacing = runtime.emissionPhase.interval * step;
    record.count = capped - existing;
    record.rateCount = rateCount;
    runtime.emissionBatches.push_back(record);
    runtime.emissionBatchParticles = capped;
}

void ParticleSystem::AgeEmissionBatches(float step)
{
    for (EmissionBatchRecord& record : m_RuntimeState->emissionBatches)
        record.elapsed += step;
}

void ParticleSystem::PlaceEmissionBatches(ParticleSystemParticles& particles)
{
    const ParticleSystemMainState& main = *m_MainState;
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    InitialModule& initial = *m_Shared.initial;
    dynamic_array<EmissionBatchRecord>& batches = runtime.emissionBatches;
    const Matrix4x4f frame = EmissionFrame();
    const Vector3f gravity = initial.GetGravity(main, runtime);
    dynamic_array<float> lived(kMemTempAlloc);
    for (size_t b = 0; b < batches.size();)
    {
        const EmissionBatchRecord record = batches[b];
        const size_t first = particles.Count();
        initial.StartProcedural(main, runtime, particles, frame, record, lived);
        if (particles.Count() == first)
        {
            // A batch whose particles are all gone will never make one again.
            runtime.emissionBatchParticles -= record.count;
            // The last record takes this place and b stays put, so the moved record is looked at
            // next.
            batches[b] = batches.back();
            batches.pop_back();
            continue;
        }
        if (m_ShapeModule.enabled)
            m_ShapeModule.Start(runtime, particles, frame, first, &m_ShapeMesh);
        const float t = record.time / main.lengthInSec;
        for (size_t i = first; i < particles.Count(); ++i)
        {
            Vector3f& velocity = particles.velocity[i];
            velocity *= initial.startSpeed.Evaluate(
                t, RandomFloatFromSeed(particles.randomSeed[i], ParticleRandomOffset::kStartSpeed));
            const float age = lived[i - first];
            // This needs the start velocity, so it comes before gravity is added below. With
            // velocity 2, gravity -10 and age 1, the particle moves 2 - 5 = -3 and ends at
            // velocity -8.
            particles.position[i] += velocity * age + gravity * (0.5f * age * age);
            velocity += gravity * age;
        }
        ++b;
    }
    if (m_Shared.rotation->enabled)
        m_Shared.rotation->UpdateProcedural(particles, initial.randomizeRotationDirection);
    if (m_VelocityModule->enabled)
        m_VelocityModule->UpdateProcedural(main, runtime, particles);
    if (m_ForceModule->enabled)
        m_ForceModule->UpdateProcedural(main, runtime, particles);
}
