#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/Tests/ParticleTestCurves.h"

namespace
{
// One particle of the given age (seconds) and lifetime, at rest at the origin.
struct AgedParticle
{
    ParticleSystemMainState main;
    ParticleSystemRuntimeState runtime;
    ParticleSystemParticles particles;

    AgedParticle(float age, float lifetime)
    {
        particles.Resize(1);
        particles.position[0] = particles.velocity[0] = particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.rotation[0] = 0.0f;
        particles.agePercent[0] = age / lifetime * 100.0f;
        particles.invStartLifetime[0] = 1.0f / lifetime;
        particles.randomSeed[0] = 4242;
    }
};

// Curves read from stored data have their polynomial forms built.
void ReadAsStored(MinMaxCurve& curve, float scalar)
{
    curve.SetConstant(scalar);
}
}  // namespace

TEST(ParticleProceduralModules, VelocityPlacesByItsIntegralAndSetsTheVelocityNow)
{
    AgedParticle aged(1.5f, 3.0f);
    VelocityModule velocity;
    ReadAsStored(velocity.x, 2.0f);
    ReadAsStored(velocity.y, 0.0f);
    ReadAsStored(velocity.z, 0.0f);
    velocity.UpdateProcedural(aged.main, aged.runtime, aged.particles);
    EXPECT_NEAR(aged.particles.position[0].x, 3.0f, 1e-5f);
    EXPECT_EQ(aged.particles.position[0].y, 0.0f);
    EXPECT_EQ(aged.particles.animatedVelocity[0].x, 2.0f);

    // Bounds: the most a 3-s life can travel, (0 .. 6) along X.
    Vector3f low;
    Vector3f high;
    velocity.GetBounds(low, high, ParticleSystemRuntimeState::IdentityMatrix(), 3.0f);
    EXPECT_NEAR(high.x, 6.0f, 1e-5f);
    EXPECT_NEAR(low.x, 0.0f, 1e-5f);
}

TEST(ParticleProceduralModules, ForcePlacesByItsFirstAndSecondIntegrals)
{
    AgedParticle aged(2.0f, 4.0f);
    ForceModule force;
    ReadAsStored(force.x, 0.0f);
    ReadAsStored(force.y, -10.0f);
    ReadAsStored(force.z, 0.0f);
    force.UpdateProcedural(aged.main, aged.runtime, aged.particles);
    // a t after t = 2 s: velocity -20, position -a t^2 / 2 = -20.
    EXPECT_NEAR(aged.particles.velocity[0].y, -20.0f, 1e-4f);
    EXPECT_NEAR(aged.particles.position[0].y, -20.0f, 1e-4f);

    Vector3f low;
    Vector3f high;
    force.GetBounds(2.0f, ParticleSystemRuntimeState::IdentityMatrix(), low, high);
    EXPECT_EQ(low.y, -40.0f);
    EXPECT_EQ(high.y, -40.0f);
}

TEST(ParticleProceduralModules, RotationTurnsByTheRatesIntegral)
{
    AgedParticle aged(0.5f, 2.0f);
    RotationModule rotation;
    rotation.curve.maxCurve = LineCurve(0.0f, 4.0f);
    rotation.curve.minMaxState = kMinMaxCurve;
    rotation.curve.Rebuild();
    rotation.UpdateProcedural(aged.particles, 0.0f);
    // The rate rises 4 per life (2 s): over a quarter life, 2 s x 4 x (1/4)^2 / 2 = 0.25.
    const float sign = ReferenceSeedFloats(4242, 0u - 13913692u, 1)[0] <= 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(aged.particles.rotation[0], sign * 0.25f, 1e-5f);
}
