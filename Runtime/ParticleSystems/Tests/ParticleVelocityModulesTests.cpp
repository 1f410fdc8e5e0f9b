/*
 * Checks how the velocity modules (inheritance, speed limit and force) change particle velocities.
 * The first test plays a whole system and steps it. The others build a small bench of particles,
 * call a module's update on it directly, and compare the result with a value worked out by hand. A
 * module writes either to the particle's own velocity or to its animated velocity, and each test
 * reads the one its module should have changed. Curves whose fields are written directly are
 * rebuilt before use, while those set through SetConstant are used as they are.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystems/Tests/ParticleTestCurves.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Storage and states for calling a module's pass directly.
struct ModuleBench
{
    ParticleSystemMainState main;
    ParticleSystemRuntimeState runtime;
    ParticleSystemParticles particles;

    // Each particle starts at rest, newborn and with a lifetime of 1 s (inverse 1). A test then
    // overwrites only the values it is about, so any velocity found later came from the module.
    explicit ModuleBench(size_t count)
    {
        particles.Resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            particles.velocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.agePercent[i] = 0.0f;
            particles.invStartLifetime[i] = 1.0f;
            // Seeds differ per particle but are the same on every run: 9000, 9013, 9026 and so on.
            // Random blends can therefore be compared between steps.
            particles.randomSeed[i] = uint32_t(9000 + 13 * i);
        }
    }
};

// Limits the overall speed with one constant. The per-axis limits are tested separately with a
// module built by hand.
ClampVelocityModule SpeedLimit(float limit, float dampen)
{
    ClampVelocityModule module;
    module.enabled = true;
    module.magnitude.SetConstant(limit);
    module.dampen = dampen;
    return module;
}
}  // namespace

class ParticleVelocityModulesTest : public ParticleSystemTest
{
};

TEST_F(ParticleVelocityModulesTest, InitialInheritanceAddsTheEmitterVelocityOnceAtBirth)
{
    ParticleSystem* system = NewSystem();
    // In world space a particle does not follow the emitter, so the emitter's motion can only
    // reach it through the module.
    system->GetMainState().moveWithTransform = false;
    system->GetShapeModule().enabled = false;
    // With no start speed and no shape, the inherited part is the whole velocity of a new
    // particle.
    system->GetInitialModule().startSpeed.SetConstant(0.0f);
    system->GetEmissionModule().rate.SetConstant(100.0f);
    InheritVelocityModule& inherit = system->GetInheritVelocityModule();
    inherit.enabled = true;
    inherit.m_Curve.SetConstant(0.5f);
    system->Play(false);
    Step(*system, 0.1f);
    const size_t before = system->GetParticleCount();
    // Moving 1 unit within a step of 0.1 s is an emitter velocity of 10 along X. The curve's 0.5
    // takes half of it, which gives the 5 expected below.
    static_cast<Transform*>(system->GetGameObject()->GetTransform())->SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    Step(*system, 0.1f);
    ParticleSystemParticles& particles = system->GetParticles();
    // Particles from index "before" on are those born during the moving step. Without this check
    // the loop could pass by visiting nothing, and the read of the first new particle would be out
    // of range.
    ASSERT_GT(particles.Count(), before);
    for (size_t i = before; i < particles.Count(); ++i)
        EXPECT_NEAR(particles.velocity[i].x, 5.0f, 1e-4f) << i;
    // The emitter rests again: nothing more is inherited.
    const float born = particles.velocity[before].x;
    Step(*system, 0.1f);
    // Exact equality is meant here: a second helping of inheritance, however small, would change
    // the value.
    EXPECT_EQ(particles.velocity[before].x, born);
}

TEST_F(ParticleVelocityModulesTest, InheritanceOverLifetimeAndFromTheCurrentEmitter)
{
    ModuleBench bench(2);
    bench.main.moveWithTransform = false;
    // The per-particle emitter velocity has to be enabled before the next line writes to it.
    bench.particles.EnableEmitterVelocity();
    bench.particles.emitterVelocity[0] = bench.particles.emitterVelocity[1] = Vector3f(4.0f, 0.0f, 0.0f);
    bench.particles.agePercent[1] = 100.0f;
    InheritVelocityModule inherit;
    inherit.enabled = true;
    // The line falls from 1 at birth to 0 at death, and agePercent runs from 0 to 100. Particle 0
    // at age 0 gets 1 * 4 = 4, and particle 1 at age 100 gets 0 * 4 = 0.
    inherit.m_Curve.maxCurve = LineCurve(1.0f, 0.0f);
    inherit.m_Curve.minMaxState = kMinMaxCurve;
    inherit.m_Curve.Rebuild();
    inherit.Update(bench.main, bench.runtime, bench.particles, 0, 2);
    EXPECT_NEAR(bench.particles.animatedVelocity[0].x, 4.0f, 1e-5f);
    EXPECT_NEAR(bench.particles.animatedVelocity[1].x, 0.0f, 1e-5f);

    // Current mode follows the emitter as it is now: at rest, nothing.
    ModuleBench current(1);
    current.main.moveWithTransform = false;
    // This mode reads the emitter velocity from the runtime state, so the second bench does not
    // enable the per-particle one.
    inherit.m_Mode = kInheritVelocityCurrent;
    inherit.m_Curve.SetConstant(1.0f);
    current.runtime.emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    inherit.Update(current.main, current.runtime, current.particles, 0, 1);
    EXPECT_EQ(current.particles.animatedVelocity[0].x, 0.0f);
    // A local-space system ignores the module.
    current.main.moveWithTransform = true;
    // The emitter now moves at 3, so a result of 0 can only come from the local-space setting and
    // not from a resting emitter.
    current.runtime.emitterVelocity = Vector3f(3.0f, 0.0f, 0.0f);
    inherit.Update(current.main, current.runtime, current.particles, 0, 1);
    EXPECT_EQ(current.particles.animatedVelocity[0].x, 0.0f);
}

TEST_F(ParticleVelocityModulesTest, SpeedLimitRemovesItsShareOfTheExcess)
{
    struct Case
    {
        const char* name;
        float speed;
        float limit;
        float dampen;
        float dt;
        float expected;
    };
    // Damping is defined per 1/30 s, so a step keeps (1 - dampen)^(30 * dt) of the excess. At 1/60
    // s with dampen 0.5 that is sqrt(0.5), about 0.707, and the share removed is about 0.293. A
    // speed of 3 over a limit of 1 then ends at 1 + 0.707 * 2, about 2.414.
    const float k60 = 1.0f - std::sqrt(0.5f);
    const Case cases[] = {
        {"no damping", 3.0f, 1.0f, 0.0f, 1.0f / 30.0f, 3.0f},
        {"half at 1/30 s", 3.0f, 1.0f, 0.5f, 1.0f / 30.0f, 2.0f},
        {"about 29 % at 1/60 s", 3.0f, 1.0f, 0.5f, 1.0f / 60.0f, 1.0f * k60 + (1.0f - k60) * 3.0f},
        {"at the limit", 1.0f, 1.0f, 1.0f, 1.0f / 30.0f, 1.0f},
        {"full damping", 3.0f, 1.0f, 1.0f, 1.0f / 60.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        ModuleBench bench(1);
        bench.particles.velocity[0] = Vector3f(0.0f, c.speed, 0.0f);
        SpeedLimit(c.limit, c.dampen).Update(bench.main, bench.runtime, bench.particles, 0, 1, c.dt);
        EXPECT_NEAR(bench.particles.velocity[0].y, c.expected, 1e-5f) << c.name;
        // The limit shortens the velocity along its own direction, so an axis that had no speed
        // must not gain one.
        EXPECT_EQ(bench.particles.velocity[0].x, 0.0f) << c.name;
    }

    // Nearly at rest overall: the own velocity becomes minus the animated one.
    ModuleBench resting(1);
    resting.particles.velocity[0] = Vector3f(1.0f, 0.0f, 0.0f);
    resting.particles.animatedVelocity[0] = Vector3f(-1.0f, 0.0f, 0.0f);
    // The two velocities sum to zero, far below the limit of 5, so minus the animated velocity is
    // +1 and the own velocity keeps its value.
    SpeedLimit(5.0f, 1.0f).Update(resting.main, resting.runtime, resting.particles, 0, 1, 0.03f);
    EXPECT_EQ(resting.particles.velocity[0].x, 1.0f);
}

TEST_F(ParticleVelocityModulesTest, AxisLimitsAndAStoredNegativeMagnitude)
{
    ModuleBench bench(1);
    bench.particles.velocity[0] = Vector3f(3.0f, -3.0f, 0.5f);
    ClampVelocityModule axes;
    axes.enabled = true;
    axes.separateAxis = true;
    axes.dampen = 1.0f;
    // The axis limits are left at their defaults, which act as 1 on each axis. X goes from 3 to 1,
    // Y from -3 to -1 with its sign kept, and Z at 0.5 is under the limit and stays.
    axes.Update(bench.main, bench.runtime, bench.particles, 0, 1, 0.03f);
    EXPECT_FLOAT_EQ(bench.particles.velocity[0].x, 1.0f);
    EXPECT_FLOAT_EQ(bench.particles.velocity[0].y, -1.0f);
    EXPECT_FLOAT_EQ(bench.particles.velocity[0].z, 0.5f);

    ClampVelocityModule stopping = SpeedLimit(-4.0f, 1.0f);
    // The consistency check raises the stored -4 to 0. With full damping, a limit of 0 then
    // removes the whole velocity in a single update.
    stopping.CheckConsistency();
    EXPECT_EQ(stopping.magnitude.scalar, 0.0f);
    ModuleBench moving(1);
    moving.particles.velocity[0] = Vector3f(2.0f, 2.0f, 2.0f);
    stopping.Update(moving.main, moving.runtime, moving.particles, 0, 1, 0.03f);
    EXPECT_EQ(SqrMagnitude(moving.particles.velocity[0]), 0.0f);
}

TEST_F(ParticleVelocityModulesTest, ForceAcceleratesInItsSpace)
{
    ModuleBench bench(2);
    ForceModule force;
    force.enabled = true;
    force.x.SetConstant(0.0f);
    force.y.SetConstant(-2.0f);
    force.z.SetConstant(0.0f);
    // The force acts as an acceleration: -2 over 0.5 s adds -1. Reading particle 1 also shows that
    // the update reaches the end of its range.
    force.Update(bench.main, bench.runtime, bench.particles, 0, 2, 0.5f);
    EXPECT_EQ(bench.particles.velocity[1].y, -1.0f);

    // A local force in a world simulation turned a quarter about Z: local -Y is world +X.
    ModuleBench world(1);
    world.main.moveWithTransform = false;
    world.runtime.emitterMatrix.SetTR(Vector3f(0.0f, 0.0f, 0.0f),
                                      Quaternionf(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)));
    // The force of 2 along local -Y becomes 2 along world +X, and 0.5 s of it gives a velocity of
    // 1.
    force.Update(world.main, world.runtime, world.particles, 0, 1, 0.5f);
    EXPECT_NEAR(world.particles.velocity[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.particles.velocity[0].y, 0.0f, 1e-5f);

    // Per-frame randoms take three draws per particle from the module's own generator.
    ForceModule perFrame;
    perFrame.enabled = true;
    perFrame.randomizePerFrame = true;
    ModuleBench drawn(4);
    perFrame.Update(drawn.main, drawn.runtime, drawn.particles, 0, 4, 0.1f);
    ParticleRandom expected;
    // The reference generator starts from seed 0, the state the module's own generator is expected
    // to start from. Four particles with three draws each make 12 steps, and equal state words
    // afterwards show that neither more nor fewer numbers were taken.
    expected.SeedExactly(0);
    for (int i = 0; i < 12; ++i)
        expected.NextU32();
    EXPECT_EQ(perFrame.random.w, expected.w);
}

TEST_F(ParticleVelocityModulesTest, ForcePathsAndRandomBlends)
{
    // The default (1, 1, 1) over 1 s in steps of 0.02 s.
    ModuleBench second(1);
    ForceModule defaults;
    defaults.x.Rebuild();
    defaults.y.Rebuild();
    defaults.z.Rebuild();
    for (int step = 0; step < 50; ++step)
        defaults.Update(second.main, second.runtime, second.particles, 0, 1, 0.02f);
    EXPECT_NEAR(second.particles.velocity[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(second.particles.velocity[0].z, 1.0f, 1e-5f);

    // A local (0, 1, 0) in a world system follows the system's own Y axis.
    ModuleBench turned(1);
    turned.main.moveWithTransform = false;
    turned.runtime.emitterMatrix.SetTR(Vector3f(0.0f, 0.0f, 0.0f),
                                       Quaternionf(std::sqrt(0.5f), 0.0f, 0.0f, std::sqrt(0.5f)));
    ForceModule up;
    up.x.SetConstant(0.0f);
    up.y.SetConstant(1.0f);
    up.z.SetConstant(0.0f);
    // A quarter turn about X carries local Y onto world Z, so the velocity ends near (0, 0, 1).
    up.Update(turned.main, turned.runtime, turned.particles, 0, 1, 1.0f);
    const Vector3f axisY = turned.runtime.emitterMatrix.GetAxis(1);
    EXPECT_NEAR(turned.particles.velocity[0].y, axisY.y, 1e-5f);
    EXPECT_NEAR(turned.particles.velocity[0].z, axisY.z, 1e-5f);

    // A curve beside two constants, all optimised: loop 3, the constants' maxima.
    ModuleBench loop3(1);
    ForceModule mixed;
    mixed.x.maxCurve = LineCurve(0.0f, 1.0f);
    mixed.x.minMaxState = kMinMaxCurve;
    mixed.x.Rebuild();
    for (MinMaxCurve* curve : {&mixed.y, &mixed.z})
    {
        // A random blend of these constants could fall anywhere from -3 to 5. Getting exactly 5
        // shows that the maximum was used without a blend.
        curve->minCurve = LineCurve(-3.0f, -3.0f);
        curve->maxCurve = LineCurve(5.0f, 5.0f);
        curve->minMaxState = kMinMaxTwoScalars;
        curve->Rebuild();
    }
    mixed.Update(loop3.main, loop3.runtime, loop3.particles, 0, 1, 1.0f);
    EXPECT_FLOAT_EQ(loop3.particles.velocity[0].y, 5.0f);
    EXPECT_FLOAT_EQ(loop3.particles.velocity[0].z, 5.0f);

    // Two constants 0 and 2 on X: fixed for life from the seed, fresh every step per frame.
    for (bool perFrame : {false, true})
    {
        ModuleBench bench(1);
        ForceModule random;
        random.randomizePerFrame = perFrame;
        random.x.minCurve = LineCurve(0.0f, 0.0f);
        random.x.maxCurve = LineCurve(2.0f, 2.0f);
        random.x.minMaxState = kMinMaxTwoScalars;
        random.x.Rebuild();
        random.y.SetConstant(0.0f);
        random.z.SetConstant(0.0f);
        float previous = 0.0f;
        std::vector<float> increments;
        for (int step = 0; step < 3; ++step)
        {
            // Each step lasts 1 s, so the velocity gained in a step equals the force drawn for it,
            // between 0 and 2.
            random.Update(bench.main, bench.runtime, bench.particles, 0, 1, 1.0f);
            increments.push_back(bench.particles.velocity[0].x - previous);
            previous = bench.particles.velocity[0].x;
        }
        if (perFrame)
            EXPECT_NE(increments[0], increments[1]);
        else
            EXPECT_EQ(increments[0], increments[2]);
    }
}

TEST_F(ParticleVelocityModulesTest, ForceProceduralAtHalfLife)
{
    ModuleBench bench(1);
    bench.particles.agePercent[0] = 50.0f;
    bench.particles.invStartLifetime[0] = 0.5f;
    ForceModule force;
    force.x.SetConstant(2.0f);
    force.y.SetConstant(0.0f);
    force.z.SetConstant(0.0f);
    // Half of a 2 s lifetime (inverse 0.5) is an age of 1 s. The closed form gives a velocity of 2
    // * 1 = 2 and a displacement of 0.5 * 2 * 1 * 1 = 1, with no time step passed in.
    force.UpdateProcedural(bench.main, bench.runtime, bench.particles);
    EXPECT_NEAR(bench.particles.velocity[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(bench.particles.position[0].x, 1.0f, 1e-5f);
}
