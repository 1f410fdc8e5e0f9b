/*
 * Steps systems of hand-made particles through the rotation, rotation-by-speed and velocity
 * modules and checks the speeds they write. SystemWithParticles supplies resting particles with
 * fixed seeds; a test then sets up the modules and calls Step. Expected values are worked out by
 * hand or from ReferenceSeedFloats, which gives the draws belonging to a particle's seed and a
 * module's own offset. Where a test edits a curve's keys and mode directly, it calls Rebuild()
 * before the step.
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
// Five keys: too many for the polynomial form.
AnimationCurve WavyCurve()
{
    AnimationCurve curve;
    // Keys at 0, 0.25, 0.5, 0.75 and 1 with the values 0, 1, 0, 1, 0.
    for (int i = 0; i < 5; ++i)
        curve.AddKey(Keyframe(float(i) / 4.0f, float(i % 2)));
    return curve;
}

// Both values are stored as flat curves and the scalar is 1, so the two ends are low and high
// themselves.
void SetTwoConstants(MinMaxCurve& curve, float low, float high)
{
    curve.minCurve = LineCurve(low, low);
    curve.maxCurve = LineCurve(high, high);
    curve.minMaxState = kMinMaxTwoScalars;
    curve.SetScalar(1.0f);
}

class ParticleLifetimeModulesTest : public ParticleSystemTest
{
protected:
    // A stopped-emission system holding `count` resting particles at 20 % of a 1-s life.
    ParticleSystem& SystemWithParticles(size_t count)
    {
        ParticleSystem* system = NewSystem();
        // Emission is off so that the step adds no particles and the indices stay valid, while
        // Play keeps the system updating.
        system->GetEmissionModule().enabled = false;
        system->Play(false);
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            particles.position[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.velocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.agePercent[i] = 20.0f;
            particles.invStartLifetime[i] = 1.0f;
            particles.rotation[i] = 0.0f;
            // The seeds 500, 531, 562 and so on differ between particles but are the same in each
            // run, so the draws vary and can still be predicted.
            particles.randomSeed[i] = uint32_t(500 + 31 * i);
        }
        return *system;
    }
};
}  // namespace

TEST_F(ParticleLifetimeModulesTest, DefaultRotationTurnsEachParticleOneUnitPerSecondByItsSign)
{
    // The two ends of the setting: with 0 only a draw of exactly 0 turns a particle negative, with
    // 1 each draw from 0 to 1 does.
    for (float direction : {0.0f, 1.0f})
    {
        ParticleSystem& system = SystemWithParticles(8);
        system.GetRotationModule().enabled = true;
        system.GetInitialModule().randomizeRotationDirection = direction;
        Step(system, 0.03f);
        const ParticleSystemParticles& particles = system.GetParticles();
        for (size_t i = 0; i < 8; ++i)
        {
            // The offset is negative and wraps around as an unsigned number, which is well
            // defined. Only one draw is needed, for the sign.
            const float draw = ReferenceSeedFloats(particles.randomSeed[i], 0u - 13913692u, 1)[0];
            const float sign = draw <= direction ? -1.0f : 1.0f;
            EXPECT_EQ(particles.angularVelocity[i], sign) << i;
            // The particles start at rotation 0, so after one step the angle is the speed times
            // 0.03 s.
            EXPECT_FLOAT_EQ(particles.rotation[i], sign * 0.03f) << i;
        }
    }
}

TEST_F(ParticleLifetimeModulesTest, RotationRatesFillEveryStoredAxisAndAddUp)
{
    ParticleSystem& system = SystemWithParticles(3);
    // The X and Y axes have to be switched on before the step; the module then writes the same
    // rate to each of the three axes.
    system.GetParticles().Enable3DRotation();
    system.GetRotationModule().enabled = true;
    system.GetRotationModule().curve.SetConstant(2.0f);
    RotationBySpeedModule& bySpeed = system.GetRotationBySpeedModule();
    bySpeed.enabled = true;
    // Speeds from 0 to 5 are spread over the curve from its start to its end, so a resting
    // particle reads the start.
    bySpeed.range = Vector2f(0.0f, 5.0f);
    bySpeed.curve.maxCurve = LineCurve(0.5f, 4.0f);
    bySpeed.curve.minMaxState = kMinMaxCurve;
    // The keys and the mode were changed directly, so the curve's evaluated form has to be made
    // again.
    bySpeed.curve.Rebuild();
    Step(system, 0.03f);
    const ParticleSystemParticles& particles = system.GetParticles();
    for (size_t i = 0; i < 3; ++i)
    {
        // At rest the by-speed curve reads its start, 0.5, on top of the lifetime module's 2.
        EXPECT_FLOAT_EQ(particles.angularVelocity[i], 2.5f) << i;
        EXPECT_FLOAT_EQ(particles.angularVelocityX[i], 2.5f) << i;
        EXPECT_FLOAT_EQ(particles.angularVelocityY[i], 2.5f) << i;
    }
}

TEST_F(ParticleLifetimeModulesTest, DefaultVelocityAddsOnePerAxisInTheModulesSpace)
{
    ParticleSystem& local = SystemWithParticles(1);
    local.GetVelocityModule().enabled = true;
    Step(local, 0.03f);
    EXPECT_EQ(local.GetParticles().animatedVelocity[0].x, 1.0f);
    EXPECT_EQ(local.GetParticles().animatedVelocity[0].z, 1.0f);
    // The animated velocity moved the particle during the step and is refilled, not added up.
    EXPECT_FLOAT_EQ(local.GetParticles().position[0].y, 0.03f);
    // A second step shows the refill: adding up would give 2 here.
    Step(local, 0.03f);
    EXPECT_EQ(local.GetParticles().animatedVelocity[0].y, 1.0f);

    // A world-space system turned a quarter about Y: local (1, 1, 1) is world (1, 1, -1).
    for (bool inWorldSpace : {false, true})
    {
        ParticleSystem& world = SystemWithParticles(1);
        world.GetMainState().moveWithTransform = false;
        world.GetVelocityModule().enabled = true;
        world.GetVelocityModule().inWorldSpace = inWorldSpace;
        // A quarter turn about Y has sine and cosine of 45 degrees, both the root of 0.5, as its y
        // and w. It takes (x, y, z) to (z, y, -x). With inWorldSpace set, the module's (1, 1, 1)
        // is not turned, so z stays 1.
        static_cast<Transform*>(world.GetGameObject()->GetTransform())
            ->SetRotation(Quaternionf(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
        Step(world, 0.03f);
        const Vector3f v = world.GetParticles().animatedVelocity[0];
        EXPECT_NEAR(v.x, 1.0f, 1e-5f) << inWorldSpace;
        EXPECT_NEAR(v.y, 1.0f, 1e-5f) << inWorldSpace;
        EXPECT_NEAR(v.z, inWorldSpace ? 1.0f : -1.0f, 1e-5f) << inWorldSpace;
    }
}

TEST_F(ParticleLifetimeModulesTest, VelocityPathsFollowTheirOwnRules)
{
    const size_t n = 6;
    // Only X is compared. The settings on Y and Z matter because the three axes together decide
    // which way of evaluating is used.
    struct Case
    {
        const char* name;
        void (*configure)(VelocityModule&);
        // Expected X from the particle's three draws.
        float (*expectedX)(const std::vector<float>& r);
    };
    const Case cases[] = {
        {"two constants beside constants: the max polynomial",
         [](VelocityModule& m) { SetTwoConstants(m.x, 0.0f, 2.0f); },
         [](const std::vector<float>&) { return 2.0f; }},
        {"all two-valued and optimised: a fixed blend per particle",
         [](VelocityModule& m) {
             // With two values on each axis, one draw blends them: X is 0 + r[0] * (2 - 0), so a
             // draw of 0.25 gives 0.5.
             SetTwoConstants(m.x, 0.0f, 2.0f);
             SetTwoConstants(m.y, 0.0f, 2.0f);
             SetTwoConstants(m.z, 0.0f, 2.0f);
         },
         [](const std::vector<float>& r) { return r[0] * 2.0f; }},
        {"two curves beside one curve: the max curve",
         [](VelocityModule& m) {
             // The low curve is far off at -5 so that any blending with it would show in the
             // result.
             m.x.minCurve = LineCurve(-5.0f, -5.0f);
             // The line from 0 to 1 is expected to give 0.2, the age of 20 % that the particles
             // had when the step began.
             m.x.maxCurve = LineCurve(0.0f, 1.0f);
             m.x.minMaxState = kMinMaxTwoCurves;
             m.x.Rebuild();
             m.y.maxCurve = LineCurve(1.0f, 1.0f);
             m.y.minMaxState = kMinMaxCurve;
             m.y.Rebuild();
             m.z.Rebuild();
         },
         [](const std::vector<float>&) { return 0.2f; }},
        {"a constant beside an unoptimised curve: its max curve times the scalar",
         [](VelocityModule& m) {
             // The curve stays at 3 while the mode becomes a constant of 2. Y's five keys rule out
             // the polynomial form, so X comes out as 3 * 2 = 6 and not as its plain constant.
             m.x.maxCurve = LineCurve(3.0f, 3.0f);
             m.x.SetConstant(2.0f);
             m.y.maxCurve = WavyCurve();
             m.y.minMaxState = kMinMaxCurve;
             m.y.Rebuild();
         },
         [](const std::vector<float>&) { return 6.0f; }},
    };
    for (const Case& c : cases)
    {
        // A fresh system for each case, so that no curve settings leak from one case into the
        // next.
        ParticleSystem& system = SystemWithParticles(n);
        VelocityModule& velocity = system.GetVelocityModule();
        velocity.enabled = true;
        c.configure(velocity);
        Step(system, 0.03f);
        const ParticleSystemParticles& particles = system.GetParticles();
        for (size_t i = 0; i < n; ++i)
        {
            // The same three draws the velocity module makes for this seed, again with a negative
            // offset that wraps around.
            const std::vector<float> r = ReferenceSeedFloats(particles.randomSeed[i], 0u - 520366028u, 3);
            EXPECT_NEAR(particles.animatedVelocity[i].x, c.expectedX(r), 1e-5f) << c.name << " " << i;
        }
    }
}

TEST_F(ParticleLifetimeModulesTest, FullRandomizedDirectionTurnsBothModulesNegative)
{
    ParticleSystem& system = SystemWithParticles(6);
    // At 1 no draw can exceed the setting, so the sign is negative for each particle whatever its
    // seed.
    system.GetInitialModule().randomizeRotationDirection = 1.0f;
    system.GetRotationModule().enabled = true;
    system.GetRotationModule().curve.SetConstant(1.0f);
    system.GetRotationBySpeedModule().enabled = true;
    system.GetRotationBySpeedModule().curve.SetConstant(2.0f);
    // The two modules add -1 and -2. Small whole numbers are exact in float, which is why the test
    // can compare for equality.
    Step(system, 0.03f);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(system.GetParticles().angularVelocity[i], -3.0f) << i;
}
