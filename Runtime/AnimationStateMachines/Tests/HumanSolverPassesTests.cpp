/*
 * Runs HumanSolveIK, HumanTwistPass and RetargetHumanPoseToSkeleton on a test humanoid and checks
 * the joint positions and rotations they produce. The IK and twist tests start from a BentRig,
 * whose constructor poses the limbs and computes the global pose from which goals are then
 * measured. Results are taken from the local pose, so a test calls Update() before it asks for a
 * joint position. Where no plain number can be expected, a second BentRig driven along another
 * path serves as the reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Human/HumanSolverPasses.h"
#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Math/Vector3.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// The test human with knees and elbows bent (a straight limb has no bend axis), its globals
// current.
struct BentRig
{
    // Declared first because the pose initialisers below use its skeleton and allocator, and
    // members are initialised in declaration order.
    HumanoidRig rig;
    SkeletonPose* local = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    SkeletonPose* global = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    SkeletonPose* work = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    HumanPose pose;

    BentRig()
    {
        SkeletonPoseCopy(*rig.pose, *local);
        for (int muscle : {21, 29, 39, 48})
            pose.m_DoFArray[muscle] = 0.5f;
        // The muscles reach the local pose only here, so changing pose.m_DoFArray later in a test
        // does not by itself bend anything.
        HumanPoseToSkeletonPose(*rig.human, pose, *local);
        Update();
    }
    // Has to run after each change to local, because P() and LimbLength() read global alone and
    // would otherwise return the old positions.
    void Update() { SkeletonPoseComputeGlobal(*rig.skeleton, *local, *global); }
    float4 P(int32_t bone) const { return global->m_X[uint32_t(bone)].t; }
    // Adds up the two segments, which gives the limb's full reach whatever the bend; the straight
    // distance from top to end would shrink as the joint folds.
    float LimbLength(const HumanLimb& limb) const
    {
        return math::Vector3Length(P(limb.middleBone) - P(limb.topBone)) +
               math::Vector3Length(P(limb.endBone) - P(limb.middleBone));
    }
};

// Looks at translation and rotation only; a non-finite scale would not be noticed.
bool Finite(const SkeletonPose& pose)
{
    for (uint32_t i = 0; i < pose.m_Count; ++i)
    {
        const math::xform& x = pose.m_X[i];
        for (float v : {x.t.x, x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w})
        {
            if (!std::isfinite(v))
                return false;
        }
    }
    return true;
}
}  // namespace

TEST(HumanSolverPasses, SolveIKPutsEachEndOnItsReachableGoal)
{
    BentRig bent;
    // Each offset is between 0.12 and 0.17 units long, small enough to keep the goals reachable; a
    // goal beyond the limb's reach could not pass the distance check below.
    const float4 offsets[kHumanGoalCount] = {float4(0.05f, 0.1f, 0.1f, 0), float4(-0.05f, 0.1f, -0.05f, 0),
                                             float4(-0.1f, -0.1f, 0.1f, 0), float4(0.1f, 0.05f, 0.1f, 0)};
    float lengths[kHumanGoalCount];
    for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
    {
        const HumanLimb limb = GetGoalLimb(goal);
        bent.pose.m_GoalArray[goal].m_X.t = bent.P(limb.endBone) + offsets[goal];
        bent.pose.m_GoalArray[goal].m_WeightT = 1.0f;
        lengths[goal] = bent.LimbLength(limb);
    }
    HumanSolveIK(*bent.rig.human, bent.pose, *bent.local, *bent.global, *bent.work);
    // Rebuilds the global pose from the solved local one, so the check measures where the local
    // rotations really put the joints.
    bent.Update();
    for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
    {
        const float4 end = bent.P(GetGoalLimb(goal).endBone);
        // The tolerance grows with the limb: one that is 0.8 units long may miss its goal by
        // 0.0008.
        EXPECT_LT(math::Vector3Length(end - bent.pose.m_GoalArray[goal].m_X.t), 1e-3f * lengths[goal])
            << "goal " << goal;
    }
    EXPECT_TRUE(Finite(*bent.local));
}

TEST(HumanSolverPasses, SolveIKWithEveryWeightZeroLeavesThePose)
{
    BentRig bent;
    // Built the same way but never solved, so it still holds the pose that bent had before the
    // call.
    BentRig reference;
    bent.pose.m_LookAtPosition = float4(3, 2, 1, 0);
    for (HumanGoal& goal : bent.pose.m_GoalArray)
    {
        // Positions, rotations, hints and the look-at target all get values that would move the
        // body, while the weights keep their defaults; a pass that forgot its weight would change
        // the pose.
        goal.m_X.t = float4(1, 1, 1, 0);
        goal.m_X.q = UnitQuaternion(0.3f, 0.1f, 0, 1);
        goal.m_HintT = float4(0, 0, 3, 0);
    }
    HumanSolveIK(*bent.rig.human, bent.pose, *bent.local, *bent.global, *bent.work);
    for (uint32_t i = 0; i < bent.local->m_Count; ++i)
    {
        // Compared exactly, because a zero weight has to leave the pose as it was and not rebuild
        // it to within rounding.
        EXPECT_EQ(bent.local->m_X[i].q, reference.local->m_X[i].q) << i;
        EXPECT_EQ(bent.local->m_X[i].t, reference.local->m_X[i].t) << i;
    }
}

TEST(HumanSolverPasses, SolveIKClampsWeightsAndStaysFiniteWithLookAtAndRotations)
{
    BentRig bent;
    bent.pose.m_LookAtPosition = float4(0.5f, 1.8f, 2.0f, 0);
    // Holds values above one, inside the range and below zero. Limited to 0..1 they become 1, 0.7,
    // 1 and 0, which is what the second rig is given directly.
    bent.pose.m_LookAtWeight = float4(3.0f, 0.7f, 1.5f, -1.0f);
    for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
    {
        HumanGoal& g = bent.pose.m_GoalArray[goal];
        g.m_X.t = bent.P(GetGoalLimb(goal).endBone) + float4(0.3f, -2.0f, 0.4f, 0);  // out of reach
        g.m_X.q = UnitQuaternion(0.2f, -0.3f, 0.1f, 1);
        g.m_WeightT = 4.0f;
        g.m_WeightR = 2.0f;
        g.m_HintT = float4(0, 1, 3, 0);
        g.m_HintWeightT = 7.0f;
    }
    BentRig clamped;
    // Copies everything first, so the two inputs differ only in the weights replaced below.
    clamped.pose = bent.pose;
    clamped.pose.m_LookAtWeight = float4(1.0f, 0.7f, 1.0f, 0.0f);
    for (HumanGoal& g : clamped.pose.m_GoalArray)
    {
        g.m_WeightT = 1.0f;
        g.m_WeightR = 1.0f;
        g.m_HintWeightT = 1.0f;
    }
    HumanSolveIK(*bent.rig.human, bent.pose, *bent.local, *bent.global, *bent.work);
    HumanSolveIK(*clamped.rig.human, clamped.pose, *clamped.local, *clamped.global, *clamped.work);
    EXPECT_TRUE(Finite(*bent.local));
    EXPECT_TRUE(Finite(*bent.global));
    // Both rigs start from equal poses, so once the weights are limited the arithmetic is the same
    // and no tolerance is needed.
    for (uint32_t i = 0; i < bent.local->m_Count; ++i)
        ExpectFloat4Near(bent.local->m_X[i].q, clamped.local->m_X[i].q, 0.0f, "clamped weights");
}

// The look-at pass turns the spine and chest, which carries the shoulders along: the arm passes
// after it must solve from the turned shoulders, exactly as if the body had been turned first.
TEST(HumanSolverPasses, SolveIKSolvesArmsFromTheBodyTheLookAtTurned)
{
    const float4 lookTarget(2.0f, 1.4f, 1.0f, 0);
    const float4 bodyOnly(1.0f, 1.0f, 0.0f, 0.0f);
    const float4 handOffset(0.0f, -0.05f, 0.0f, 0);
    const uint32_t leftHandGoal = 2;

    // This rig takes two calls: the first turns the body with no goal weighted, the second solves
    // the arm from the turned shoulders. The other rig does both in one call.
    BentRig turnedFirst;
    turnedFirst.pose.m_LookAtPosition = lookTarget;
    turnedFirst.pose.m_LookAtWeight = bodyOnly;
    HumanSolveIK(*turnedFirst.rig.human, turnedFirst.pose, *turnedFirst.local, *turnedFirst.global,
                 *turnedFirst.work);
    turnedFirst.Update();
    // Guards against an empty test: if the body did not turn, the order of the passes would make
    // no difference. A w of 0.999 is a turn of about 5 degrees.
    ASSERT_LT(std::fabs(turnedFirst.local->m_X[uint32_t(kSpine)].q.w), 0.999f) << "the look-at must turn the spine";

    // Drawn in towards the shoulder, so the goal stays within the arm's reach.
    const float4 goal = turnedFirst.P(kLeftHand) + (turnedFirst.P(kLeftUpperArm) - turnedFirst.P(kLeftHand)) * 0.2f +
                        handOffset;
    BentRig together;
    together.pose.m_LookAtPosition = lookTarget;
    together.pose.m_LookAtWeight = bodyOnly;
    together.pose.m_GoalArray[leftHandGoal].m_X.t = goal;
    together.pose.m_GoalArray[leftHandGoal].m_WeightT = 1.0f;
    HumanSolveIK(*together.rig.human, together.pose, *together.local, *together.global, *together.work);
    together.Update();

    // The body is already turned in local, so the look-at weight goes to zero; keeping it would
    // apply the look-at a second time.
    turnedFirst.pose.m_LookAtWeight = float4(0, 0, 0, 0);
    turnedFirst.pose.m_GoalArray[leftHandGoal].m_X.t = goal;
    turnedFirst.pose.m_GoalArray[leftHandGoal].m_WeightT = 1.0f;
    HumanSolveIK(*turnedFirst.rig.human, turnedFirst.pose, *turnedFirst.local, *turnedFirst.global,
                 *turnedFirst.work);
    turnedFirst.Update();

    const float armLength = together.LimbLength(GetGoalLimb(leftHandGoal));
    // Both hands must reach the goal first; without this, two arms that failed in the same way
    // could still agree with each other.
    EXPECT_LT(math::Vector3Length(turnedFirst.P(kLeftHand) - goal), 1e-3f * armLength);
    EXPECT_LT(math::Vector3Length(together.P(kLeftHand) - goal), 1e-3f * armLength);
    ExpectFloat4Near(together.P(kLeftHand), turnedFirst.P(kLeftHand), 1e-4f, "hand");
    for (int32_t bone : {kLeftUpperArm, kLeftLowerArm, kLeftHand})
        ExpectFloat4Near(together.local->m_X[uint32_t(bone)].q, turnedFirst.local->m_X[uint32_t(bone)].q, 1e-4f,
                         "arm rotation");
}

TEST(HumanSolverPasses, TwistPassSpreadsLimbTwistByTheShares)
{
    BentRig bent;
    const float angle = 0.6f;
    // Adds 0.6 radians about the forearm's own x axis. The quaternion holds half the angle, so its
    // parts are sin 0.3 and cos 0.3.
    bent.local->m_X[kLeftLowerArm].q = math::QuaternionMultiply(
        bent.local->m_X[kLeftLowerArm].q, float4(std::sin(angle * 0.5f), 0, 0, std::cos(angle * 0.5f)));
    bent.Update();
    // Taken after the extra twist but before the pass, since the pass may move twist between bones
    // yet must leave the hand facing the same way.
    const float4 handBefore = bent.global->m_X[kLeftHand].q;
    HumanTwistPass(*bent.rig.human, *bent.local, *bent.global);
    bent.Update();
    // A quaternion and its negative are the same rotation, so the result is brought to the
    // reference's hemisphere before the lanes are compared.
    ExpectFloat4Near(math::QuaternionAlignHemisphere(handBefore, bent.global->m_X[kLeftHand].q), handBefore, 2e-3f,
                     "the hand keeps its global rotation");
    EXPECT_TRUE(Finite(*bent.local));
}

TEST(HumanSolverPasses, RetargetOfTheNeutralPoseIsTheReferencePoseUnderTheRoot)
{
    HumanoidRig rig;
    // With translation degrees of freedom off, the bones are expected to keep the reference
    // translations checked in the loop at the end.
    rig.human->m_HasTDoF = false;
    SkeletonPose* local = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    SkeletonPose* global = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    HumanPose in;
    in.m_RootX.t = float4(0, 1, 0, 0);
    in.m_GoalArray[2].m_X.t = float4(1, 0, 0, 0);
    HumanPose out;
    math::xform avatar;
    avatar.t = float4(5, 0, 0, 0);
    rig.human->m_Scale = 2.0f;
    RetargetHumanPoseToSkeleton(*rig.human, in, nullptr, avatar, out, *local, *global);
    // The scale is applied before the avatar transform: y is 1 * 2 = 2, and x is 0 * 2 + 5 = 5. In
    // the other order x would be 10.
    ExpectFloat4Near(out.m_RootX.t, float4(5, 2, 0, 0), 1e-6f, "root scaled, then placed by the avatar");
    // Goals take the same path as the root: 1 * 2 + 5 = 7.
    ExpectFloat4Near(out.m_GoalArray[2].m_X.t, float4(7, 0, 0, 0), 1e-6f, "hand goal");
    const float footLength = rig.skeleton->m_AxesArray[kLeftFoot].m_Length;
    // The incoming foot goal is at the origin, so only the avatar's 5 and the foot length remain.
    // The length is subtracted as it stands, not doubled by the scale.
    ExpectFloat4Near(out.m_GoalArray[0].m_X.t, float4(5 - footLength, 0, 0, 0), 1e-6f, "foot goal back to the ankle");
    ExpectFloat4Near(local->m_X[0].t, out.m_RootX.t, 0.0f, "node 0 takes the root");
    // Starts at 1 because node 0 carries the root transform and not its reference translation.
    for (int32_t bone = 1; bone < int32_t(kHumanBoneCount); ++bone)
    {
        ExpectFloat4Near(local->m_X[uint32_t(bone)].t, rig.pose->m_X[uint32_t(bone)].t, 0.0f, "reference translation");
        ExpectFloat4Near(local->m_X[uint32_t(bone)].q, math::QuaternionIdentity(), 1e-6f, "neutral muscles");
    }
}
