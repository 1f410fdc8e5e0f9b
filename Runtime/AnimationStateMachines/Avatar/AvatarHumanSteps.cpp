/*
 * Turns an evaluated human pose and its root motion into a skeleton pose. The steps hand data on
 * through AvatarMemory, which keeps the pivot, the feet and the avatar transform between frames,
 * and through AvatarWorkspace, which holds this frame's poses. FeetPivotStep corrects the motion
 * and sets the workspace transform; RetargetStep reads both transforms, fills the body pose and
 * sets foot goals with weights; IKStep uses and then clears those weights; SkeletonWriteStep maps
 * the body onto the avatar skeleton. Running them in another order would read stale goals or
 * transforms.
 */
#include "Runtime/AnimationStateMachines/Avatar/AvatarHumanSteps.h"

#include <algorithm>
#include <cmath>

#include "Runtime/AnimationStateMachines/Avatar/AvatarEvaluationSteps.h"
#include "Runtime/AnimationStateMachines/Human/Human.h"
#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Human/HumanSolverPasses.h"
#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"
#include "Runtime/AnimationStateMachines/Math/Vector3.h"
#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"

namespace kinetra
{
namespace animation
{
using math::float4;
using math::xform;

namespace
{
// Limits for Allowance, in movement or turn per second: at or below the still limit the body
// grants a foot nothing, and above the fast limit it grants twice its own speed.
constexpr float kStillFootSpeed = 0.1f;
constexpr float kFastFootSpeed = 1.0f;
constexpr float kStillFootTurn = 0.17453292f;  // 10 degrees
constexpr float kFastFootTurn = 1.7453293f;    // 100 degrees

// The human steps need a human whose skeleton poses the workspace holds.
bool HasHumanWorkspace(const AvatarConstant& constant, const AvatarWorkspace& workspace)
{
    return constant.m_Human.Get() != nullptr && workspace.m_BodySkeletonPose != nullptr &&
           workspace.m_DefaultBodySkeletonPose != nullptr && workspace.m_GlobalSkeletonPose != nullptr;
}

xform HumanScaledStep(const AvatarConstant& constant, const MotionOutput& motion)
{
    // The motion's translation is in units of a human of scale 1: a step of 0.5 with m_Scale 1.2
    // moves the avatar 0.6. Without a human it stays as it is.
    xform step = VelocityStep(motion);
    if (const Human* human = constant.m_Human.Get())
        step.t = step.t * human->m_Scale;
    return step;
}

// Carries the foot along with the root step and measures how far it then lies from its previous
// transform, in that transform's own unscaled frame. A foot that stays planted while the body
// moves over it therefore scores near 0. The caller must rule out a dt of 0.
float FootSpeed(const xform& step, const float4& foot, const xform& previousFoot, float dt)
{
    const float4 moved = step.t + math::QuaternionRotate(step.q, foot * step.s);
    const float4 relative = math::QuaternionRotate(math::QuaternionConjugate(previousFoot.q), moved - previousFoot.t);
    // An axis with zero scale keeps its undivided value instead of becoming infinite.
    const auto divide = [](float v, float s) { return s != 0.0f ? v / s : v; };
    const float4 unscaled(divide(relative.x, previousFoot.s.x), divide(relative.y, previousFoot.s.y),
                          divide(relative.z, previousFoot.s.z), 0.0f);
    return math::Vector3Length(unscaled) / dt;
}

// The result is the share of the right foot in the pivot, so the pivot leans towards the slower
// foot. Speeds of 0.3 left and 0.1 right give w = 0.75 and d = 0.25; with a pivotFactor of 1 the
// weight is 0.75, with 0 it stays at 0.5. Two still feet also give 0.5.
float PivotWeight(float leftSpeed, float rightSpeed, float pivotFactor)
{
    const float sum = leftSpeed + rightSpeed;
    float d = 0.0f;
    if (sum > 0.0f)
    {
        const float w = std::max(leftSpeed / sum, 0.0f);
        d = w > 1.0f ? 0.5f : w - 0.5f;
    }
    return 0.5f + d * pivotFactor;
}

// Returns angles in radians, one per axis, from the ratios of x, y and z to w. A turn of 60
// degrees about x has x = 0.5 and w = 0.866, which gives 1.047. As only ratios count, q and -q
// give the same angles; a w of 0 is nudged so that a half turn comes out close to pi.
float4 HalfAngleTangents(const float4& q)
{
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    return float4(2.0f * std::atan(q.x / w), 2.0f * std::atan(q.y / w), 2.0f * std::atan(q.z / w), 0.0f);
}

// The fraction of a foot's own movement it may make this frame: up to the body's speed.
float Allowance(float bodySpeed, float threshold, float fast, float wanted)
{
    // A foot that wants 2.0 under a body speed of 0.5 gets 0.25 of its movement; under 0.05 it
    // gets none; under 1.5 the allowance doubles to 3.0 and the foot moves fully. wanted must be
    // above 0, which the callers check first.
    float allowed = bodySpeed > threshold ? bodySpeed : 0.0f;
    if (allowed > fast)
        allowed *= 2.0f;
    return std::min(allowed, wanted) / wanted;
}

// Moves the stored foot part of the way to the goal and then makes the result the goal, so both
// hold the same transform on return. Position and rotation are limited separately. dt must be
// above 0.
void LimitFootMovement(HumanGoal& goal, xform& foot, const AvatarMemory& memory, const AvatarWorkspace& workspace,
                       const float4& allowances, float dt)
{
    const float4 inverse = math::QuaternionConjugate(foot.q);
    float4 move = math::QuaternionRotate(inverse, goal.m_X.t - foot.t);
    const float distance = math::Vector3Length(move);
    if (distance > 0.0f)
    {
        // The body's speed is the distance between the transform FeetPivotStep left in the
        // workspace and the one in memory. If the two are equal, only the motion's own allowance
        // lets the foot move.
        const float bodySpeed = math::Vector3Length(workspace.m_AvatarX.t - memory.m_AvatarX.t) / dt + allowances.x;
        move = move * Allowance(bodySpeed, kStillFootSpeed, kFastFootSpeed, distance / dt);
    }
    // The turn from the stored foot to the goal, in the foot's own frame, so that it can be
    // multiplied on the right below.
    float4 turn = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(inverse, goal.m_X.q));
    float4 angles = HalfAngleTangents(turn);
    const float angle = math::Vector3Length(angles);
    if (angle > 0.0f)
    {
        const float4 bodyTurn = QuaternionNormalizeOrIdentity(
            math::QuaternionMultiply(math::QuaternionConjugate(memory.m_AvatarX.q), workspace.m_AvatarX.q));
        const float bodyRate = math::Vector3Length(HalfAngleTangents(bodyTurn)) / dt + allowances.y;
        angles = angles * Allowance(bodyRate, kStillFootTurn, kFastFootTurn, angle / dt);
        // With w fixed at 1 the components stand for the ratios HalfAngleTangents began with, and
        // normalising makes a unit quaternion of them.
        turn = QuaternionNormalizeOrIdentity(float4(math::WrappedHalfAngleTangent(angles.x),
                                                    math::WrappedHalfAngleTangent(angles.y),
                                                    math::WrappedHalfAngleTangent(angles.z), 1.0f));
    }
    // The position goes first: move is expressed in the foot's old rotation, which the next
    // statement replaces.
    foot.t = foot.t + math::QuaternionRotate(foot.q, move * foot.s);
    foot.q = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(foot.q, turn));
    goal.m_X = foot;
}

// Only the weights go to zero; goal transforms and hint positions stay readable for later steps.
void ClearIKWeights(HumanPose& pose)
{
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_WeightT = 0.0f;
        goal.m_WeightR = 0.0f;
        goal.m_HintWeightT = 0.0f;
    }
    pose.m_LookAtWeight = float4();
}

bool NeedsIK(const HumanPose& pose)
{
    const float4& look = pose.m_LookAtWeight;
    bool needed = look.x > 0.0f || look.y > 0.0f || look.z > 0.0f || look.w > 0.0f;
    for (const HumanGoal& goal : pose.m_GoalArray)
        needed = needed || goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f || goal.m_HintWeightT > 0.0f;
    return needed;
}

// The global transform of node's parent in a local pose, from the root down.
xform ParentGlobal(const Skeleton& skeleton, const SkeletonPose& local, int32_t node)
{
    int32_t chain[64];
    int32_t depth = 0;
    // Parents must have a lower index than node, and at most 64 ancestors are collected, so the
    // walk ends and stays within the array.
    for (int32_t n = skeleton.m_Node[uint32_t(node)].m_ParentId; n >= 0 && n < node && depth < 64;
         n = skeleton.m_Node[uint32_t(n)].m_ParentId)
        chain[depth++] = n;
    xform global;
    // The chain was gathered upwards and is read backwards: for ancestors 5, 3, 0 the product is
    // X0 * X3 * X5.
    while (depth > 0)
        global = math::XformMultiply(global, local.m_X[uint32_t(chain[--depth])]);
    return global;
}
}  // namespace

void FeetPivotStep(const AvatarConstant& constant, const AvatarInput& input, AvatarMemory& memory,
                   AvatarWorkspace& workspace, const AvatarOutput& output)
{
    if (!HasHumanWorkspace(constant, workspace) || output.m_MotionOutput == nullptr || output.m_HumanPose == nullptr)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    xform step = VelocityStep(motion);
    const float4 left = output.m_HumanPose->m_GoalArray[0].m_X.t;
    const float4 right = output.m_HumanPose->m_GoalArray[1].m_X.t;
    const float dt = motion.m_DeltaTime;
    // A delta time of 0 counts both feet as still, which puts the pivot midway between them.
    const float leftSpeed = dt != 0.0f ? FootSpeed(step, left, motion.m_LeftGoalX, dt) : 0.0f;
    const float rightSpeed = dt != 0.0f ? FootSpeed(step, right, motion.m_RightGoalX, dt) : 0.0f;

    if (!memory.m_FirstEval)
    {
        // The pivot under last frame's weight, taken from the motion's own foot transforms. Its
        // distance from the stored pivot is the drift, so m_PivotWeight and m_Pivot must not be
        // overwritten before this point. The first evaluation has neither and skips the
        // correction.
        const float4 previousPivot =
            motion.m_LeftGoalX.t + (motion.m_RightGoalX.t - motion.m_LeftGoalX.t) * memory.m_PivotWeight;
        const float4 drift = memory.m_Pivot - previousPivot;
        const float k = input.m_FeetPivotActive * motion.m_PivotFactor;
        // The correction is horizontal only; height is left to the motion.
        step.t = step.t + math::QuaternionRotate(step.q, float4(k * drift.x, 0.0f, k * drift.z, 0.0f));
        // Written back into the motion because HumanScaledStep below reads the step from there
        // again.
        SetVelocityFromDisplacement(motion, step.t);
    }
    const float pivotWeight = PivotWeight(leftSpeed, rightSpeed, motion.m_PivotFactor);
    memory.m_PivotWeight = pivotWeight;
    memory.m_Pivot = left + (right - left) * pivotWeight;
    workspace.m_AvatarX = AvatarXFollowedByStep(memory.m_AvatarX, HumanScaledStep(constant, motion));
}

void RetargetStep(const AvatarConstant& constant, const AvatarInput& input, const AvatarOutput& output,
                  AvatarMemory& memory, AvatarWorkspace& workspace, bool singleLayer)
{
    if (!HasHumanWorkspace(constant, workspace) || output.m_HumanPose == nullptr || output.m_HumanPoseBase == nullptr)
        return;
    const Human& human = *constant.m_Human;
    HumanPose& pose = *output.m_HumanPose;
    // A single layer starts the output from the base pose and passes no second pose to the
    // retargeting.
    const bool single = singleLayer || input.m_NoHumanPoseInput;
    HumanPose cleared;
    HumanPoseClear(cleared);
    if (single)
        pose = *output.m_HumanPoseBase;
    else
        pose = cleared;
    RetargetHumanPoseToSkeleton(human, *output.m_HumanPoseBase, single ? nullptr : &cleared, memory.m_AvatarX, pose,
                                *workspace.m_BodySkeletonPose, *workspace.m_DefaultBodySkeletonPose);
    // Must come before StabiliseFoot, which sets the foot weights to 1; the other way round IKStep
    // would ignore the feet.
    ClearIKWeights(pose);
    if (input.m_FootStep)
    {
        StabiliseFoot(HumanFoot::kLeft, constant, input, memory, workspace, output);
        StabiliseFoot(HumanFoot::kRight, constant, input, memory, workspace, output);
    }
}

void StabiliseFoot(HumanFoot foot, const AvatarConstant& constant, const AvatarInput& input, AvatarMemory& memory,
                   const AvatarWorkspace& workspace, const AvatarOutput& output)
{
    const Human* human = constant.m_Human.Get();
    if (human == nullptr || output.m_HumanPose == nullptr)
        return;
    const bool left = foot == HumanFoot::kLeft;
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[left ? 0 : 1];
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float dt = input.m_DeltaTime;
    // Limiting needs a foot stored by an earlier evaluation and a positive time to divide by. The
    // goal still gets full weights and spacing without it.
    if (input.m_StabilizeFeet && !memory.m_FirstEval && dt > 0.0f)
    {
        const float4 allowances = output.m_MotionOutput != nullptr ? output.m_MotionOutput->m_FootSpeedAllowances
                                                                   : float4();
        const float4 footAllowances = left ? float4(allowances.x, allowances.y, 0, 0)
                                           : float4(allowances.z, allowances.w, 0, 0);
        LimitFootMovement(goal, left ? memory.m_LeftFootX : memory.m_RightFootX, memory, workspace, footAllowances,
                          dt);
    }
    // Spreads the feet along the goal's own x axis: with a scale of 1 and a spacing of 0.1, the
    // left goal shifts by -0.1 and the right by +0.1, before the avatar's scale.
    const float spacing = (left ? -1.0f : 1.0f) * human->m_Scale * human->m_FeetSpacing;
    goal.m_X.t = goal.m_X.t + math::QuaternionRotate(goal.m_X.q, float4(spacing, 0, 0, 0)) * memory.m_AvatarX.s;
}

void IKStep(const AvatarConstant& constant, const AvatarInput&, const AvatarOutput& output, AvatarMemory& memory,
            AvatarWorkspace& workspace, bool hintsFromPose)
{
    if (!HasHumanWorkspace(constant, workspace) || output.m_HumanPose == nullptr)
        return;
    const Human& human = *constant.m_Human;
    HumanPose& pose = *output.m_HumanPose;
    SkeletonPose& body = *workspace.m_BodySkeletonPose;
    SkeletonPose& global = *workspace.m_GlobalSkeletonPose;
    const bool needed = NeedsIK(pose);
    if (body.m_Count > 0)
        body.m_X[0] = pose.m_RootX;
    if (needed || hintsFromPose)
    {
        // Both the hint lookup and the solver take global transforms, so the root must already be
        // in body.m_X[0].
        SkeletonPoseComputeGlobal(*human.m_Skeleton, body, global);
        if (hintsFromPose)
        {
            // Hints are read before solving, while the limbs still have their retargeted bend.
            for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
                pose.m_GoalArray[goal].m_HintT = HumanGetGoalHintPosition(human, global, goal);
        }
        if (needed)
            HumanSolveIK(human, pose, body, global, *workspace.m_DefaultBodySkeletonPose);
    }
    // Stored even when nothing was solved, because the next StabiliseFoot starts from these
    // transforms.
    memory.m_LeftFootX = pose.m_GoalArray[0].m_X;
    memory.m_RightFootX = pose.m_GoalArray[1].m_X;
    ClearIKWeights(pose);
}

void SkeletonWriteStep(const AvatarConstant& constant, const AvatarInput&, const AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace)
{
    if (!HasHumanWorkspace(constant, workspace))
        return;
    const Human& human = *constant.m_Human;
    SkeletonPose& body = *workspace.m_BodySkeletonPose;
    SkeletonPoseCopy(*human.m_SkeletonPose, *workspace.m_DefaultBodySkeletonPose);
    HumanTwistPass(human, body, *workspace.m_GlobalSkeletonPose);

    const Skeleton* avatarSkeleton = constant.m_AvatarSkeleton.Get();
    const SkeletonPose* avatarReference = constant.m_AvatarSkeletonPose.Get();
    SkeletonPose* avatarPose = output.m_SkeletonPose;
    // The twist pass has already finished the body pose, so a caller without an avatar skeleton
    // pose still gets that result.
    if (avatarPose == nullptr || avatarSkeleton == nullptr || avatarReference == nullptr || avatarPose->m_Count == 0 ||
        constant.m_HumanSkeletonIndexArray.IsNull() || body.m_Count == 0)
        return;
    // Avatar nodes with no human counterpart keep the reference pose; the scatter then overwrites
    // the mapped ones.
    SkeletonPoseCopy(*avatarReference, *avatarPose);
    avatarPose->m_X[0] = memory.m_AvatarX;
    const uint32_t mapped = std::min(constant.m_HumanSkeletonIndexCount, body.m_Count);
    SkeletonPoseScatter(body, *avatarPose, mapped, constant.m_HumanSkeletonIndexArray.Get());
    // The human's first node holds its avatar-space transform: below its avatar parent it
    // becomes local again.
    const int32_t first = constant.m_HumanSkeletonIndexArray[0];
    if (first > 0 && uint32_t(first) < std::min(avatarPose->m_Count, avatarSkeleton->m_Count))
    {
        // Node 0 now holds the avatar transform, so the parent chain includes it. If first is 1
        // with parent 0, the local transform becomes the inverse of the avatar transform times
        // body.m_X[0], replacing what the scatter wrote.
        const xform parent = ParentGlobal(*avatarSkeleton, *avatarPose, first);
        avatarPose->m_X[uint32_t(first)] = math::XformMultiply(XformInverse(parent), body.m_X[0]);
    }
    else if (first == 0)
        avatarPose->m_X[0] = body.m_X[0];
}
}  // namespace animation
}  // namespace kinetra
