/*
 * Solves identical rigs with HumanSolveIK and with a plain step-by-step solver, then compares
 * local and global poses node by node. SolvedRig bends the limbs through muscle values and
 * computes the globals, PlaceGoals derives the goals from those globals, and both solvers then
 * start from the same state. The plain solver handles one limb at a time: stretch, two-bone solve,
 * then hint. The chain's globals are refreshed between these steps because each one reads
 * positions that the step before has moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"
#include "Runtime/AnimationStateMachines/Human/HumanSolverPasses.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Human/LimbSolvers.h"
#include "Runtime/AnimationStateMachines/Human/MuscleSpace.h"
#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"
#include "Runtime/AnimationStateMachines/Math/ShortestArcRotation.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

// The position goals of the solver as they were first written, step by step and with every
// global refresh and blend done whether or not it changes anything: the leaner solver must
// land on the same pose.
namespace
{
namespace straightforward
{
// Angle at the middle joint by the law of cosines. For unit segments a distance of sqrt(2) gives
// cosine 0, a right angle. A distance of 3 gives -3.5, which the clamp turns into -1, a straight
// limb. Both lengths must be non-zero.
float InteriorAngle(float upper, float lower, float distance)
{
    const float cosine = (upper * upper + lower * lower - distance * distance) / (2.0f * upper * lower);
    return math::FastAcos(std::clamp(cosine, -1.0f, 1.0f));
}

// Applies the turn in global space and derives the node's local rotation from the result. The
// parent's global must be current, and the globals of the nodes below are stale until the chain is
// recomputed.
void TurnGlobal(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& global, int32_t node, const float4& turn)
{
    float4& q = global.m_X[uint32_t(node)].q;
    q = math::QuaternionNormalize(math::QuaternionMultiply(turn, q));
    SkeletonPoseComputeLocalQ(skeleton, global, local, node, node);
}

// Opens or closes the middle joint until the end is as far from the top as the goal is; pointing
// the limb at the goal is left to the caller. Returns false, with nothing written, when the limb
// has no bend axis.
bool BendMiddle(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
                SkeletonPose& local, SkeletonPose& global)
{
    const float4 pa = global.m_X[uint32_t(top)].t, pb = global.m_X[uint32_t(middle)].t,
                 pc = global.m_X[uint32_t(end)].t;
    const float upper = math::Vector3Length(pb - pa), lower = math::Vector3Length(pc - pb);
    const float4 normal = math::Vector3Cross(pb - pa, pc - pb);
    const float normalLength = math::Vector3Length(normal);
    // The cross product's length is upper * lower * sine of the bend, so this asks for a sine
    // above 1e-6 whatever the limb's size. Zero-length segments fail too (0 > 0 is false), as do
    // NaNs, which keeps the divisions below away from zero.
    if (!(normalLength > upper * lower * 1e-6f))
        return false;
    // Current angle minus wanted angle; a positive turn about the normal folds the limb further.
    // For unit segments with the end at sqrt(3) and the goal at sqrt(2), it is 120 - 90 = 30
    // degrees.
    const float angle = InteriorAngle(upper, lower, math::Vector3Length(pc - pa)) -
                        InteriorAngle(upper, lower, math::Vector3Length(goal - pa));
    const float4 axis = normal * (1.0f / normalLength);
    const math::SineCosine half = math::FastSineCosine(angle * 0.5f);
    TurnGlobal(skeleton, local, global, middle,
               float4(axis.x * half.sine, axis.y * half.sine, axis.z * half.sine, half.cosine));
    return true;
}

// Leaves the globals behind the locals on success, since the last line changes the top's local
// rotation; the caller must recompute the chain from the top.
void SolveTwoBone(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
                  SkeletonPose& local, SkeletonPose& global, float w)
{
    // Copies, because the locals are overwritten below, while the weight blends and the early
    // return still need the starting rotations.
    const float4 topRest = local.m_X[uint32_t(top)].q, middleRest = local.m_X[uint32_t(middle)].q;
    const math::xform middleGlobal = global.m_X[uint32_t(middle)], endGlobal = global.m_X[uint32_t(end)];
    const float4 muscles = LocalRotationToMuscles(skeleton, local, middle);
    // Before the bend is solved, the middle joint keeps its first muscle, loses its second and
    // keeps nine tenths of its third.
    MusclesToLocalRotation(skeleton, local, muscles * float4(1.0f, 0.0f, 0.9f, 0.0f), middle);
    // BendMiddle measures global positions, so the end has to follow the changed middle rotation
    // first.
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);
    if (!BendMiddle(skeleton, top, middle, end, goal, local, global))
    {
        // The muscle step has already altered the middle joint, so a limb that cannot be bent gets
        // its local rotation and both globals back.
        local.m_X[uint32_t(middle)].q = middleRest;
        global.m_X[uint32_t(middle)] = middleGlobal;
        global.m_X[uint32_t(end)] = endGlobal;
        return;
    }
    local.m_X[uint32_t(middle)].q = math::QuaternionNlerp(middleRest, local.m_X[uint32_t(middle)].q, w);
    // The weight blend moved the end again, and the turn of the top below must start from where
    // the end really is.
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);
    const float4 pa = global.m_X[uint32_t(top)].t;
    // At full weight the end is now as far from the top as a goal in reach, so turning one
    // direction onto the other puts it on the goal.
    TurnGlobal(skeleton, local, global, top, math::ShortestArcRotation(global.m_X[uint32_t(end)].t - pa, goal - pa));
    // The share of the starting rotation is the fourth power of 1 - w. At w = 0.5 that is 0.0625,
    // so the top takes most of its turn even at half weight; at w = 1 it takes all of it.
    local.m_X[uint32_t(top)].q = math::QuaternionNlerp(local.m_X[uint32_t(top)].q, topRest, math::FastFourthPower(1.0f - w));
}

void SolveGoalPositions(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    for (uint32_t index = 0; index < uint32_t(kHumanGoalCount); ++index)
    {
        const HumanGoal& goal = pose.m_GoalArray[index];
        const HumanLimb limb = GetGoalLimb(index);
        const int32_t top = human.m_HumanBoneIndex[limb.topBone], middle = human.m_HumanBoneIndex[limb.middleBone],
                      end = human.m_HumanBoneIndex[limb.endBone];
        const float weight = std::clamp(goal.m_WeightT, 0.0f, 1.0f);
        // Written as a negation so that a NaN weight, which passes through the clamp, skips the
        // limb as well.
        if (!(weight > 0.0f))
            continue;
        const float4 endPosition = global.m_X[uint32_t(end)].t;
        // Stretching aims at a point part of the way to the goal, half way at weight 0.5, while
        // the two-bone solve below gets the full goal together with the weight.
        const float4 reach = endPosition + (goal.m_X.t - endPosition) * weight;
        // Goals 0 and 1 are the legs and the others the arms. The weight also scales the
        // allowance: 0.1 at half weight becomes 0.05.
        const float stretch = weight * (index < 2 ? human.m_LegStretch : human.m_ArmStretch);
        StretchLimb(skeleton, top, middle, end, reach, stretch, local, global);
        // StretchLimb changed local offsets, and the two-bone solve measures its segments from
        // global positions.
        SkeletonPoseComputeGlobalChain(skeleton, local, global, end, top);
        SolveTwoBone(skeleton, top, middle, end, goal.m_X.t, local, global, weight);
        SkeletonPoseComputeGlobalChain(skeleton, local, global, end, top);
        const float hintWeight = std::clamp(goal.m_HintWeightT, 0.0f, 1.0f);
        if (hintWeight > 0.0f)
        {
            ApplyLimbHint(skeleton, top, middle, end, goal.m_HintT, local, global, hintWeight, math::kRadiansPerDegree);
            SkeletonPoseComputeGlobalChain(skeleton, local, global, end, top);
        }
    }
}
}  // namespace straightforward

struct SolvedRig
{
    // Must stay the first member: members are initialised in the order they are declared, and the
    // poses below are created from the rig's skeleton and allocator.
    HumanoidRig rig;
    SkeletonPose* local = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    SkeletonPose* global = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    // Scratch pose that HumanSolveIK takes as an argument; the plain solver does without it.
    SkeletonPose* work = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    HumanPose pose;

    SolvedRig(float bend, float stretch)
    {
        rig.human->m_LegStretch = stretch;
        rig.human->m_ArmStretch = stretch;
        SkeletonPoseCopy(*rig.pose, *local);
        for (int muscle : {21, 29, 39, 48})
            pose.m_DoFArray[muscle] = bend;
        // A twist on the left knee and elbow gives the middle joints more than their bend.
        pose.m_DoFArray[22] = 0.3f;
        pose.m_DoFArray[40] = -0.3f;
        HumanPoseToSkeletonPose(*rig.human, pose, *local);
        // PlaceGoals reads joint positions from this pose, so it has to match the bent locals by
        // the end of the constructor.
        SkeletonPoseComputeGlobal(*rig.skeleton, *local, *global);
    }
};

struct GoalCase
{
    const char* what;
    float bend;       // the knee and elbow muscles
    float stretch;    // the human's leg and arm stretch
    float pull;       // the goal drawn from the end towards the middle joint (negative: beyond the end)
    float sideways;   // and moved along z
    float weight;     // position weight of every goal
    // At 0 the plain solver leaves out the hint step.
    float hintWeight;
};

// Must run before solving, because the goals are placed relative to the unsolved limbs. Bone
// numbers are used directly as node indices, which relies on the rig giving both the same
// numbering.
void PlaceGoals(SolvedRig& solved, const GoalCase& c)
{
    for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
    {
        const HumanLimb limb = GetGoalLimb(goal);
        const float4 end = solved.global->m_X[uint32_t(limb.endBone)].t;
        const float4 middle = solved.global->m_X[uint32_t(limb.middleBone)].t;
        HumanGoal& g = solved.pose.m_GoalArray[goal];
        // The extra 0.05 per goal gives the limbs different targets: a pull of 0.2 becomes 0.2,
        // 0.25, 0.3 and 0.35 of the way from the end to the middle. A pull of -2 puts the first
        // goal two lower segments beyond the end.
        g.m_X.t = end + (middle - end) * (c.pull + 0.05f * float(goal)) + float4(0.0f, 0.0f, c.sideways, 0.0f);
        g.m_WeightT = c.weight;
        g.m_HintT = middle + float4(0.0f, 0.2f, 1.0f, 0.0f);
        g.m_HintWeightT = c.hintWeight;
    }
}

void ExpectPosesNear(const SkeletonPose& actual, const SkeletonPose& expected, const char* what, const char* which)
{
    constexpr float kTolerance = 2e-6f;
    for (uint32_t i = 0; i < actual.m_Count; ++i)
    {
        const math::xform& a = actual.m_X[i];
        const math::xform& e = expected.m_X[i];
        // Three lanes only, so the w of translation and scale is not compared.
        for (int lane = 0; lane < 3; ++lane)
        {
            EXPECT_NEAR((&a.t.x)[lane], (&e.t.x)[lane], kTolerance) << what << ", " << which << " node " << i;
            EXPECT_NEAR((&a.s.x)[lane], (&e.s.x)[lane], kTolerance) << what << ", " << which << " node " << i;
        }
        // q and -q are one rotation; the solver keeps the sign it was given.
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_NEAR((&a.q.x)[lane], (&e.q.x)[lane], kTolerance) << what << ", " << which << " node " << i;
    }
}
}  // namespace

TEST(HumanSolveIKReference, PositionGoalsLandWhereTheStepByStepSolveLands)
{
    // The rows aim at separate branches of the plain solver: a weight of 3 meets the clamp to 1, a
    // far goal the clamp of the cosine, and half weight the blends with the starting rotations.
    const GoalCase cases[] = {
        {"reachable, full weight", 0.5f, 0.0f, 0.2f, 0.03f, 1.0f, 0.0f},
        {"slightly bent limbs", 0.3f, 0.0f, 0.1f, 0.0f, 1.0f, 0.0f},
        {"deeply bent limbs", 0.9f, 0.0f, 0.35f, -0.05f, 1.0f, 0.0f},
        {"half weight", 0.5f, 0.0f, 0.25f, 0.02f, 0.5f, 0.0f},
        {"small weight", 0.6f, 0.0f, 0.2f, 0.04f, 0.1f, 0.0f},
        {"weight above one", 0.5f, 0.0f, 0.2f, 0.03f, 3.0f, 0.0f},
        {"out of reach", 0.5f, 0.0f, -2.0f, 0.1f, 1.0f, 0.0f},
        {"stretching towards an unreachable goal", 0.4f, 0.2f, -1.0f, 0.05f, 1.0f, 0.0f},
        {"stretch allowed, goal in reach", 0.5f, 0.2f, 0.3f, 0.0f, 1.0f, 0.0f},
        {"with hints", 0.5f, 0.0f, 0.2f, 0.03f, 1.0f, 1.0f},
        {"with half hints and half weight", 0.7f, 0.1f, 0.1f, -0.02f, 0.5f, 0.5f},
        {"straight limbs", 0.0f, 0.0f, 0.2f, 0.03f, 1.0f, 0.0f},
    };
    for (const GoalCase& c : cases)
    {
        // New rigs for every case, since solving changes the poses and would carry over into the
        // next row.
        SolvedRig solved(c.bend, c.stretch);
        SolvedRig expected(c.bend, c.stretch);
        PlaceGoals(solved, c);
        PlaceGoals(expected, c);
        HumanSolveIK(*solved.rig.human, solved.pose, *solved.local, *solved.global, *solved.work);
        straightforward::SolveGoalPositions(*expected.rig.human, expected.pose, *expected.local, *expected.global);
        ExpectPosesNear(*solved.local, *expected.local, c.what, "local");
        // No refresh runs after HumanSolveIK, so this also requires it to leave the globals in
        // step with its locals.
        ExpectPosesNear(*solved.global, *expected.global, c.what, "global");
    }
}
