/*
 * Runs the shape module on freshly placed particles and checks the positions, velocities and
 * generator state it leaves, and separately checks how it widens bounds. ShapeOf builds a module
 * with a type and a fixed seed; a ShapeRun owns the particle arrays, runtime state and frame that
 * the module's Start works on. Tests set the module's fields and the shape scale first and call
 * Place last, because Place resets the particles and starts the shape in one go. With fixed seeds,
 * even the statistical check gives the same result on each run.
 */
#include <cmath>
#include <vector>

#include <gsl/gsl_cdf.h>
#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/ShapeModule.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

namespace
{
constexpr float kPi = 3.14159265f;

// Particles as the initial module leaves them: at the frame's origin, moving along +Z at unit speed.
struct ShapeRun
{
    ParticleSystemParticles particles;
    ParticleSystemRuntimeState runtime;
    Matrix4x4f frame = ParticleSystemRuntimeState::IdentityMatrix();

    // Takes the module by reference because the draws advance its generator, and the draw-count
    // test reads that generator afterwards.
    void Place(ShapeModule& shape, size_t count)
    {
        particles.Resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            particles.position[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.velocity[i] = Vector3f(0.0f, 0.0f, 1.0f);
        }
        shape.Start(runtime, particles, frame, 0);
    }
};

ShapeModule ShapeOf(int32_t type, uint32_t seed = 99)
{
    ShapeModule shape;
    shape.type = type;
    shape.ResetSeed(seed);
    return shape;
}

// The generator state after n draws from the same seed.
ParticleRandom AfterDraws(uint32_t seed, int n)
{
    ParticleRandom random;
    random.Seed(seed);
    for (int i = 0; i < n; ++i)
        random.NextU32();
    return random;
}
}  // namespace

TEST(ShapeModule, EachTypeTakesItsNumberOfDraws)
{
    struct Case
    {
        int32_t type;
        bool randomDirection;
        int draws;
    };
    // In both pairs that differ only in the flag, a random direction costs two more draws: sphere
    // 3 to 5, cone base 2 to 4.
    const Case cases[] = {{kShapeSphere, false, 3}, {kShapeSphere, true, 5},     {kShapeConeVolume, false, 3},
                          {kShapeConeBase, false, 2}, {kShapeConeBase, true, 4}, {kShapeBox, true, 5},
                          {kShapeCircleEdge, false, 1}, {kShapeLine, false, 1}};
    for (const Case& c : cases)
    {
        ShapeModule shape = ShapeOf(c.type);
        shape.randomDirection = c.randomDirection;
        ShapeRun run;
        run.Place(shape, 10);
        // Ten particles at 5 draws each put the reference generator 50 draws on. One draw more or
        // less per particle would shift the values of every later particle from the same seed.
        const ParticleRandom expected = AfterDraws(99, 10 * c.draws);
        EXPECT_EQ(shape.random.w, expected.w) << c.type << " " << c.randomDirection;
    }
}

TEST(ShapeModule, SphereSamplesFillTheVolumeUniformly)
{
    ShapeModule shape = ShapeOf(kShapeSphere);
    shape.radius = 2.0f;
    ShapeRun run;
    const size_t n = 20000;
    run.Place(shape, n);
    std::vector<double> bins(10, 0.0);
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f p = run.particles.position[i];
        // Divided by the radius of 2, so r is the fraction of the way to the surface.
        const float r = Magnitude(p) / 2.0f;
        ASSERT_LE(r, 1.0f + 1e-5f);
        const Vector3f d = run.particles.velocity[i];
        // The velocity must be a unit vector pointing away from the centre. Very close to the
        // centre the division by the length loses its precision, so those samples skip the check.
        if (r > 1e-3f)
            EXPECT_NEAR(Dot(d, p / Magnitude(p)), 1.0f, 1e-4f);
        // The volume within r grows as r cubed, so an even fill makes the cube uniform over 0 .. 1
        // and each bin expects 2000 samples. For r = 0.5 the cube is 0.125, which is bin 1; the
        // min keeps r = 1 out of a bin 10 that does not exist.
        const double cubed = double(r) * r * r;
        bins[std::min<size_t>(size_t(cubed * 10.0), 9)] += 1.0;
    }
    double chiSquare = 0.0;
    const double expected = double(n) / 10.0;
    for (double observed : bins)
        chiSquare += (observed - expected) * (observed - expected) / expected;
    // Ten bins with a fixed total leave nine degrees of freedom. The upper tail must exceed 0.001,
    // so only a misfit that an even fill would show about once in a thousand seeds fails.
    EXPECT_GT(gsl_cdf_chisq_Q(chiSquare, 9.0), 0.001);
}

TEST(ShapeModule, CircleArcBoundsTheAngle)
{
    ShapeModule quarter = ShapeOf(kShapeCircle);
    quarter.arc = 90.0f;
    ShapeRun run;
    run.Place(quarter, 2000);
    for (size_t i = 0; i < 2000; ++i)
    {
        const float angle = std::atan2(run.particles.position[i].y, run.particles.position[i].x);
        EXPECT_GT(angle, -1e-6f);
        EXPECT_LE(angle, kPi / 2.0f + 1e-5f);
    }
    ShapeModule none = ShapeOf(kShapeCircle);
    // A zero arc leaves only the +X direction: y must be exactly zero, while x stays positive
    // because the particles still spread outwards.
    none.arc = 0.0f;
    ShapeRun onAxis;
    onAxis.Place(none, 100);
    for (size_t i = 0; i < 100; ++i)
    {
        EXPECT_EQ(onAxis.particles.position[i].y, 0.0f);
        EXPECT_GT(onAxis.particles.position[i].x, 0.0f);
    }
}

TEST(ShapeModule, FlatBoxAndStraightConeKeepTheirAxes)
{
    ShapeModule box = ShapeOf(kShapeBox);
    box.boxZ = 0.0f;
    ShapeRun boxRun;
    boxRun.Place(box, 200);
    for (size_t i = 0; i < 200; ++i)
    {
        EXPECT_EQ(boxRun.particles.position[i].z, 0.0f);
        EXPECT_EQ(boxRun.particles.velocity[i].z, 1.0f);
    }
    for (bool randomDirection : {false, true})
    {
        ShapeModule cone = ShapeOf(kShapeConeBase);
        // Without an opening angle there is no sideways spread, and asking for a random direction
        // must not bring any back, hence the exact comparisons.
        cone.angle = 0.0f;
        cone.randomDirection = randomDirection;
        ShapeRun coneRun;
        coneRun.Place(cone, 200);
        for (size_t i = 0; i < 200; ++i)
        {
            EXPECT_EQ(coneRun.particles.velocity[i].x, 0.0f) << randomDirection;
            EXPECT_EQ(coneRun.particles.velocity[i].z, 1.0f) << randomDirection;
        }
    }
}

TEST(ShapeModule, MeshTypesLeaveTheFrameOrigin)
{
    for (int32_t type : {kShapeMesh, kShapeMeshRenderer, kShapeSkinnedMeshRenderer})
    {
        ShapeModule shape = ShapeOf(type);
        ShapeRun run;
        // Place is not used here: it would put the particle at zero, while this frame's origin is
        // (3, 4, 5). An unchanged position then shows that no offset was added.
        run.frame.SetTranslate(Vector3f(3.0f, 4.0f, 5.0f));
        run.particles.Resize(1);
        run.particles.position[0] = Vector3f(3.0f, 4.0f, 5.0f);
        shape.Start(run.runtime, run.particles, run.frame, 0);
        EXPECT_EQ(run.particles.position[0].x, 3.0f);
        EXPECT_EQ(run.particles.position[0].z, 5.0f);
    }
}

TEST(ShapeModule, NegativeShapeScaleFlipsOffsetsButNotTheBoundsCorners)
{
    ShapeModule shape = ShapeOf(kShapeLine);
    ShapeRun run;
    run.runtime.shapeScale = Vector3f(-1.0f, 1.0f, 1.0f);
    // The same seed gives particle i the same draw in both runs, so the mirrored x can be compared
    // exactly.
    ShapeModule sameSeed = ShapeOf(kShapeLine);
    ShapeRun unscaled;
    run.Place(shape, 50);
    unscaled.Place(sameSeed, 50);
    for (size_t i = 0; i < 50; ++i)
        EXPECT_EQ(run.particles.position[i].x, -unscaled.particles.position[i].x);

    ShapeModule box = ShapeOf(kShapeBox);
    Vector3f low(0.0f, 0.0f, 0.0f);
    Vector3f high(0.0f, 0.0f, 0.0f);
    float travelMin = 0.0f;
    float travelMax = 0.0f;
    box.ExpandBounds(low, high, Vector3f(-2.0f, 1.0f, 1.0f), travelMin, travelMax);
    // (-0.5 .. 0.5) x -2 keeps its order, (1 .. -1); merged with the zero travel that leaves
    // (0 .. 0), where a reordered box would have stayed (-1 .. 1).
    EXPECT_EQ(low.x, 0.0f);
    EXPECT_EQ(high.x, 0.0f);
    // Y has a scale of 1, so its corners stay in order and the merge does widen the bounds.
    EXPECT_EQ(low.y, -0.5f);
    EXPECT_EQ(high.y, 0.5f);
}

TEST(ShapeModule, BoxBoundsGrowOnlyAlongItsDirection)
{
    ShapeModule box = ShapeOf(kShapeBox);
    Vector3f low(0.0f, 0.0f, 0.0f);
    Vector3f high(0.0f, 0.0f, 0.0f);
    float travelMin = 1.0f;
    float travelMax = 3.0f;
    box.ExpandBounds(low, high, Vector3f(1.0f, 1.0f, 1.0f), travelMin, travelMax);
    EXPECT_EQ(low.x, -0.5f);
    EXPECT_EQ(high.x, 0.5f);
    EXPECT_EQ(low.y, -0.5f);
    EXPECT_EQ(high.y, 0.5f);
    // The low side stays at -0.5 instead of moving to -0.5 + 1 = 0.5, so the box at zero travel is
    // still covered. The high side is 0.5 + 3 = 3.5.
    EXPECT_EQ(low.z, -0.5f);
    EXPECT_EQ(high.z, 3.5f);
}
