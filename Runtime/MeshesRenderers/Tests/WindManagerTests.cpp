/*
 * Tests how wind sources feed the wind manager and how the manager steers the winds it updates.
 * Sources blow only while linked into one engine-wide list, so each test links its own and lets
 * scope end their effect before later checks or tests. The manager tests mark a wind as used, call
 * Update with a clock time and read back targets, outputs and phases. Those times must rise within
 * a test, because each step is the difference from the previous update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/MeshesRenderers/WindManager.h"
#include "Runtime/MeshesRenderers/WindSource.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// A transform without a game object: enough for a wind source to read its place and facing.
class TransformHolder
{
public:
    // The pose is set after Reset, so Reset cannot overwrite it.
    TransformHolder(const Vector3f& position, const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
    {
        transform = static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        transform->Reset();
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    // The holder owns its transform. Declare it before the sources that point to it, so that it is
    // destroyed after them.
    ~TransformHolder() { DeleteObject(transform); }
    Transform* transform;
};

// A source linked into the engine's list for the test's duration.
struct ScopedSource
{
    ScopedSource(const TransformHolder& holder, int32_t mode, float radius, float strength)
    {
        source.SetTransform(holder.transform);
        source.SetMode(mode);
        source.SetRadius(radius);
        source.SetStrength(strength);
        source.AddToList();
    }
    WindSource source;
};

// Centre and half-size, so the box spans -1 to 1 on each axis.
const AABB kTreeBounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

void ExpectVectorNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
}

TEST(WindSource, SphericalSourceContributesOnlyWhenItReachesTheBounds)
{
    // The source at (5, 0, 0) is 4 from the box; it blows towards the box centre raised by half
    // its height, (0, 0.5, 0), at full strength: the strength is not attenuated.
    TransformHolder place(Vector3f(5, 0, 0));
    // The near face is at x = 1, so the distance is 5 - 1 = 4. A radius of exactly 4 does not
    // reach: the radius must be greater than the distance.
    struct Case { float radius; bool contributes; };
    for (const Case& c : {Case{4.5f, true}, Case{4.0f, false}, Case{3.9f, false}, Case{0.0f, false}})
    {
        WindSource source;
        source.SetTransform(place.transform);
        source.SetMode(1);
        source.SetRadius(c.radius);
        source.SetStrength(3.0f);
        // Start values that no correct result equals, so the checks below pass only if the call
        // writes both.
        Vector3f direction(9, 9, 9);
        float strength = -1.0f;
        EXPECT_EQ(source.GetContribution(kTreeBounds, direction, strength), c.contributes) << "radius " << c.radius;
        if (c.contributes)
        {
            ExpectVectorNear(direction, Normalize(Vector3f(-5, 0.5f, 0)), "towards the raised centre");
            EXPECT_EQ(strength, 3.0f);
        }
    }

    // A radius of 100 would cover the box from nearby, which leaves the missing transform as the
    // reason for the refusal.
    WindSource unplaced;
    unplaced.SetMode(1);
    unplaced.SetRadius(100.0f);
    Vector3f direction;
    float strength;
    EXPECT_FALSE(unplaced.GetContribution(kTreeBounds, direction, strength)) << "no transform, no wind";
}

TEST(WindSource, SamplingSumsTheSourcesOfExactlyThatMode)
{
    // The height of 50 and the zero radius given below show that place and range do not matter to
    // a directional source.
    TransformHolder east(Vector3f(0, 50, 0), AxisAngleDegreesToQuaternion(Vector3f(0, 1, 0), 90.0f));   // forward +x
    TransformHolder north(Vector3f(-7, 0, 0));                                                         // forward +z
    TransformHolder near(Vector3f(0, 0, 3));
    ScopedSource a(east, 0, 0.0f, 2.0f);
    ScopedSource b(north, 0, 0.0f, 0.5f);
    ScopedSource c(near, 1, 10.0f, 1.0f);
    ScopedSource d(near, 2, 10.0f, 100.0f);   // spherical, but mode 2 is not sampled as mode 1

    // Each source adds its forward axis times its strength: 2 * (1, 0, 0) + 0.5 * (0, 0, 1) = (2,
    // 0, 0.5).
    ExpectVectorNear(SampleWindSources(AABB::zero, 0), Vector3f(2, 0, 0.5f), "directional sources, anywhere");
    // From (0, 0, 3) to the raised centre (0, 0.5, 0) is (0, 0.5, -3), scaled to length 1 by the
    // strength of 1. Source d, at strength 100, would swamp this if it were counted.
    ExpectVectorNear(SampleWindSources(kTreeBounds, 1), Normalize(Vector3f(0, 0.5f, -3)), "the mode-1 source only");

    b.source.RemoveFromList();
    ExpectVectorNear(SampleWindSources(AABB::zero, 0), Vector3f(2, 0, 0), "an unlinked source stops blowing");
    EXPECT_FALSE(b.source.IsInList());
}

TEST(SpeedTreeWindManager, UsedWindsFollowTheSceneAndOthersOnlyTheClock)
{
    SpeedTreeWind wind;
    wind.SetGustingEnabled(false);
    // Time bases of a hundredth of a second let direction and strength settle well within the
    // half-second and longer steps used below.
    wind.Parameter(0) = 0.01f;
    wind.Parameter(1) = 0.01f;
    for (int k = 0; k < 10; ++k)
        wind.Parameter(4 + k) = 1.0f;   // frequency curve 0: phase 0 advances at 1 per second

    TransformHolder east(Vector3f(0, 0, 0), AxisAngleDegreesToQuaternion(Vector3f(0, 1, 0), 90.0f));
    SpeedTreeWindManager manager;
    manager.RegisterWind(&wind);
    // Registering the same wind twice must count once, so the single UnregisterWind at the end
    // brings the count to 0.
    manager.RegisterWind(&wind);
    EXPECT_EQ(manager.GetWindCount(), 1u);
    {
        ScopedSource source(east, 0, 0.0f, 0.8f);
        // A mark lasts for one update, so it is set again before each update that should steer the
        // wind. The first update only sets the start time; the second advances phase 0 by 1.5 -
        // 1.0 = 0.5.
        manager.MarkWindUsed(&wind);
        manager.Update(1.0f);
        manager.MarkWindUsed(&wind);
        manager.Update(1.5f);
        ExpectVectorNear(wind.GetTargetDirection(), Vector3f(1, 0, 0), "steered along the source");
        EXPECT_FLOAT_EQ(wind.GetTargetStrength(), 0.8f);
        EXPECT_FLOAT_EQ(wind.GetOutput(kWindVector).w, 0.8f);
        EXPECT_FLOAT_EQ(wind.GetPhase(0), 0.5f);

        // Not marked: outputs stay, the clock moves on, the next step is only the last frame.
        const Vector4f before = wind.GetOutput(kWindGlobal);
        manager.Update(4.0f);
        EXPECT_EQ(wind.GetOutput(kWindGlobal), before);
        EXPECT_EQ(wind.GetLastTime(), 4.0);
        manager.MarkWindUsed(&wind);
        manager.Update(4.25f);
        // 0.5 + (4.25 - 4.0) = 0.75. Had the unmarked update not moved the clock, the step would
        // be 2.75 and the phase 3.25.
        EXPECT_FLOAT_EQ(wind.GetPhase(0), 0.75f);
    }

    // With no source the wind keeps its direction and its strength falls to the gust alone (0).
    manager.MarkWindUsed(&wind);
    manager.Update(5.0f);
    manager.MarkWindUsed(&wind);
    manager.Update(6.0f);
    ExpectVectorNear(wind.GetTargetDirection(), Vector3f(1, 0, 0), "direction kept");
    EXPECT_EQ(wind.GetTargetStrength(), 0.0f);
    EXPECT_EQ(wind.GetOutput(kWindVector).w, 0.0f);

    manager.UnregisterWind(&wind);
    EXPECT_EQ(manager.GetWindCount(), 0u);
}

TEST(SpeedTreeWindManager, LocalWindsAddTheSphericalSourcesThatReachThem)
{
    SpeedTreeWindManager manager;
    // Two boxes 100 apart, so that a source of radius 10 beside the first cannot reach the second.
    SpeedTreeLocalWind* reached = manager.CreateLocalWind(kTreeBounds);
    SpeedTreeLocalWind* beyond = manager.CreateLocalWind(AABB(Vector3f(100, 0, 0), Vector3f(1, 1, 1)));
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(manager.GetLocalWindCount(), 2u);
    for (SpeedTreeLocalWind* local : {reached, beyond})
    {
        local->wind.SetGustingEnabled(false);
        local->wind.Parameter(0) = 0.01f;
        local->wind.Parameter(1) = 0.01f;
    }

    TransformHolder east(Vector3f(0, 0, 0), AxisAngleDegreesToQuaternion(Vector3f(0, 1, 0), 90.0f));
    // At the height of the raised centre (0, 0.5, 0), so the direction is exactly +z. The box face
    // at z = -1 is 3 away, within the radius of 10.
    TransformHolder near(Vector3f(0, 0.5f, -4));
    ScopedSource global(east, 0, 0.0f, 1.0f);
    ScopedSource local(near, 1, 10.0f, 1.0f);   // blows along +z into the first box only
    for (float t : {1.0f, 2.0f})
    {
        // Set inside the loop because every update clears it.
        reached->usedThisFrame = 1;
        beyond->usedThisFrame = 1;
        manager.Update(t);
    }
    EXPECT_EQ(reached->usedThisFrame, 0) << "the update clears the mark";
    ExpectVectorNear(reached->wind.GetTargetDirection(), Normalize(Vector3f(1, 0, 1)), "global plus local");
    // (1, 0, 0) + (0, 0, 1) has length sqrt(2): the sum's length becomes the strength and its
    // direction is normalised.
    EXPECT_NEAR(reached->wind.GetTargetStrength(), std::sqrt(2.0f), 1e-5f);
    ExpectVectorNear(beyond->wind.GetTargetDirection(), Vector3f(1, 0, 0), "global only");
    ExpectVectorNear(manager.GetGlobalWind(), Vector3f(1, 0, 0), "cached global wind");

    manager.DestroyLocalWind(beyond);
    EXPECT_EQ(manager.GetLocalWindCount(), 1u);
}

// Creates nothing itself: it checks what engine start-up must already have set up before the tests
// run.
TEST(SpeedTreeWindManager, StartUpCreatesTheManagerNamesAndSheetTemplates)
{
    ASSERT_NE(GetSpeedTreeWindManager(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().BeforeBehaviourUpdate, &SpeedTreeWindPlayerLoopStep) << "runs before the scripts' update";

    const SpeedTreeWindPropertyNames& names = GetSpeedTreeWindPropertyNames();
    EXPECT_STREQ(names.outputs[kWindVector].GetName(), "_ST_WindVector");
    EXPECT_STREQ(names.outputs[kWindBranchAdherences].GetName(), "_ST_WindBranchAdherences");
    EXPECT_STREQ(names.outputs[kWindFrondRipple].GetName(), "_ST_WindFrondRipple");
    EXPECT_STREQ(names.animation.GetName(), "_ST_WindAnimation");
    EXPECT_STREQ(names.windEnabled.GetName(), "_WindEnabled");

    EXPECT_NE(GetFullWindPropertySheetHash(), 0u);
    EXPECT_NE(GetReducedWindPropertySheetHash(), 0u);
    // Different hashes keep the full and reduced sheet layouts from being taken for one another.
    EXPECT_NE(GetFullWindPropertySheetHash(), GetReducedWindPropertySheetHash());
    EXPECT_NE(GetWindSourceList(), nullptr);
}
