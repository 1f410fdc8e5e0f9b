/*
 * Checks how many particles the emission module counts for one time step, calling it directly
 * without a particle system. A call gets the step's start and end within the cycle, the step's
 * length and the cycle's length, while the phase object carries the remainder from one call to the
 * next.
 */
#include <set>

#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/EmissionModule.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

namespace
{
const Vector3f kAtRest(0.0f, 0.0f, 0.0f);

EmissionModule BurstOnlyModule(float time, uint16_t count)
{
    EmissionModule module;
    module.rate.SetConstant(0.0f);
    module.m_BurstCount = 1;
    module.burstTime[0] = time;
    // Equal lower and upper counts leave the random burst size a single possible value.
    module.burstCount[0] = count;
    module.burstCountMax[0] = count;
    return module;
}
}  // namespace

// A step covers its start but not its end: [0.4, 0.5) misses the burst and [0.5, 0.6) has it, so
// neighbouring steps fire it once. Burst particles add to the returned total, not to rateCount.
TEST(EmissionModule, BurstAtTheStepEndFiresInTheNextStep)
{
    EmissionModule module = BurstOnlyModule(0.5f, 7);
    ParticleEmissionPhase phase;
    uint32_t rateCount = 0;
    EXPECT_EQ(module.Count(phase, rateCount, kAtRest, 0.4f, 0.5f, 0.1f, 5.0f), 0u);
    EXPECT_EQ(module.Count(phase, rateCount, kAtRest, 0.5f, 0.6f, 0.1f, 5.0f), 7u);
    EXPECT_EQ(rateCount, 0u);
}

TEST(EmissionModule, WrappingStepFiresTheCycleStartAndEndOnce)
{
    EmissionModule module = BurstOnlyModule(0.0f, 3);
    module.m_BurstCount = 2;
    module.burstTime[1] = 5.0f;
    module.burstCount[1] = module.burstCountMax[1] = 11;
    ParticleEmissionPhase phase;
    uint32_t rateCount = 0;
    // From 4.95 around to 0.05 of a 5-s cycle: [0, 0.05) and [4.95, 5.0001).
    EXPECT_EQ(module.Count(phase, rateCount, kAtRest, 4.95f, 0.05f, 0.1f, 5.0f), 14u);
    // The burst at 0 already fired in the wrapped step and must not repeat.
    EXPECT_EQ(module.Count(phase, rateCount, kAtRest, 0.05f, 0.15f, 0.1f, 5.0f), 0u);
}

TEST(EmissionModule, RandomBurstCountsCoverTheirRange)
{
    EmissionModule module = BurstOnlyModule(0.0f, 10);
    module.burstCountMax[0] = 20;
    std::set<uint32_t> seen;
    for (uint32_t restart = 1; restart <= 1000; ++restart)
    {
        module.ResetSeed(restart);
        ParticleEmissionPhase phase;
        uint32_t rateCount = 0;
        const uint32_t count = module.Count(phase, rateCount, kAtRest, 0.0f, 0.1f, 0.1f, 5.0f);
        ASSERT_GE(count, 10u);
        ASSERT_LE(count, 19u);
        seen.insert(count);
    }
    // The upper count of 20 is exclusive, which leaves the ten values 10 to 19; the seeds are
    // fixed, so the result is repeatable.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(EmissionModule, DistanceModeAtRestEmitsNothingYetDrawsOnce)
{
    EmissionModule moving;
    moving.m_Type = kEmissionOverDistance;
    moving.rate.SetConstant(1000.0f);
    moving.m_BurstCount = 1;
    moving.burstTime[0] = 0.0f;
    moving.ResetSeed(77);
    EmissionModule reference;
    reference.ResetSeed(77);
    ParticleEmissionPhase phase;
    uint32_t rateCount = 0;
    EXPECT_EQ(moving.Count(phase, rateCount, kAtRest, 0.0f, 0.1f, 0.1f, 5.0f), 0u);
    EXPECT_EQ(phase.carriedFraction, 0.0f);
    // One draw was taken: the generator is where a reference stands after one draw.
    reference.random.NextFloat();
    EXPECT_EQ(moving.random.NextU32(), reference.random.NextU32());

    ParticleEmissionPhase movingPhase;
    // A speed of 2 over 0.5 s is a distance of 1, and 1000 particles per unit make 1000.
    EXPECT_EQ(moving.Count(movingPhase, rateCount, Vector3f(2.0f, 0.0f, 0.0f), 0.0f, 0.5f, 0.5f, 5.0f), 1000u);
    EXPECT_EQ(rateCount, 1000u);
}

TEST(EmissionModule, ValidationCutsTheBurstCountToTheSlots)
{
    EmissionModule module;
    module.m_BurstCount = 200;
    module.burstTime[3] = -2.0f;
    module.CheckConsistency();
    // There are four burst slots, so 200 becomes 4; the negative time is raised to 0.
    EXPECT_EQ(module.m_BurstCount, 4);
    EXPECT_EQ(module.burstTime[3], 0.0f);
}
