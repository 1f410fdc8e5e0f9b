// Particles colliding with real colliders: 3D boxes and spheres through the physics module's
// batched segment query, a 2D box through the 2D module's batched circle cast.
#include <string>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
constexpr float kStep = 0.02f;

// A playing world-space system in world-collision mode holding one particle of size 0.1, with a
// bounce of 1, no dampening and no gravity.
ParticleSystem& AddCollidingSystem(GameObject& gameObject, const Vector3f& position, const Vector3f& velocity,
                                   int32_t collisionMode)
{
    std::string error;
    auto* system = static_cast<ParticleSystem*>(AddComponent(gameObject, ParticleSystem::kClassID, &error));
    EXPECT_NE(system, nullptr) << error;
    system->GetMainState().moveWithTransform = false;
    system->GetEmissionModule().enabled = false;
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = 1;
    collision.collisionMode = collisionMode;
    collision.quality = 0;
    collision.m_Bounce.SetConstant(1.0f);
    collision.m_Dampen.SetConstant(0.0f);
    system->Play(false);
    ParticleSystemParticles& particles = system->GetParticles();
    particles.Resize(1);
    particles.position[0] = position;
    particles.velocity[0] = velocity;
    particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.startSize[0] = 0.1f;
    particles.agePercent[0] = 0.0f;
    particles.invStartLifetime[0] = 0.1f;
    return *system;
}

void StepSystem(ParticleSystem& system)
{
    system.PrepareForUpdate(kStep, false);
    system.Update(system.GetParticles(), false, false, 0, kStep);
    system.FinishUpdate();
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using ParticleWorldCollision3D = PhysicsTest;
using ParticleWorldCollision2D = Physics2DTest;
}  // namespace

TEST_F(ParticleWorldCollision3D, AParticleFallingOntoAStaticBoxBouncesOffItOneRadiusAboveItsTop)
{
    // A 1 m box whose top is at y 0.5; the particle starts 0.1 above it and falls 0.2 in the step.
    // A particle of radius r meets the top when its centre is at 0.5 + r and ends 0.6 + 2r high.
    AddStaticBox("Floor", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    Step();
    for (const float size : {0.0f, 0.05f, 0.1f})
    {
        ParticleSystem& system = AddCollidingSystem(NewGameObject("Particles"), Vector3f(0.0f, 0.6f, 0.0f),
                                                    Vector3f(0.0f, -10.0f, 0.0f), 0);
        system.GetParticles().startSize[0] = size;
        StepSystem(system);
        ASSERT_EQ(system.GetParticleCount(), 1u);
        const float radius = size * 0.5f;
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        ExpectNear(system.GetParticles().position[0], Vector3f(0.0f, 0.6f + 2.0f * radius, 0.0f), 1e-3f);
        ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, 10.0f, 0.0f), 1e-3f);
    }
}

TEST_F(ParticleWorldCollision3D, ADynamicColliderIsHitOnlyWhenTheModuleCollidesWithDynamics)
{
    Rigidbody& ball = AddBodyWithSphere("Ball", Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    ball.SetUseGravity(false);
    Step();
    for (const bool dynamic : {false, true})
    {
        ParticleSystem& system = AddCollidingSystem(NewGameObject("Particles"), Vector3f(0.0f, 0.6f, 0.0f),
                                                    Vector3f(0.0f, -10.0f, 0.0f), 0);
        system.GetCollisionModule().collidesWithDynamic = dynamic;
        StepSystem(system);
        ASSERT_EQ(system.GetParticleCount(), 1u);
        // The particle's radius of 0.05 meets the ball's top at 0.55.
        EXPECT_NEAR(system.GetParticles().position[0].y, dynamic ? 0.7f : 0.4f, 1e-3f) << "dynamic " << dynamic;
        EXPECT_NEAR(system.GetParticles().velocity[0].y, dynamic ? 10.0f : -10.0f, 1e-3f) << "dynamic " << dynamic;
    }
}

TEST_F(ParticleWorldCollision2D, AParticleFallingOntoABoxInThePlaneBouncesWithANormalInThePlane)
{
    GameObject& floor = MakeGameObject("Floor");
    AddBox(floor, Vector2f(1.0f, 1.0f));
    Step();
    GameObject& holder = MakeGameObject("Particles");
    ParticleSystem& system =
        AddCollidingSystem(holder, Vector3f(0.0f, 0.6f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f), 1);
    StepSystem(system);
    ASSERT_EQ(system.GetParticleCount(), 1u);
    const Vector3f velocity = system.GetParticles().velocity[0];
    ExpectNear(velocity, Vector3f(0.0f, 10.0f, 0.0f), 1e-3f);
    EXPECT_EQ(velocity.z, 0.0f);
    // The cast is of the particle's circle: it bounces off the box's top while still above it.
    EXPECT_GT(system.GetParticles().position[0].y, 0.5f);
}
