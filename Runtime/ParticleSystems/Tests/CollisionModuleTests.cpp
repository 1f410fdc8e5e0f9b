/*
 * Runs the collision module through whole simulation steps and compares the particle afterwards
 * with values worked out by hand. The fixture builds plane transforms and a playing system, then
 * writes one particle straight into its arrays; a test links planes by ID, sets module values,
 * takes one step and reads the arrays back. Planes must be linked before the step that reads them.
 * The helper gives the particle size 0, so contact happens at its centre unless a test sets a
 * size.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// At the usual speed of 10 a step covers 10 x 0.02 = 0.2, so a particle 0.1 above a plane reaches
// it half way through the step.
constexpr float kFrame = 0.02f;

class CollisionPlanesTest : public ParticleSystemTest
{
protected:
    // A plane through `position` whose normal is the rotated Y axis; returns its transform's ID.
    int32_t NewPlane(const Vector3f& position, const Quaternionf& rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f))
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Plane");
        m_GameObjects.push_back(gameObject);
        auto* transform = static_cast<Transform*>(gameObject->GetTransform());
        transform->SetPositionAndRotation(position, rotation);
        // The module refers to a plane by its transform's instance ID, not by that of the game
        // object.
        return transform->GetInstanceID();
    }

    // A playing system in plane mode that holds one point-sized particle.
    ParticleSystem& SystemWithParticle(const Vector3f& position, const Vector3f& velocity)
    {
        ParticleSystem* system = NewSystem();
        // With emission off, the count after a step tells whether the placed particle survived.
        system->GetEmissionModule().enabled = false;
        system->GetCollisionModule().enabled = true;
        system->Play(false);
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(1);
        particles.position[0] = position;
        particles.velocity[0] = velocity;
        particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.startSize[0] = 0.0f;
        particles.agePercent[0] = 0.0f;
        // An inverse lifetime of 0.1 means 10 seconds, so one step ages the particle by 0.02 x 0.1
        // x 100 = 0.2 percent.
        particles.invStartLifetime[0] = 0.1f;
        return *system;
    }

    static void ExpectNear(const Vector3f& actual, const Vector3f& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};
}  // namespace

// Contact comes after 0.01 s at x = 0.01, and the other 0.01 s is travelled with the new velocity.
// Bounce scales the part along the normal, dampen takes its share of both parts: with bounce 1 and
// dampen 0.5, (1, -10) becomes (0.5, 5) and the particle ends at (0.01 + 0.005, 0.05).
TEST_F(CollisionPlanesTest, BounceAndDampenShapeTheReflection)
{
    // The particle starts 0.1 above the ground plane moving down at 10: it crosses it in the step.
    struct Case
    {
        float bounce, dampen;
        Vector3f position, velocity;
    };
    const Case cases[] = {
        {1.0f, 0.0f, Vector3f(0.02f, 0.1f, 0.0f), Vector3f(1.0f, 10.0f, 0.0f)},  // mirrored, speed kept
        {0.0f, 0.0f, Vector3f(0.02f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)},   // slides on the plane
        {1.0f, 0.5f, Vector3f(0.015f, 0.05f, 0.0f), Vector3f(0.5f, 5.0f, 0.0f)},  // half the speed lost
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = SystemWithParticle(Vector3f(0.0f, 0.1f, 0.0f), Vector3f(1.0f, -10.0f, 0.0f));
        CollisionModule& collision = system.GetCollisionModule();
        collision.planes[0].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
        collision.m_Bounce.SetConstant(c.bounce);
        collision.m_Dampen.SetConstant(c.dampen);
        Step(system, kFrame);
        SCOPED_TRACE(testing::Message() << "bounce " << c.bounce << " dampen " << c.dampen);
        ASSERT_EQ(system.GetParticles().Count(), 1u);
        ExpectNear(system.GetParticles().position[0], c.position);
        ExpectNear(system.GetParticles().velocity[0], c.velocity);
    }
}

TEST_F(CollisionPlanesTest, UnsetReferencesAreSkippedAndTheFirstTouchedPlaneWins)
{
    ParticleSystem& onlySecond = SystemWithParticle(Vector3f(0.0f, 0.1f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f));
    // Slot 0 stays unset, which must neither end the search nor count as a plane.
    onlySecond.GetCollisionModule().planes[1].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
    Step(onlySecond, kFrame);
    ExpectNear(onlySecond.GetParticles().velocity[0], Vector3f(0.0f, 10.0f, 0.0f));

    // Near a corner of the floor (plane 2) and a wall facing +X (plane 3): only the floor reflects.
    ParticleSystem& corner = SystemWithParticle(Vector3f(0.1f, 0.1f, 0.0f), Vector3f(-10.0f, -10.0f, 0.0f));
    // Both surfaces are 0.1 away and approached at 10, so they are reached at the same moment and
    // the lower slot decides. The x velocity stays -10 because the wall gets no reflection of its
    // own in this step.
    CollisionModule& collision = corner.GetCollisionModule();
    collision.planes[2].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
    // Turning the Y axis by -90 degrees about Z gives +X, the wall's normal.
    collision.planes[3].instanceID =
        NewPlane(Vector3f(0.0f, 0.0f, 0.0f), AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), -90.0f));
    Step(corner, kFrame);
    ExpectNear(corner.GetParticles().velocity[0], Vector3f(-10.0f, 10.0f, 0.0f));
}

// Energy loss is added to the age as a share of the whole lifetime: 1 gives 100.2 percent and
// death, 0.5 gives 50.2 and survival. The kill speed is held against the bounce speed of 10, so
// 10.5 kills and 9.5 does not.
TEST_F(CollisionPlanesTest, EnergyLossAndMinimumKillSpeedKillAtTheCollision)
{
    struct Case
    {
        float energyLoss, minKillSpeed;
        size_t survivors;
    };
    const Case cases[] = {{1.0f, 0.0f, 0u}, {0.0f, 10.5f, 0u}, {0.0f, 9.5f, 1u}, {0.5f, 0.0f, 1u}};
    for (const Case& c : cases)
    {
        ParticleSystem& system = SystemWithParticle(Vector3f(0.0f, 0.1f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f));
        CollisionModule& collision = system.GetCollisionModule();
        collision.planes[0].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
        collision.m_EnergyLossOnCollision.SetConstant(c.energyLoss);
        collision.minKillSpeed = c.minKillSpeed;
        Step(system, kFrame);
        SCOPED_TRACE(testing::Message() << "energy loss " << c.energyLoss << " kill speed " << c.minKillSpeed);
        ASSERT_EQ(system.GetParticles().Count(), c.survivors);
        if (c.survivors == 1)
            EXPECT_NEAR(system.GetParticles().agePercent[0], 0.2f + c.energyLoss * 100.0f, 1e-3f);
    }
}

// The particle starts 0.05 below the floor without velocity, so it crosses nothing; it must be
// neither pushed out to the surface nor killed.
TEST_F(CollisionPlanesTest, ParticleRestingInThePlaneStaysWhereItIs)
{
    ParticleSystem& system = SystemWithParticle(Vector3f(1.0f, -0.05f, 2.0f), Vector3f(0.0f, 0.0f, 0.0f));
    system.GetCollisionModule().planes[0].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
    Step(system, kFrame);
    ASSERT_EQ(system.GetParticles().Count(), 1u);
    ExpectNear(system.GetParticles().position[0], Vector3f(1.0f, -0.05f, 2.0f));
}

TEST_F(CollisionPlanesTest, CollisionRadiusIsHalfTheSizeScaled)
{
    // Size 1 and scale 0.5 give a radius of 0.25: at 0.3 above the floor moving down by 0.1 it touches.
    ParticleSystem& system = SystemWithParticle(Vector3f(0.0f, 0.3f, 0.0f), Vector3f(0.0f, -5.0f, 0.0f));
    system.GetParticles().startSize[0] = 1.0f;
    system.GetCollisionModule().radiusScale = 0.5f;
    system.GetCollisionModule().planes[0].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
    Step(system, kFrame);
    // The centre comes within 0.25 after 0.05 / 5 = 0.01 s and rises for another 0.01 s, back to
    // 0.3. With a radius of 0 it would end at 0.2 without contact.
    ExpectNear(system.GetParticles().position[0], Vector3f(0.0f, 0.3f, 0.0f));
    ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, 5.0f, 0.0f));
}

TEST_F(CollisionPlanesTest, LocalSpaceSystemCollidesWithItsPlanesInLocalSpace)
{
    ParticleSystem& system = SystemWithParticle(Vector3f(0.0f, -0.9f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f));
    ASSERT_TRUE(system.GetMainState().moveWithTransform);
    static_cast<Transform*>(system.GetGameObject()->GetTransform())->SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    system.GetCollisionModule().planes[0].instanceID = NewPlane(Vector3f(0.0f, 4.0f, 0.0f));
    Step(system, kFrame);
    ExpectNear(system.GetParticles().position[0], Vector3f(0.0f, -0.9f, 0.0f));
    ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(system.GetRuntimeState().collisionPlanes.size(), 0u);
}

TEST_F(CollisionPlanesTest, PlaneCollisionsRecordNoEvents)
{
    ParticleSystem& system = SystemWithParticle(Vector3f(0.0f, 0.1f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f));
    // Messages are switched on so that empty event lists cannot come from recording being off; the
    // reversed velocity below shows that a collision did happen.
    system.GetCollisionModule().collisionMessages = true;
    system.GetCollisionModule().planes[0].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
    Step(system, kFrame);
    ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, 10.0f, 0.0f));
    EXPECT_TRUE(system.GetParticles().CollisionEventsEnabled());
    EXPECT_EQ(system.GetParticles().collisionEvents.Current().size(), 0u);
    EXPECT_EQ(system.GetParticles().collisionEvents.Previous().size(), 0u);
}

TEST_F(CollisionPlanesTest, WorldModeWithoutPhysicsFindsNothing)
{
    ParticleSystem& system = SystemWithParticle(Vector3f(0.0f, 0.1f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f));
    // Type 1 selects the world mode, which ignores the plane in slot 0: the particle falls 0.2
    // through the floor and keeps its velocity.
    system.GetCollisionModule().type = 1;
    system.GetCollisionModule().planes[0].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
    Step(system, kFrame);
    ExpectNear(system.GetParticles().position[0], Vector3f(0.0f, -0.1f, 0.0f));
    ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, -10.0f, 0.0f));
}

TEST_F(CollisionPlanesTest, SeveralKillsInOneStepKeepEverySurvivorOnce)
{
    // Particles 0 and 2 cross the floor and die by the kill speed (they bounce off slower than
    // it); 1, 3 and 4 rest above it. Each survivor must remain exactly once, whatever the order of the kills.
    ParticleSystem& system = SystemWithParticle(Vector3f(0.0f, 0.1f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f));
    CollisionModule& collision = system.GetCollisionModule();
    collision.planes[0].instanceID = NewPlane(Vector3f(0.0f, 0.0f, 0.0f));
    collision.minKillSpeed = 20.0f;
    ParticleSystemParticles& particles = system.GetParticles();
    particles.Resize(5);
    for (size_t i = 0; i < 5; ++i)
    {
        const bool dies = i == 0 || i == 2;
        // The x coordinate identifies the particle: without velocity along x it still equals the
        // starting index after the step, whichever slot the particle ends up in.
        particles.position[i] = Vector3f(float(i), dies ? 0.1f : 5.0f, 0.0f);
        particles.velocity[i] = Vector3f(0.0f, dies ? -10.0f : 0.0f, 0.0f);
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.startSize[i] = 0.0f;
        particles.agePercent[i] = 0.0f;
        particles.invStartLifetime[i] = 0.1f;
    }
    Step(system, kFrame);
    ASSERT_EQ(particles.Count(), 3u);
    std::vector<float> survivors;
    for (size_t i = 0; i < particles.Count(); ++i)
        survivors.push_back(particles.position[i].x);
    // Removal may reorder the remaining particles, so the order is taken out of the comparison.
    std::sort(survivors.begin(), survivors.end());
    EXPECT_EQ(survivors, (std::vector<float>{1.0f, 3.0f, 4.0f}));
}
