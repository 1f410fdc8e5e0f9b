/*
 * Runs the limb solvers on a small hand-built limb and checks where its joints end up. A Limb
 * keeps a local and a global pose; the solvers read joint positions from the global one, so it has
 * to be rebuilt with Update after a local edit and before Position or Reach is read. The tests
 * cover goals in and out of reach, weights outside 0 to 1, and limbs with no usable bend, which
 * must come back unchanged. The look-at test needs no limb and works on plain vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationStateMachines/Human/LimbSolvers.h"
#include "Runtime/AnimationStateMachines/Math/Vector3.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"
#include "Runtime/AnimationStateMachines/Tests/JointChainFixture.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// Node 0 is the root, two units up, and the top joint has no offset from it, so the top also sits
// at (0, 2, 0).
constexpr int32_t kTop = 1, kMiddle = 2, kEnd = 3;

// Root, top, middle and end: two unit segments hanging down, the middle bent by bendAngle
// about z.
struct Limb : JointChainFixture
{
    // With the default bend of 0.6 the middle is at (0, 1, 0) and the end near (0.565, 0.175, 0),
    // so the reach is 2 * cos(0.3), about 1.911 of the full 2.
    explicit Limb(float bendAngle = 0.6f)
        : JointChainFixture({float4(0, 2, 0, 0), float4(0, 0, 0, 0), float4(0, -1, 0, 0), float4(0, -1, 0, 0)}, 1,
                            3.1f)
    {
        // A quaternion holds the sine and cosine of half the angle; a bend of 0 gives identity and
        // so a straight limb.
        local->m_X[kMiddle].q = float4(0, 0, std::sin(bendAngle * 0.5f), std::cos(bendAngle * 0.5f));
        Update();
    }
    void Update() { SkeletonPoseComputeGlobal(*skeleton, *local, *global); }
    float4 Position(int32_t node) const { return global->m_X[uint32_t(node)].t; }
    float Reach() const { return math::Vector3Length(Position(kEnd) - Position(kTop)); }
    // Rebuilds the globals from the locals afterwards, so the tests measure what the solved local
    // rotations really give.
    void Solve(const float4& goal, float weight)
    {
        math::xform x;
        x.t = goal;
        SolveTwoBone(*skeleton, kTop, kMiddle, kEnd, x, *local, *global, weight);
        Update();
    }
};

// A tolerance of 0 asks for equal values. Both poses must have the same node count, since the loop
// runs on the count of the first.
void ExpectLocalsEqual(const SkeletonPose& a, const SkeletonPose& b)
{
    for (uint32_t i = 0; i < a.m_Count; ++i)
    {
        ExpectFloat4Near(a.m_X[i].t, b.m_X[i].t, 0.0f, "t");
        ExpectFloat4Near(a.m_X[i].q, b.m_X[i].q, 0.0f, "q");
    }
}

bool PoseFinite(const SkeletonPose& pose)
{
    for (uint32_t i = 0; i < pose.m_Count; ++i)
    {
        for (const float4* v : {&pose.m_X[i].t, &pose.m_X[i].q})
        {
            if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z) || !std::isfinite(v->w))
                return false;
        }
    }
    return true;
}
}  // namespace

TEST(HumanLimbSolvers, StretchLengthensOnlyTowardsAFarGoalAndNeverWithoutStretch)
{
    // At ratio 3 the factor stops at 1 + stretch = 1.2, at 0.7 the goal is near enough to leave
    // the limb alone, and at 1.1 it lengthens to 1.1125, slightly more than the goal needs.
    const struct
    {
        float stretch;
        float goalRatio;
        float factor;
    } cases[] = {{0.2f, 1.1f, 1.1125f}, {0.2f, 0.7f, 1.0f}, {0.2f, 3.0f, 1.2f}, {0.0f, 1.1f, 1.0f}, {0.0f, 5.0f, 1.0f}};
    for (const auto& c : cases)
    {
        Limb limb;
        // The length is the sum of the two unit segments, not the shorter reach of the bent limb.
        const float length = 2.0f;
        const float4 goal = limb.Position(kTop) + float4(0, -length * c.goalRatio, 0, 0);
        StretchLimb(*limb.skeleton, kTop, kMiddle, kEnd, goal, c.stretch, *limb.local, *limb.global);
        // Stretching shows up in the local offsets of middle and end, both by the same factor.
        // They are read straight from the local pose, so no Update is needed here.
        EXPECT_NEAR(limb.local->m_X[kMiddle].t.y, -c.factor, 1e-5f) << c.stretch << " " << c.goalRatio;
        EXPECT_NEAR(limb.local->m_X[kEnd].t.y, -c.factor, 1e-5f) << c.stretch << " " << c.goalRatio;
    }
}

TEST(HumanLimbSolvers, TwoBoneReachesGoalsInReach)
{
    // Measured from the top at (0, 2, 0) the goals are about 1.26 to 1.53 units away, inside the
    // full length of 2. Three of them also leave the plane in which the limb bends.
    const float4 goals[] = {float4(0.5f, 0.8f, 0.2f, 0), float4(-0.3f, 0.5f, 0, 0), float4(0, 1.0f, 0.9f, 0),
                            float4(1.2f, 2.0f, -0.4f, 0)};
    for (const float4& goal : goals)
    {
        Limb limb;
        limb.Solve(goal, 1.0f);
        EXPECT_LT(math::Vector3Length(limb.Position(kEnd) - goal), 1e-3f * 2.0f)
            << goal.x << " " << goal.y << " " << goal.z;
    }
}

TEST(HumanLimbSolvers, TwoBoneExtendsTowardsAnUnreachableGoal)
{
    Limb limb;
    // From the top this is (3, -2, 1), about 3.74 units away, so the limb can only straighten and
    // point at it.
    const float4 goal(3.0f, 0.0f, 1.0f, 0);
    limb.Solve(goal, 1.0f);
    EXPECT_NEAR(limb.Reach(), 2.0f, 2e-3f);
    const float4 towards = goal - limb.Position(kTop);
    const float4 along = limb.Position(kEnd) - limb.Position(kTop);
    // The dot product over both lengths is the cosine of the angle between the limb and the goal
    // direction; 1 means they line up.
    EXPECT_NEAR(math::Vector3Dot(towards, along) / (math::Vector3Length(towards) * math::Vector3Length(along)), 1.0f,
                1e-4f);
}

TEST(HumanLimbSolvers, TwoBoneWeightIsClampedAndZeroChangesNothing)
{
    for (float weight : {0.0f, -0.5f})
    {
        Limb limb;
        // A second limb built the same way and not solved serves as the expected pose.
        Limb reference;
        limb.Solve(float4(0.5f, 0.8f, 0.2f, 0), weight);
        ExpectLocalsEqual(*limb.local, *reference.local);
    }
    // A weight of 1.7 has to give the same values as 1, not overshoot the goal.
    Limb over, full;
    over.Solve(float4(0.5f, 0.8f, 0.2f, 0), 1.7f);
    full.Solve(float4(0.5f, 0.8f, 0.2f, 0), 1.0f);
    ExpectLocalsEqual(*over.local, *full.local);
}

TEST(HumanLimbSolvers, DegenerateLimbsAreLeftAsTheyWere)
{
    // The goal is in reach, about 1.12 units from the top, but two parallel segments have a zero
    // cross product and so define no axis to bend about.
    Limb straight(0.0f);
    Limb straightReference(0.0f);
    straight.Solve(float4(0.5f, 1.0f, 0, 0), 1.0f);
    ExpectLocalsEqual(*straight.local, *straightReference.local);

    Limb collapsed;
    collapsed.local->m_X[kEnd].t = float4();
    // The constructor computed the globals with the old end offset, so they must be rebuilt before
    // a solver sees the zero-length lower segment.
    collapsed.Update();
    Limb collapsedReference;
    collapsedReference.local->m_X[kEnd].t = float4();
    // The three solvers run one after another on the same limb and are compared once at the end,
    // so a change left by one of them would show.
    collapsed.Solve(float4(0.5f, 1.0f, 0, 0), 1.0f);
    StretchLimb(*collapsed.skeleton, kTop, kMiddle, kEnd, float4(), 0.5f, *collapsed.local, *collapsed.global);
    ApplyLimbHint(*collapsed.skeleton, kTop, kMiddle, kEnd, float4(1, 0, 0, 0), *collapsed.local, *collapsed.global,
                  1.0f, 0.01f);
    ExpectLocalsEqual(*collapsed.local, *collapsedReference.local);
    EXPECT_TRUE(PoseFinite(*collapsed.global));
}

TEST(HumanLimbSolvers, HintTurnsTheBendTowardsItAndDoesNothingOnAStraightLimb)
{
    Limb straight(0.0f);
    Limb straightReference(0.0f);
    ApplyLimbHint(*straight.skeleton, kTop, kMiddle, kEnd, float4(0, 1, 1, 0), *straight.local, *straight.global, 1.0f,
                  0.017453292f);
    ExpectLocalsEqual(*straight.local, *straightReference.local);

    Limb bent;
    const float4 hint(0.0f, 1.0f, 2.0f, 0);  // in front, while the knee bends along x
    ApplyLimbHint(*bent.skeleton, kTop, kMiddle, kEnd, hint, *bent.local, *bent.global, 1.0f, 0.017453292f);
    // The hint changes local rotations, and the positions below need globals that match them.
    bent.Update();
    const float4 axis = bent.Position(kEnd) - bent.Position(kTop);
    const float4 n = axis * (1.0f / math::Vector3Length(axis));
    // Turning the limb about the line from top to end moves just the part of the knee offset
    // perpendicular to it, so the parts along the line are removed before comparing directions.
    const float4 knee = math::Vector3RejectFrom(bent.Position(kMiddle) - bent.Position(kTop), n);
    const float4 towards = math::Vector3RejectFrom(hint - bent.Position(kTop), n);
    EXPECT_NEAR(math::Vector3Dot(knee, towards) / (math::Vector3Length(knee) * math::Vector3Length(towards)), 1.0f,
                1e-4f);
}

TEST(HumanLimbSolvers, LookAtTurnsTheLookAxisOntoTheTargetByTheWeight)
{
    const float4 origin(0, 0, 0, 0);
    const float4 eye(0, 1, 0, 0);
    const float4 target(0, 1, 5, 0);
    // The look axis is taken backwards: axis -z under the identity looks along +z already.
    const float4 none = LookAtRotation(origin, eye, math::QuaternionIdentity(), float4(0, 0, -1, 0), target,
                                       float4::Splat(1.0f));
    ExpectFloat4Near(none, math::QuaternionIdentity(), 1e-5f, "already looking at it");
    // The axis +x is a quarter turn away from the target direction +z, so identity here comes from
    // the zero weight and not from an axis that already fits.
    const float4 zeroWeight = LookAtRotation(origin, eye, math::QuaternionIdentity(), float4(1, 0, 0, 0), target,
                                             float4::Splat(0.0f));
    ExpectFloat4Near(zeroWeight, math::QuaternionIdentity(), 1e-6f, "weight 0");
}
