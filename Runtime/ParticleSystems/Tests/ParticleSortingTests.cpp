/*
 * Checks that SortParticles gives the order its mode asks for and moves all the data of a particle
 * together. FillTracedParticles stamps the channels of each slot with values computed from its
 * index. After the sort, TracedOrder reads the index back from position.x, compares the other
 * stamped channels with it and returns the order for the test to check.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Rendering/ParticleSorting.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
Matrix4x4f SortIdentity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Every channel holds a value derived from the particle's original index, so a channel left
// behind by a swap shows.
void FillTracedParticles(ParticleSystemParticles& particles, const std::vector<float>& depths,
                         const std::vector<float>& ages)
{
    // The loop below writes to the optional channels as well, so they are enabled, and two extra
    // ones added, before any element is touched.
    particles.EnableAxisOfRotation();
    particles.EnableRotationalSpeed();
    particles.Enable3DRotation();
    particles.EnableEmitterVelocity();
    particles.SetExtraChannelCount(2);
    particles.Resize(depths.size());
    for (size_t i = 0; i < depths.size(); ++i)
    {
        const float f = float(i);
        particles.position[i] = Vector3f(f, 0.0f, depths[i]);
        particles.velocity[i] = Vector3f(f, 1.0f, 0.0f);
        particles.animatedVelocity[i] = Vector3f(f, 2.0f, 0.0f);
        particles.emitterVelocity[i] = Vector3f(f, 3.0f, 0.0f);
        particles.axisOfRotation[i] = Vector3f(f, 4.0f, 0.0f);
        // Each scalar channel has its own offset, so a mix-up between two channels of one particle
        // shows as well as one between particles.
        particles.rotationX[i] = f + 0.1f;
        particles.rotationY[i] = f + 0.2f;
        particles.rotation[i] = f + 0.3f;
        particles.angularVelocityX[i] = f + 0.4f;
        particles.angularVelocityY[i] = f + 0.5f;
        particles.angularVelocity[i] = f + 0.6f;
        particles.startSize[i] = f + 0.7f;
        particles.color[i] = uint32_t(i) * 3u;
        particles.randomSeed[i] = uint32_t(i) * 5u;
        // Ages are the test's input and not a stamp of the index. An empty list means age 0 for
        // all; otherwise it must be as long as depths.
        particles.agePercent[i] = ages.empty() ? 0.0f : ages[i];
        particles.invStartLifetime[i] = f + 0.8f;
        particles.extraChannels[0][i] = f + 0.9f;
        particles.extraChannels[1][i] = f + 1.0f;
    }
}

// The original index each slot now holds, checked across every channel.
std::vector<int> TracedOrder(const ParticleSystemParticles& particles)
{
    std::vector<int> order;
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float f = particles.position[i].x;
        // Small whole numbers are exact in a float, so the cast gives the index back. The sums
        // below repeat those of the fill, so exact comparison holds for them too.
        const int original = int(f);
        order.push_back(original);
        EXPECT_EQ(particles.velocity[i].x, f);
        EXPECT_EQ(particles.animatedVelocity[i].x, f);
        EXPECT_EQ(particles.emitterVelocity[i].x, f);
        EXPECT_EQ(particles.axisOfRotation[i].x, f);
        EXPECT_EQ(particles.rotationX[i], f + 0.1f);
        EXPECT_EQ(particles.rotationY[i], f + 0.2f);
        EXPECT_EQ(particles.rotation[i], f + 0.3f);
        EXPECT_EQ(particles.angularVelocityX[i], f + 0.4f);
        EXPECT_EQ(particles.angularVelocityY[i], f + 0.5f);
        EXPECT_EQ(particles.angularVelocity[i], f + 0.6f);
        EXPECT_EQ(particles.startSize[i], f + 0.7f);
        EXPECT_EQ(particles.color[i], uint32_t(original) * 3u);
        EXPECT_EQ(particles.randomSeed[i], uint32_t(original) * 5u);
        EXPECT_EQ(particles.invStartLifetime[i], f + 0.8f);
        EXPECT_EQ(particles.extraChannels[0][i], f + 0.9f);
        EXPECT_EQ(particles.extraChannels[1][i], f + 1.0f);
    }
    return order;
}
}  // namespace

TEST(ParticleSorting, DepthOrderPutsTheFarthestFirstAndThoseBehindTheCameraLast)
{
    ParticleSystemParticles particles;
    // Camera at the origin looking down -z (depths negative in front).
    FillTracedParticles(particles, {-2.0f, 5.0f, -10.0f, -0.5f, -6.0f}, {});
    SortParticles(SortIdentity(), SortIdentity(), particles, kParticleSortByDistance);
    // The depths now read -10, -6, -2, -0.5, 5. By plain distance the particle at 5 would come
    // between -6 and -2, but being behind the camera it goes last.
    EXPECT_EQ(TracedOrder(particles), (std::vector<int>{2, 4, 0, 3, 1}));

    // The camera moved to z = -4: the particle at -2 is now behind it.
    ParticleSystemParticles moved;
    FillTracedParticles(moved, {-2.0f, -10.0f, -6.0f}, {});
    Matrix4x4f cameraToWorld = SortIdentity();
    // The two matrices have to be inverses of each other, hence -4 here and +4 below. Seen from
    // the camera, the depths -2, -10 and -6 become 2, -6 and -2.
    cameraToWorld.Get(2, 3) = -4.0f;
    Matrix4x4f worldToCamera = SortIdentity();
    worldToCamera.Get(2, 3) = 4.0f;
    SortParticles(worldToCamera, cameraToWorld, moved, kParticleSortByDistance);
    EXPECT_EQ(TracedOrder(moved), (std::vector<int>{1, 2, 0}));
}

TEST(ParticleSorting, AgeModesOrderByAgeEitherWay)
{
    struct Case
    {
        int mode;
        std::vector<int> order;
    };
    // Particles are put back to front, so the one in front stands last: with ages 90, 10 and 50,
    // oldest in front gives 10, 50, 90. No sorting and the unknown mode 7 both leave the order
    // alone.
    const Case cases[] = {{kParticleSortOldestInFront, {1, 2, 0}}, {kParticleSortYoungestInFront, {0, 2, 1}},
                          {kParticleSortNone, {0, 1, 2}}, {7, {0, 1, 2}}};
    for (const Case& c : cases)
    {
        ParticleSystemParticles particles;
        FillTracedParticles(particles, {0.0f, 0.0f, 0.0f}, {90.0f, 10.0f, 50.0f});
        SortParticles(SortIdentity(), SortIdentity(), particles, c.mode);
        EXPECT_EQ(TracedOrder(particles), c.order) << c.mode;
    }
}

TEST(ParticleSorting, ManyParticlesLeaveTheStackAndStillEndInOrder)
{
    ParticleSystemParticles particles;
    std::vector<float> depths;
    // 389 and 1000 share no factor, so the products modulo 1000 take each value from 0 to 999
    // once, in scattered order: 0, 389, 778, 167. The depths are therefore distinct, from -1 to
    // -1000, which the strict comparison below needs.
    for (int i = 0; i < 1000; ++i)
        depths.push_back(-float((i * 389) % 1000) - 1.0f);
    FillTracedParticles(particles, depths, {});
    SortParticles(SortIdentity(), SortIdentity(), particles, kParticleSortByDistance);
    // This call also checks that the channels still belong together after a sort of this size.
    const std::vector<int> order = TracedOrder(particles);
    for (size_t i = 1; i < particles.Count(); ++i)
        ASSERT_LT(particles.position[i - 1].z, particles.position[i].z) << i;
    EXPECT_EQ(order.size(), 1000u);
}
