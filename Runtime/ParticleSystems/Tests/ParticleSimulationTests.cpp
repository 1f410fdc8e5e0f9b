/*
 * Advances whole particle systems and checks the counts, positions, ages and cycle state that
 * result. A test takes a system from NewSystem, or from NewQuietSystem when emission must not add
 * particles by itself, then sets its modules and either calls Step or drives StartParticles, Start
 * or GetGravity directly. Particles written by hand into the channel arrays give motion with a
 * closed form to compare against. Several expected numbers rest on defaults: a lifetime of 1 s, a
 * start speed of 1 and a limit of 1000 particles.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystems/Tests/ParticleTestPhysics.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One particle at the origin at rest, living long enough for every test here.
void AddRestingParticle(ParticleSystemParticles& particles)
{
    particles.Resize(1);
    particles.position[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.velocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.agePercent[0] = 0.0f;
    // The inverse of 0.01 is a lifetime of 100 s, so even a step of 0.1 s adds only 0.1 percent of
    // age.
    particles.invStartLifetime[0] = 0.01f;
}

class ParticleSimulationTest : public ParticleSystemTest
{
protected:
    // With the emission module off, the count changes only through what a test does itself.
    // StartParticles still adds particles in this state, which the limit and burst tests rely on.
    ParticleSystem* NewQuietSystem()
    {
        ParticleSystem* system = NewSystem();
        system->GetEmissionModule().enabled = false;
        system->Play(false);
        return system;
    }
};
}  // namespace

TEST_F(ParticleSimulationTest, SubStepsShowInAFallingParticle)
{
    FixedGravityPhysics physics(Vector3f(0.0f, -10.0f, 0.0f));
    // The physics object is declared first so that it outlives the scope holding its address.
    ScopedPhysics scoped(&physics);
    struct Case
    {
        float dt;
        float step;
        int steps;
    };
    // The final height shows how many sub-steps ran. For 0.05 s, two sub-steps give -10 x 0.025^2
    // x 3 = -0.01875, while a single one would give -0.025. The velocity is -0.5 either way, so it
    // cannot tell them apart.
    const Case cases[] = {{0.05f, 0.025f, 2}, {0.06f, 0.03f, 2}, {0.1f, 0.025f, 4}};
    for (const Case& c : cases)
    {
        ParticleSystem* system = NewQuietSystem();
        system->GetInitialModule().gravityModifier = 1.0f;
        AddRestingParticle(system->GetParticles());
        Step(*system, c.dt);
        // Each step adds g h to the velocity, then moves by it: y = -10 h^2 (1 + 2 + ... + n).
        const float expected = -10.0f * c.step * c.step * float(c.steps * (c.steps + 1) / 2);
        EXPECT_NEAR(system->GetParticles().position[0].y, expected, 1e-6f) << c.dt;
        EXPECT_NEAR(system->GetParticles().velocity[0].y, -10.0f * c.step * float(c.steps), 1e-5f) << c.dt;
    }
}

TEST_F(ParticleSimulationTest, LowRateCarriesItsFractionAcrossUpdates)
{
    ParticleSystem* system = NewSystem();
    system->GetEmissionModule().rate.SetConstant(10.0f);
    system->Play(false);
    std::vector<size_t> emitted;
    size_t before = 0;
    for (int i = 0; i < 8; ++i)
    {
        Step(*system, 0.016f);
        emitted.push_back(system->GetParticleCount() - before);
        before = system->GetParticleCount();
    }
    // Each update is worth 10 x 0.016 = 0.16 particles. Six add up to 0.96, the seventh reaches
    // 1.12 and emits one, and 0.12 is carried on. If the fraction were dropped after each update,
    // nothing would ever be emitted at this rate.
    EXPECT_EQ(emitted, (std::vector<size_t>{0, 0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(ParticleSimulationTest, EmissionStopsAtTheParticleLimit)
{
    ParticleSystem* system = NewQuietSystem();
    ParticleSystemParticles& particles = system->GetParticles();
    particles.Resize(995);
    for (size_t i = 0; i < 995; ++i)
        particles.invStartLifetime[i] = 0.01f;
    // The request for 10 would make 1005 particles, so only 5 of them fit under the default limit.
    system->StartParticles(particles, 0, 10, 0.0f, 0.01f, 0.0f);
    EXPECT_EQ(particles.Count(), 1000u);

    particles.Resize(100);
    // Lowering the limit below the number alive does more than refuse new particles: the next
    // start, though it asks for one, cuts the count from 100 to 10.
    system->GetInitialModule().maxNumParticles = 10;
    system->StartParticles(particles, 0, 1, 0.0f, 0.01f, 0.0f);
    EXPECT_EQ(particles.Count(), 10u);
}

TEST_F(ParticleSimulationTest, ANegativeBudgetLiftsTheCap)
{
    ParticleSystem* system = NewQuietSystem();
    ParticleSystemParticles& particles = system->GetParticles();
    particles.Resize(100);
    for (size_t i = 0; i < 100; ++i)
        particles.invStartLifetime[i] = 0.01f;
    // A negative limit neither refuses nor cuts: all 10 are added to the 100 already there.
    system->GetInitialModule().maxNumParticles = -1;
    system->StartParticles(particles, 0, 10, 0.0f, 0.01f, 0.0f);
    EXPECT_EQ(particles.Count(), 110u);
}

TEST_F(ParticleSimulationTest, HugeRateSaturatesAtTheLimit)
{
    ParticleSystem* system = NewSystem();
    // At 0.02 s this rate asks for 2e28 particles, more than a 64-bit integer can hold. Converting
    // such a float to an integer is undefined in C++, so the amount has to be limited before it
    // becomes a count.
    system->GetEmissionModule().rate.SetConstant(1e30f);
    system->GetInitialModule().maxNumParticles = 500;
    system->Play(false);
    Step(*system, 0.02f);
    EXPECT_EQ(system->GetParticleCount(), 500u);
}

TEST_F(ParticleSimulationTest, NonLoopingCycleEndsEmissionButKeepsParticles)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemMainState& main = system->GetMainState();
    main.looping = false;
    main.lengthInSec = 1.0f;
    system->GetEmissionModule().rate.SetConstant(50.0f);
    // Lives of 5 s outlast the whole test, so equal counts in the last two steps mean that nothing
    // was born.
    system->GetInitialModule().startLifetime.SetConstant(5.0f);
    system->Play(false);
    for (int i = 0; i < 40; ++i)
        Step(*system, 0.025f);
    // Forty steps of 0.025 s add up to the 1-s cycle and emission is still on; the forty-first
    // step ends it.
    EXPECT_FALSE(system->GetRuntimeState().stopEmitting);
    Step(*system, 0.025f);
    EXPECT_TRUE(system->GetRuntimeState().stopEmitting);
    EXPECT_TRUE(system->GetRuntimeState().needRestart);
    const size_t alive = system->GetParticleCount();
    EXPECT_GT(alive, 0u);
    Step(*system, 0.025f);
    EXPECT_EQ(system->GetParticleCount(), alive);
}

TEST_F(ParticleSimulationTest, ParticleShorterLivedThanItsInStepAgeNeverShows)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetShapeModule().enabled = false;
    system->GetInitialModule().startLifetime.SetConstant(0.001f);
    ParticleSystemParticles& particles = system->GetParticles();
    system->GetRuntimeState().emissionPhase = ParticleEmissionPhase{1.0f, 1.0f};
    // One rate particle with fraction 1 of a 0.02-s step: it lived 0.02 s of its 0.001 s.
    system->StartParticles(particles, 1, 1, 0.5f, 0.02f, 0.0f);
    // An age of 0.02 s is twenty lifetimes. No later step runs here to remove the particle, so
    // StartParticles itself must leave none behind.
    EXPECT_EQ(particles.Count(), 0u);
}

TEST_F(ParticleSimulationTest, BurstsStartAtAgeZeroAndRateParticlesSpreadOverTheStep)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetShapeModule().enabled = false;
    ParticleSystemParticles& particles = system->GetParticles();
    system->GetRuntimeState().emissionPhase = ParticleEmissionPhase{0.25f, 0.0f};
    // Four of the six are rate particles and the other two are the burst. With a phase of 0.25 the
    // rate particles lie a quarter of the 0.1-s step apart, at 0, 0.025, 0.05 and 0.075 s, and the
    // burst follows them in the arrays.
    system->StartParticles(particles, 4, 6, 0.5f, 0.1f, 0.0f);
    ASSERT_EQ(particles.Count(), 6u);
    // Lifetime 1 s: age percent is 100 x the age in seconds.
    const float expected[] = {0.0f, 2.5f, 5.0f, 7.5f, 0.0f, 0.0f};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(particles.agePercent[i], expected[i], 1e-4f) << i;
}

TEST_F(ParticleSimulationTest, WorldSpaceEmitterLeavesParticlesAlongItsPath)
{
    ParticleSystem* system = NewSystem();
    system->GetMainState().moveWithTransform = false;
    system->GetShapeModule().enabled = false;
    // Without a start speed a particle stays where it was born, so its position later shows where
    // the emitter was at that moment.
    system->GetInitialModule().startSpeed.SetConstant(0.0f);
    system->GetEmissionModule().rate.SetConstant(100.0f);
    system->Play(false);
    Step(*system, 0.1f);
    // No particle reaches its 1-s lifetime in the 0.2 s of this test, so the indices from here on
    // are those born while the emitter moved.
    const size_t before = system->GetParticleCount();
    auto* transform = static_cast<Transform*>(system->GetGameObject()->GetTransform());
    transform->SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    Step(*system, 0.1f);
    ParticleSystemParticles& particles = system->GetParticles();
    // About 10 particles are due in the second step; asking for more than 5 keeps the loop below
    // from passing with nothing to check.
    ASSERT_GT(particles.Count(), before + 5);
    // The emitter moved at 10 units per second: a particle of age a was born at x = 1 - 10 a.
    for (size_t i = before; i < particles.Count(); ++i)
    {
        const float age = particles.agePercent[i] / 100.0f;
        EXPECT_NEAR(particles.position[i].x, 1.0f - 10.0f * age, 1e-5f) << i;
        EXPECT_GE(particles.position[i].x, -1e-5f);
        EXPECT_LE(particles.position[i].x, 1.0f + 1e-5f);
    }
}

TEST_F(ParticleSimulationTest, SpeedZeroAccumulatesNoTime)
{
    ParticleSystem* system = NewSystem();
    // Speed scales the time of a step, and 0.1 x 0 leaves nothing to accumulate, to move the cycle
    // or to emit from.
    system->GetMainState().speed = 0.0f;
    system->Play(false);
    Step(*system, 0.1f);
    EXPECT_EQ(system->GetRuntimeState().accumulatedTime, 0.0f);
    EXPECT_EQ(system->GetRuntimeState().cycleTime, 0.0f);
    EXPECT_EQ(system->GetParticleCount(), 0u);
}

TEST_F(ParticleSimulationTest, HugeSpeedSimulatesOnlyTheLastLifetime)
{
    ParticleSystem* system = NewSystem();
    // One step now covers 0.05 x 1e9 = 5e7 s, which would take more than a billion sub-steps of a
    // few hundredths of a second. The cycles passed over are still counted: loopCount exceeds a
    // million for any cycle shorter than 50 s.
    system->GetMainState().speed = 1e9f;
    system->GetEmissionModule().rate.SetConstant(100.0f);
    system->Play(false);
    Step(*system, 0.05f);
    // Lifetime 1 s at 100 per second: about a hundred alive, the cycle moved on over the rest.
    EXPECT_LE(system->GetParticleCount(), 110u);
    EXPECT_GT(system->GetParticleCount(), 50u);
    EXPECT_GT(system->GetRuntimeState().loopCount, 1000000);
}

TEST_F(ParticleSimulationTest, SeededSystemsRepeatThemselves)
{
    auto run = [this](uint32_t seed) {
        ParticleSystem* system = NewSystem();
        system->GetMainState().randomSeed = seed;
        system->GetShapeModule().type = kShapeSphere;
        system->GetEmissionModule().rate.SetConstant(200.0f);
        // The seed and the modules are set before this call and before Play, so that both runs
        // start from the same settings.
        system->AfterLoad(kAfterLoadFromFile);
        system->Play(false);
        for (int i = 0; i < 100; ++i)
            Step(*system, 0.016f);
        return system;
    };
    ParticleSystem* a = run(1234);
    ParticleSystem* b = run(1234);
    // The loop below indexes both systems by the count of the first, so unequal counts must end
    // the test here.
    ASSERT_EQ(a->GetParticleCount(), b->GetParticleCount());
    ASSERT_GT(a->GetParticleCount(), 0u);
    for (size_t i = 0; i < a->GetParticleCount(); ++i)
    {
        EXPECT_EQ(a->GetParticles().randomSeed[i], b->GetParticles().randomSeed[i]);
        EXPECT_EQ(a->GetParticles().position[i].x, b->GetParticles().position[i].x);
    }
    // A seed of 0 is not a fixed seed: two systems set up alike draw different particle seeds.
    ParticleSystem* c = run(0);
    ParticleSystem* d = run(0);
    EXPECT_NE(c->GetParticles().randomSeed[0], d->GetParticles().randomSeed[0]);
}

TEST_F(ParticleSimulationTest, GravityWarnsOnceWithoutPhysicsAndFollowsTheModule)
{
    ScopedPhysics none(nullptr);
    ParticleSystem* system = NewQuietSystem();
    InitialModule& initial = system->GetInitialModule();
    // The flag is not tied to one system, so a warning posted by an earlier test would suppress
    // the one counted here. It is cleared through the reference that the function returns.
    ParticleGravityWarningPosted() = false;
    {
        LogCapture log;
        // A modifier of 0 needs no gravity, so it must not use up the single warning.
        initial.gravityModifier = 0.0f;
        EXPECT_EQ(initial.GetGravity(system->GetMainState(), system->GetRuntimeState()).y, 0.0f);
        EXPECT_EQ(log.Count(), 0u);
        initial.gravityModifier = 1.0f;
        EXPECT_EQ(initial.GetGravity(system->GetMainState(), system->GetRuntimeState()).y, -9.81f);
        EXPECT_EQ(initial.GetGravity(system->GetMainState(), system->GetRuntimeState()).y, -9.81f);
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_TRUE(log.Contains("The ParticleSystem uses a gravityModifier, but the Physics Module is stripped, so "
                                 "using a default value for gravity. Disable stripping in Player Settings to fix this.",
                                 kLogTypeWarning));
    }
    FixedGravityPhysics physics(Vector3f(0.0f, 0.0f, -2.0f));
    ScopedPhysics scoped(&physics);
    initial.gravityModifier = 2.0f;
    // The modifier scales the gravity of the physics object: 2 x -2 = -4.
    EXPECT_EQ(initial.GetGravity(system->GetMainState(), system->GetRuntimeState()).z, -4.0f);

    // Local simulation: gravity in the emitter's space, here turned a quarter about X.
    auto* transform = static_cast<Transform*>(system->GetGameObject()->GetTransform());
    // This turn takes the emitter's Y axis to world Z, so a world pull of -4 along Z is -4 along Y
    // in the emitter's space.
    transform->SetRotation(Quaternionf(std::sqrt(0.5f), 0.0f, 0.0f, std::sqrt(0.5f)));
    // No Step runs here, so the new rotation has to be brought into the runtime state by hand
    // before GetGravity reads it.
    system->UpdateEmitterTransform();
    const Vector3f local = initial.GetGravity(system->GetMainState(), system->GetRuntimeState());
    EXPECT_NEAR(local.y, -4.0f, 1e-5f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
}

TEST_F(ParticleSimulationTest, StartValuesFollowTheRotationSettings)
{
    ParticleSystem* system = NewQuietSystem();
    InitialModule& initial = system->GetInitialModule();
    ParticleSystemParticles& particles = system->GetParticles();
    particles.Enable3DRotation();
    // At 1 the direction is flipped for every particle, which makes the result exact: the start
    // rotation of 2 becomes -2 in all 20.
    initial.randomizeRotationDirection = 1.0f;
    initial.startRotation.SetConstant(2.0f);
    particles.Resize(20);
    Matrix4x4f frame;
    frame.SetIdentity();
    initial.Start(system->GetMainState(), system->GetRuntimeState(), particles, frame, 0, 0.0f);
    for (size_t i = 0; i < 20; ++i)
    {
        EXPECT_EQ(particles.rotation[i], -2.0f);
        EXPECT_EQ(particles.rotationX[i], 0.0f);
        EXPECT_EQ(particles.rotationY[i], 0.0f);
        EXPECT_EQ(particles.velocity[i].z, 1.0f);
    }
    // A frame that flattens Z gives no direction at all.
    frame.SetScale(Vector3f(1.0f, 1.0f, 1e-6f));
    // The Z direction now has a length of 1e-6. The velocity must become exactly 0 instead of that
    // tiny vector being scaled up to full speed; the 1 left by the first Start shows that it is
    // overwritten.
    initial.Start(system->GetMainState(), system->GetRuntimeState(), particles, frame, 0, 0.0f);
    EXPECT_EQ(SqrMagnitude(particles.velocity[0]), 0.0f);
}

TEST_F(ParticleSimulationTest, SeveralDeathsInOneStepKeepEverySurvivorOnce)
{
    ParticleSystem* system = NewSystem();
    system->GetEmissionModule().enabled = false;
    system->Play(false);
    ParticleSystemParticles& particles = system->GetParticles();
    particles.Resize(5);
    for (size_t i = 0; i < 5; ++i)
    {
        // The x position serves as the particle's identity; with zero velocity along X it still
        // holds the original index after the step.
        particles.position[i] = Vector3f(float(i), 0.0f, 0.0f);
        particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.startSize[i] = 1.0f;
        // Particles 0 and 2 are at the end of their lives.
        particles.agePercent[i] = i == 0 || i == 2 ? 99.99f : 0.0f;
        particles.invStartLifetime[i] = 1.0f;
    }
    // The step adds 2 percent of age, which takes the two particles at 99.99 past 100 and leaves
    // the others at 2.
    Step(*system, 0.02f);
    ASSERT_EQ(particles.Count(), 3u);
    std::vector<float> survivors;
    for (size_t i = 0; i < particles.Count(); ++i)
        survivors.push_back(particles.position[i].x);
    // Removal may move particles between slots, so the survivors are compared as a sorted set. A
    // lost or doubled particle would still show.
    std::sort(survivors.begin(), survivors.end());
    EXPECT_EQ(survivors, (std::vector<float>{1.0f, 3.0f, 4.0f}));
}
