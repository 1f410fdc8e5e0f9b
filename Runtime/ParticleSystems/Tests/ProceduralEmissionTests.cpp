#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystems/Tests/ParticleTestCurves.h"
#include "Runtime/ParticleSystems/Tests/ParticleTestPhysics.h"

namespace
{
constexpr float kGravityY = -10.0f;
constexpr float kStartSpeed = 2.0f;

// A prewarmed local system that qualifies for procedural placement: lifetimes spread over 1 to
// 3 s (so the oldest batches keep only some of their particles), a rate, one burst inside the
// prewarm window, start speed 2 along Z and gravity.
class ProceduralEmissionTest : public ParticleSystemTest
{
protected:
    ProceduralEmissionTest() : m_Physics(Vector3f(0.0f, kGravityY, 0.0f)), m_ScopedPhysics(&m_Physics) {}

    ParticleSystem* NewProceduralSystem()
    {
        ParticleSystem* system = NewSystem();
        system->Stop();
        system->Clear(false, false);
        ParticleSystemMainState& main = system->GetMainState();
        main.lengthInSec = 5.0f;
        main.looping = true;
        main.prewarm = true;
        main.moveWithTransform = true;
        main.startDelay.SetConstant(0.0f);
        InitialModule& initial = system->GetInitialModule();
        initial.startLifetime.minCurve = LineCurve(1.0f, 1.0f);
        initial.startLifetime.maxCurve = LineCurve(3.0f, 3.0f);
        initial.startLifetime.minMaxState = kMinMaxTwoScalars;
        initial.startLifetime.SetScalar(1.0f);
        initial.startSpeed.SetConstant(kStartSpeed);
        initial.gravityModifier = 1.0f;
        EmissionModule& emission = system->GetEmissionModule();
        emission.rate.SetConstant(20.0f);
        emission.m_BurstCount = 1;
        emission.burstTime[0] = 4.0f;
        emission.burstCount[0] = emission.burstCountMax[0] = 6;
        system->GetShapeModule().enabled = false;
        return system;
    }

    ParticleFrameClock m_Clock;
    FixedGravityPhysics m_Physics;
    ScopedPhysics m_ScopedPhysics;
};

float SecondsLived(const ParticleSystemParticles& particles, size_t i)
{
    return particles.agePercent[i] * 0.01f / particles.invStartLifetime[i];
}
}  // namespace

TEST_F(ProceduralEmissionTest, APrewarmPlacesEveryParticleWhereItsAgeTakesIt)
{
    // Without a shape the particles start at the emitter along Z; a zero-sized box starts them
    // there too, through the shape's placement.
    for (const bool throughShape : {false, true})
    {
        ParticleSystem* system = NewProceduralSystem();
        ShapeModule& shape = system->GetShapeModule();
        shape.enabled = throughShape;
        shape.type = kShapeBox;
        shape.boxX = shape.boxY = shape.boxZ = 0.0f;
        ASSERT_TRUE(system->IsProcedural());
        system->Play(true);

        // The window is the longest life (3 s): about 3 s of the rate less what died, plus the burst.
        const ParticleSystemParticles& particles = system->GetParticles();
        ASSERT_GT(particles.Count(), 30u) << throughShape;
        std::vector<float> ages;
        for (size_t i = 0; i < particles.Count(); ++i)
        {
            const float age = SecondsLived(particles, i);
            ASSERT_GT(age, 0.0f);
            ASSERT_LT(particles.agePercent[i], 100.0f);
            // The closed form of a throw from the emitter: no step of the span leaves its error.
            EXPECT_NEAR(particles.position[i].x, 0.0f, 1e-5f);
            EXPECT_NEAR(particles.position[i].y, 0.5f * kGravityY * age * age, 1e-3f) << throughShape << " " << age;
            EXPECT_NEAR(particles.position[i].z, kStartSpeed * age, 1e-3f) << throughShape << " " << age;
            EXPECT_NEAR(particles.velocity[i].y, kGravityY * age, 1e-3f) << throughShape << " " << age;
            EXPECT_NEAR(particles.velocity[i].z, kStartSpeed, 1e-5f);
            ages.push_back(age);
        }
        // The burst came in the step that passed cycle time 4, a second before the window ended
        // at 5, and its six particles share that step's end as their birth.
        // (rate particles are 0.05 s apart).
        std::sort(ages.begin(), ages.end());
        size_t largest = 0;
        float largestAge = 0.0f;
        for (size_t from = 0, to = 0; from < ages.size(); from = to)
        {
            for (to = from + 1; to < ages.size() && ages[to] - ages[to - 1] < 1e-4f; ++to)
            {
            }
            if (to - from > largest)
                largest = to - from, largestAge = ages[from];
        }
        EXPECT_GE(largest, 6u) << throughShape;
        EXPECT_NEAR(largestAge, 1.0f, 0.03f) << throughShape;
    }
}

TEST_F(ProceduralEmissionTest, PlacedParticlesTakeTheirXAndYStartRotationsWithoutTheThreeAxisSwitch)
{
    ParticleSystem* system = NewProceduralSystem();
    InitialModule& initial = system->GetInitialModule();
    initial.rotation3D = false;
    initial.startRotationX.SetConstant(0.5f);
    initial.startRotationY.SetConstant(0.25f);
    initial.startRotation.SetConstant(0.75f);
    // Rotation over lifetime on separate axes keeps three-axis storage but turns nothing.
    RotationModule& rotation = system->GetRotationModule();
    rotation.enabled = true;
    rotation.separateAxes = true;
    rotation.x.SetConstant(0.0f);
    rotation.y.SetConstant(0.0f);
    rotation.curve.SetConstant(0.0f);
    ASSERT_TRUE(system->IsProcedural());
    system->Play(true);

    const ParticleSystemParticles& particles = system->GetParticles();
    ASSERT_TRUE(particles.Has3DRotation());
    ASSERT_GT(particles.Count(), 0u);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        EXPECT_FLOAT_EQ(particles.rotationX[i], 0.5f);
        EXPECT_FLOAT_EQ(particles.rotationY[i], 0.25f);
        EXPECT_FLOAT_EQ(particles.rotation[i], 0.75f);
    }
}

TEST_F(ProceduralEmissionTest, TheModulesClosedFormsFollowThePlacement)
{
    // A constant velocity of 1 along X over each particle's life so far moves it by its age.
    ParticleSystem* system = NewProceduralSystem();
    VelocityModule& velocity = system->GetVelocityModule();
    velocity.enabled = true;
    velocity.x.SetConstant(1.0f);
    velocity.y.SetConstant(0.0f);
    velocity.z.SetConstant(0.0f);
    ASSERT_TRUE(system->IsProcedural());
    system->Play(true);

    const ParticleSystemParticles& particles = system->GetParticles();
    ASSERT_GT(particles.Count(), 0u);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float age = SecondsLived(particles, i);
        EXPECT_NEAR(particles.position[i].x, age, 1e-3f) << age;
        EXPECT_NEAR(particles.position[i].y, 0.5f * kGravityY * age * age, 1e-3f) << age;
        EXPECT_EQ(particles.animatedVelocity[i].x, 1.0f);
    }
}

TEST_F(ProceduralEmissionTest, TheBudgetCapsTheRecordedBatchesAndClearForgetsThem)
{
    ParticleSystem* system = NewProceduralSystem();
    system->GetInitialModule().maxNumParticles = 10;
    MinMaxCurve& lifetime = system->GetInitialModule().startLifetime;
    lifetime.maxCurve = LineCurve(1.0f, 1.0f);
    lifetime.SetConstant(3.0f);
    system->Play(true);
    EXPECT_EQ(system->GetParticleCount(), 10u);
    EXPECT_EQ(system->GetRuntimeState().emissionBatchParticles, 10);
    system->Clear(false, false);
    EXPECT_TRUE(system->GetRuntimeState().emissionBatches.empty());
    EXPECT_EQ(system->GetRuntimeState().emissionBatchParticles, 0);
}
