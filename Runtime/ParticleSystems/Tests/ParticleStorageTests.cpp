/*
 * Checks the particle storage directly and then the collision messages it sends out. The storage
 * tests fill the arrays with values that tell the particles apart, remove or append particles or
 * switch on further channels, and read the arrays back by index. The message test puts a listener
 * on a system's object and on a wall, feeds in collision events and compares the listeners' shared
 * record with the expected pairs.
 */
#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/Tests/ParticleCollisionListener.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"

namespace
{
// Particles numbered through their position's x and their seed.
void FillNumbered(ParticleSystemParticles& particles, size_t count)
{
    // The arrays need their full length first, since the loop writes by index and doesn't append.
    particles.Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        particles.position[i] = Vector3f(float(i), 0.0f, 0.0f);
        particles.randomSeed[i] = uint32_t(100 + i);
        particles.rotation[i] = float(i);
    }
}
}  // namespace

TEST(ParticleSystemParticles, KillingMovesTheLastParticleIntoTheHole)
{
    ParticleSystemParticles particles;
    FillNumbered(particles, 4);
    // Particles 0 1 2 3 become 0 3 2: slot 1 takes the last one and the Resize cuts off the tail.
    // Order isn't kept, so an index held across a removal may name another particle.
    particles.RemoveAt(1);
    particles.Resize(3);
    EXPECT_EQ(particles.position[1].x, 3.0f);
    EXPECT_EQ(particles.randomSeed[1], 103u);

    // The last one copies onto itself.
    particles.RemoveAt(2);
    particles.Resize(2);
    EXPECT_EQ(particles.Count(), 2u);
    EXPECT_EQ(particles.position[0].x, 0.0f);
    EXPECT_EQ(particles.position[1].x, 3.0f);
}

TEST(ParticleSystemParticles, ThreeAxisRotationResetsEveryAngularVelocity)
{
    ParticleSystemParticles particles;
    FillNumbered(particles, 3);
    // This channel is switched on before the loop so that it has three elements to write to.
    particles.EnableRotationalSpeed();
    for (size_t i = 0; i < 3; ++i)
        particles.angularVelocity[i] = 5.0f;
    particles.Enable3DRotation();
    ASSERT_TRUE(particles.Has3DRotation());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(particles.angularVelocity[i], 0.0f);
        EXPECT_EQ(particles.angularVelocityX[i], 0.0f);
        EXPECT_EQ(particles.angularVelocityY[i], 0.0f);
        EXPECT_EQ(particles.rotationX[i], 0.0f);
    }
    // Channels switched on later cover the particles already there; the axis defaults to up.
    particles.EnableAxisOfRotation();
    EXPECT_EQ(particles.axisOfRotation[2].y, 1.0f);
    particles.SetExtraChannelCount(2);
    EXPECT_EQ(particles.extraChannels[1].size(), 3u);
}

TEST(ParticleSystemParticles, AppendingSkipsTheAxisUnlessAsked)
{
    ParticleSystemParticles live;
    ParticleSystemParticles pending;
    FillNumbered(live, 2);
    FillNumbered(pending, 2);
    pending.EnableAxisOfRotation();
    pending.axisOfRotation[0] = Vector3f(7.0f, 7.0f, 7.0f);
    // Room is made before the append: two live and two pending particles make 4, and pending 0 and
    // 1 land in slots 2 and 3. That is why slot 3 has x 1 and slot 2 has seed 100.
    live.Resize(4);
    live.AppendFrom(pending, 2, false, false);
    EXPECT_EQ(live.position[3].x, 1.0f);
    EXPECT_EQ(live.randomSeed[2], 100u);
    EXPECT_FALSE(live.HasAxisOfRotation());
    EXPECT_EQ(live.axisOfRotation.size(), 0u);
}

class ParticleCollisionMessageTest : public ParticleSystemTest
{
};

TEST_F(ParticleCollisionMessageTest, OnePairOfMessagesPerCollider)
{
    ParticleSystem* system = NewSystem("System");
    GameObject* systemObject = system->GetGameObject();
    std::string error;
    AddComponent(*systemObject, ParticleCollisionListener::kClassID, &error);
    GameObject* wall = CreateGameObjectWithTransform("Wall");
    m_GameObjects.push_back(wall);
    auto* collider = static_cast<ParticleCollisionListener*>(AddComponent(*wall, ParticleCollisionListener::kClassID, &error));
    ASSERT_NE(collider, nullptr) << error;

    ParticleSystemParticles& particles = system->GetParticles();
    particles.SetCollisionEventsEnabled(true);
    // The record is static, so entries from earlier tests would otherwise be counted here.
    ParticleCollisionListener::Heard().clear();
    // A flip with nothing added must lead to a dispatch without messages.
    particles.collisionEvents.Flip();
    particles.DispatchParticleCollisionMessages(*systemObject);
    EXPECT_TRUE(ParticleCollisionListener::Heard().empty());

    ParticleCollisionEvent event;
    // The event names the collider by instance ID, and the dispatch has to find the wall's game
    // object from it.
    event.colliderInstanceID = collider->GetInstanceID();
    for (int i = 0; i < 3; ++i)
        particles.collisionEvents.Add(event);
    // Events are flipped before they are dispatched. The three hits on one collider then shrink to
    // a single entry in each direction, with the system's first.
    particles.collisionEvents.Flip();
    particles.DispatchParticleCollisionMessages(*systemObject);
    const std::vector<std::pair<GameObject*, GameObject*>> expected = {{systemObject, wall}, {wall, systemObject}};
    EXPECT_EQ(ParticleCollisionListener::Heard(), expected);
}
