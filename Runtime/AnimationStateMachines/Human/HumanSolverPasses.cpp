/*
 * Turns a humanoid pose into a skeleton pose and then adjusts it to look-at and limb goals.
 * RetargetHumanPoseToSkeleton writes local transforms from the muscles and places the body,
 * HumanSolveIK bends spine, head, eyes and limbs towards their targets, and HumanTwistPass hands
 * pairs of limb bones to the twist correction. The solvers read global transforms and write local
 * ones, so after each change they refresh the globals that later steps read. HumanSolveIK
 * therefore needs globals that match the local pose on entry. Bones the skeleton lacks are passed
 * over in the look-at and goal solvers.
 */
#include "Runtime/AnimationStateMachines/Human/HumanSolverPasses.h"

#include <algorithm>

#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Human/LimbSolvers.h"
#include "Runtime/AnimationStateMachines/Human/MuscleSpace.h"
#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"
#include "Runtime/AnimationStateMachines/Math/ShortestArcRotation.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"

namespace kinetra
{
namespace animation
{
using math::float4;

namespace
{
constexpr uint32_t kValuesOnly = 1;

// Gives -1 for a bone number out of range, an unmapped bone or a node beyond the end of this pose,
// so a result of 0 or more can index the pose directly.
int32_t HumanNode(const Human& human, const SkeletonPose& pose, int32_t bone)
{
    const int32_t node = bone >= 0 && uint32_t(bone) < kHumanBoneCount ? human.m_HumanBoneIndex[bone] : -1;
    return node >= 0 && uint32_t(node) < pose.m_Count ? node : -1;
}

// NaN passes through the clamp unchanged; the callers' tests of the form !(weight > 0) then treat
// it as no weight.
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float4 NodePostRotation(const Skeleton& skeleton, int32_t node)
{
    const Axes* axes = GetNodeAxes(skeleton, node);
    return axes != nullptr ? axes->m_PostQ : math::QuaternionIdentity();
}

// The joint frame is the node's global rotation followed by its post rotation. SolveGoalRotation
// undoes the same product to get back to a node rotation.
float4 NodeFrame(const Skeleton& skeleton, const SkeletonPose& globalPose, int32_t node)
{
    return math::QuaternionNormalize(
        math::QuaternionMultiply(globalPose.m_X[uint32_t(node)].q, NodePostRotation(skeleton, node)));
}

math::xform GoalInAvatarSpace(const Human& human, const HumanPose& source, const math::xform& avatarX, int goal)
{
    math::xform x = source.m_GoalArray[goal].m_X;
    // The scale applies to the goal's own offset only, so it must come before avatarX, whose
    // translation is already in avatar units.
    x.t = x.t * human.m_Scale;
    x = math::XformMultiply(avatarX, x);
    if (goal < 2)
    {
        const int32_t foot = human.m_HumanBoneIndex[goal == 0 ? kLeftFoot : kRightFoot];
        const Axes* axes = GetNodeAxes(*human.m_Skeleton, foot);
        const float footLength = axes != nullptr ? axes->m_Length : 0.0f;
        // Foot goals are moved back along their own x axis by the foot length: with length 0.1 and
        // scale 1 the target lies 0.1 behind the goal. The rotation used already includes avatarX.
        // Without axes the length is 0 and the goal stays put.
        x.t = x.t - math::QuaternionRotate(x.q, float4(footLength * x.s.x, 0.0f, 0.0f, 0.0f));
    }
    return x;
}

void WriteMuscles(const Human& human, HumanPose& pose, SkeletonPose& localPose)
{
    HumanPoseFoldMissingBones(human, pose);
    HumanPoseToSkeletonPose(human, pose, localPose);
}

// Node 0 later receives the body root, so the hips are stored as an offset from the mass centre
// rather than from their old parent. Only the local pose changes; globalPose keeps the state the
// centre was measured in.
void PlaceHipsAtMassCenter(const Human& human, SkeletonPose& localPose, const SkeletonPose& globalPose)
{
    const int32_t hips = HumanNode(human, localPose, kHips);
    if (hips < 0 || uint32_t(hips) >= globalPose.m_Count)
        return;
    const math::xform center = HumanComputeMassCenter(human, globalPose);
    const math::xform& hipsGlobal = globalPose.m_X[uint32_t(hips)];
    math::xform& hipsLocal = localPose.m_X[uint32_t(hips)];
    hipsLocal = math::XformRelative(center, hipsGlobal);
    // The relative transform supplies position and rotation only; the hips keep the scale they had
    // in the global pose.
    hipsLocal.s = hipsGlobal.s;
}

// Where the eyes look from and their frame, from the head's current globals.
struct EyePoint
{
    float4 position;
    float4 rotation;
};

EyePoint HeadEyePoint(const Human& human, const SkeletonPose& globalPose, int32_t head)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const math::xform& headGlobal = globalPose.m_X[uint32_t(head)];
    EyePoint eye{headGlobal.t, NodeFrame(skeleton, globalPose, head)};
    const int32_t left = HumanNode(human, globalPose, kLeftEye);
    const int32_t right = HumanNode(human, globalPose, kRightEye);
    const SkeletonPose& reference = *human.m_SkeletonPose;
    // The reference eye positions serve as offsets in the head's space, and their midpoint is
    // carried along by the head's scale and rotation. If either eye is missing, the head's own
    // position is used.
    if (left >= 0 && right >= 0 && uint32_t(std::max(left, right)) < reference.m_Count)
    {
        const float4 midpoint = (reference.m_X[uint32_t(left)].t + reference.m_X[uint32_t(right)].t) * 0.5f;
        eye.position = eye.position + math::QuaternionRotate(headGlobal.q, headGlobal.s * midpoint);
    }
    return eye;
}

// The target moved so that reaching it turns the eyes by no more than the limit angle.
float4 LimitLookTarget(const EyePoint& eye, const float4& target, float limitWeight)
{
    const float4 look = -math::QuaternionRotate(eye.rotation, float4(0.0f, 1.0f, 0.0f, 0.0f));
    const float4 toTarget = target - eye.position;
    float4 turn = math::ShortestArcRotation(look, toTarget);
    // Both signs mean the same rotation. With w at 0 or above, it is the cosine of half the
    // smaller angle and can be compared with limitCosine.
    if (turn.w < 0.0f)
        turn = -turn;
    const float limitCosine = math::FastSineCosine((1.0f - limitWeight) * 180.0f * math::kRadiansPerDegree * 0.5f).cosine;
    // Targets inside the limit are returned unchanged. The second test also keeps the division
    // below away from zero, which a limit of 180 degrees would approach.
    if (!(turn.w < limitCosine) || !(limitCosine > 0.0f))
        return target;
    // Beyond the limit the turn fades back towards straight ahead instead of stopping hard. At
    // weight 0.5 the limit is 90 degrees and limitCosine about 0.707: a turn of 120 degrees has w
    // 0.5 and k about 0.29, and comes out near 75 degrees. With w 0, k is 1 and no turn remains.
    const float k = (limitCosine - turn.w) / limitCosine;
    const float vectorScale = 1.0f - k;
    turn = math::QuaternionNormalize(
        float4(turn.x * vectorScale, turn.y * vectorScale, turn.z * vectorScale, limitCosine + (1.0f - limitCosine) * k));
    return eye.position + math::QuaternionRotate(turn, look) * math::Vector3Length(toTarget);
}

void TurnBoneTowards(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t node,
                     int32_t head, const float4& target, float weight)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    // Computed anew for each bone, because turning a bone lower down has already moved the head.
    const EyePoint eye = HeadEyePoint(human, globalPose, head);
    const float4 turn = LookAtRotation(globalPose.m_X[uint32_t(node)].t, eye.position, eye.rotation,
                                       float4(0.0f, 1.0f, 0.0f, 0.0f), target, float4::Splat(weight));
    float4& q = globalPose.m_X[uint32_t(node)].q;
    q = math::QuaternionNormalize(math::QuaternionMultiply(turn, q));
    // The turn is made on the global rotation, so the local one is derived from it first; the
    // chain up to the head is then rebuilt from that local value for the next bone.
    SkeletonPoseComputeLocalQ(skeleton, globalPose, localPose, node, node);
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, head, node);
}

// Turning the spine or chest moves the shoulders, but each turn refreshes only the chain up to
// the head: the arm passes that follow read the shoulder and arm globals, so those are brought
// up to date from the topmost turned node.
void RefreshArmGlobalsBelow(const Human& human, const SkeletonPose& localPose, SkeletonPose& globalPose,
                            int32_t topTurned)
{
    for (const int32_t hand : {kLeftHand, kRightHand})
    {
        const int32_t node = HumanNode(human, globalPose, hand);
        if (node >= 0)
            SkeletonPoseComputeGlobalChain(*human.m_Skeleton, localPose, globalPose, node, topTurned);
    }
}

void SolveLookAt(const Human& human, const HumanPose& pose, const float4& weights, SkeletonPose& localPose,
                 SkeletonPose& globalPose)
{
    const int32_t head = HumanNode(human, globalPose, kHead);
    if (!(weights.x > 0.0f) || head < 0)
        return;
    // The limit is worked out once, before any bone turns, so that all four bones aim at the same
    // point.
    const float4 target = LimitLookTarget(HeadEyePoint(human, globalPose, head), pose.m_LookAtPosition, weights.x);
    const bool hasChest = HumanNode(human, globalPose, kChest) >= 0;
    // Bones are turned from the spine up, each correcting what the ones before it left over. With
    // y at 0.6 and a chest, the spine gets 0.3 and the chest 0.6; without a chest the spine gets
    // the full 0.6. The order also makes the first turned node the topmost.
    const struct
    {
        int32_t bone;
        float gate;
        float weight;
    } turns[] = {{kSpine, weights.y, hasChest ? weights.y * 0.5f : weights.y},
                 {kChest, weights.y, weights.y},
                 {kNeck, weights.z, weights.z * 0.5f},
                 {kHead, weights.z, weights.z}};
    int32_t topTurned = -1;
    for (const auto& turn : turns)
    {
        const int32_t node = HumanNode(human, globalPose, turn.bone);
        if (node >= 0 && turn.gate > 0.0f)
        {
            TurnBoneTowards(human, localPose, globalPose, node, head, target, turn.weight);
            if (topTurned < 0)
                topTurned = node;
        }
    }
    if (topTurned >= 0)
        RefreshArmGlobalsBelow(human, localPose, globalPose, topTurned);
}

void SolveEyes(const Human& human, const HumanPose& pose, float eyesWeight, SkeletonPose& localPose,
               SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t head = HumanNode(human, globalPose, kHead);
    if (!(eyesWeight > 0.0f) || head < 0)
        return;
    for (const int32_t bone : {kLeftEye, kRightEye})
    {
        const int32_t eye = HumanNode(human, globalPose, bone);
        if (eye < 0)
            continue;
        // The head may have turned since the eye's global was computed, so it is brought up to
        // date before it is read.
        SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, eye, head);
        const float4 position = globalPose.m_X[uint32_t(eye)].t;
        // The eye is both pivot and viewpoint, so the turn does not shift where it looks from. The
        // original look-at position is used here, not the limited one.
        const float4 turn = LookAtRotation(position, position, NodeFrame(skeleton, globalPose, eye),
                                           float4(-1.0f, 0.0f, 0.0f, 0.0f), pose.m_LookAtPosition,
                                           float4::Splat(eyesWeight));
        float4& q = globalPose.m_X[uint32_t(eye)].q;
        q = math::QuaternionNormalize(math::QuaternionMultiply(turn, q));
        SkeletonPoseComputeLocalQ(skeleton, globalPose, localPose, eye, eye);
    }
}

struct LimbNodes
{
    int32_t top, middle, end;
    bool Present() const { return top >= 0 && middle >= 0 && end >= 0; }
};

LimbNodes GoalLimbNodes(const Human& human, const SkeletonPose& pose, uint32_t goal)
{
    const HumanLimb limb = GetGoalLimb(goal);
    return LimbNodes{HumanNode(human, pose, limb.topBone), HumanNode(human, pose, limb.middleBone),
                     HumanNode(human, pose, limb.endBone)};
}

void SolveGoalPosition(const Human& human, const HumanGoal& goal, uint32_t index, SkeletonPose& localPose,
                       SkeletonPose& globalPose)
{
    const float weight = Clamp01(goal.m_WeightT);
    if (!(weight > 0.0f))
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    const LimbNodes limb = GoalLimbNodes(human, globalPose, index);
    if (!limb.Present())
        return;
    const float4 endPosition = globalPose.m_X[uint32_t(limb.end)].t;
    // A partial weight moves the target part of the way: an end at 0 with a goal at 10 and weight
    // 0.25 is stretched towards 2.5.
    const float4 reach = endPosition + (goal.m_X.t - endPosition) * weight;
    const float stretch = weight * (index < 2 ? human.m_LegStretch : human.m_ArmStretch);
    // The globals are current on entry: they need a refresh only when the limb grew.
    if (StretchLimb(skeleton, limb.top, limb.middle, limb.end, reach, stretch, localPose, globalPose))
        SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, limb.end, limb.top);
    SolveTwoBone(skeleton, limb.top, limb.middle, limb.end, goal.m_X, localPose, globalPose, weight);
    // At full weight the top keeps the global rotation it was aimed with: the refresh starts
    // below it.
    const bool topCurrent = weight == 1.0f && SkeletonIsParentOf(skeleton, limb.top, limb.middle);
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, limb.end, topCurrent ? limb.middle : limb.top);
    // The hint works on the limb as already solved, and has no effect when the goal's position
    // weight is 0.
    const float hintWeight = Clamp01(goal.m_HintWeightT);
    if (hintWeight > 0.0f)
    {
        ApplyLimbHint(skeleton, limb.top, limb.middle, limb.end, goal.m_HintT, localPose, globalPose, hintWeight,
                      math::kRadiansPerDegree);
        SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, limb.end, limb.top);
    }
}

void SolveGoalRotation(const Human& human, const HumanGoal& goal, uint32_t index, SkeletonPose& localPose,
                       SkeletonPose& globalPose, SkeletonPose& workPose)
{
    const float weight = Clamp01(goal.m_WeightR);
    if (!(weight > 0.0f))
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    const LimbNodes limb = GoalLimbNodes(human, globalPose, index);
    if (!limb.Present())
        return;
    // The goal rotation is the end bone's joint frame relative to its neutral goal axes.
    const float4 frame = math::QuaternionMultiply(goal.m_X.q, GetGoalAxisRotation(index));
    // The joint frame is the node rotation times the post rotation, so multiplying by the
    // conjugate of the post rotation gives the global rotation the end node itself must have.
    const float4 wanted = math::QuaternionNormalize(
        math::QuaternionMultiply(frame, math::QuaternionConjugate(NodePostRotation(skeleton, limb.end))));
    const float4 rotation = math::QuaternionNlerp(globalPose.m_X[uint32_t(limb.end)].q, wanted, weight);
    // The work pose starts as a copy of the current globals, taken before the goal rotation is
    // set.
    SkeletonPoseCopy(globalPose, workPose);
    HumanSetGoalRotation(human, rotation, index, localPose, globalPose, workPose);
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, limb.end, limb.middle);
}
}  // namespace

// Out receives the root and goals in avatar space, but its look-at values, goal weights and hints
// are not written here. With a second pose, body placement comes from in, while limb goals and
// final values come from second. GlobalPose predates the root written at the end, so globals must
// be recomputed before HumanSolveIK.
void RetargetHumanPoseToSkeleton(const Human& human, const HumanPose& in, const HumanPose* second,
                                 const math::xform& avatarX, HumanPose& out, SkeletonPose& localPose,
                                 SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    HumanPoseCopy(out, in, 0);
    out.m_RootX.t = out.m_RootX.t * human.m_Scale;
    out.m_RootX = math::XformMultiply(avatarX, out.m_RootX);
    const HumanPose& goalSource = second != nullptr ? *second : in;
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
        out.m_GoalArray[goal].m_X = GoalInAvatarSpace(human, goalSource, avatarX, goal);

    // Starting from the reference pose gives nodes that no muscle drives a defined transform.
    SkeletonPoseCopy(*human.m_SkeletonPose, localPose);
    WriteMuscles(human, out, localPose);
    SkeletonPoseComputeGlobal(skeleton, localPose, globalPose);
    PlaceHipsAtMassCenter(human, localPose, globalPose);
    if (second != nullptr)
    {
        // Copying values only keeps the root and goals in out, which are already in avatar space.
        // The hips stay where the first pose's mass centre put them.
        HumanPoseCopy(out, *second, kValuesOnly);
        WriteMuscles(human, out, localPose);
    }
    if (human.m_HasTDoF)
        HumanApplyTDoF(human, out, localPose, globalPose);
    // Written last, since the mass centre had to be measured with the reference transform still in
    // node 0.
    if (localPose.m_Count > 0)
        localPose.m_X[0] = out.m_RootX;
}

void HumanSolveIK(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose,
                  SkeletonPose& workPose)
{
    const float4 lookWeights(Clamp01(pose.m_LookAtWeight.x), Clamp01(pose.m_LookAtWeight.y),
                             Clamp01(pose.m_LookAtWeight.z), Clamp01(pose.m_LookAtWeight.w));
    // Look-at comes first because turning the spine or chest moves the shoulders from which the
    // arm goals are reached. All positions are solved before any rotation, since bending a limb
    // also turns the foot or hand at its end.
    SolveLookAt(human, pose, lookWeights, localPose, globalPose);
    SolveEyes(human, pose, lookWeights.w, localPose, globalPose);
    for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
        SolveGoalPosition(human, pose.m_GoalArray[goal], goal, localPose, globalPose);
    for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
        SolveGoalRotation(human, pose.m_GoalArray[goal], goal, localPose, globalPose, workPose);
}

void HumanTwistPass(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    // In each limb the lower pair is handled before the upper one, the forearm before the upper
    // arm for example. Left and right share the same factors.
    const struct
    {
        int32_t parent;
        int32_t child;
        float factor;
    } pairs[] = {{kLeftLowerArm, kLeftHand, human.m_ForeArmTwist},      {kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist},
                 {kRightLowerArm, kRightHand, human.m_ForeArmTwist},    {kRightUpperArm, kRightLowerArm, human.m_ArmTwist},
                 {kLeftLowerLeg, kLeftFoot, human.m_LegTwist},          {kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist},
                 {kRightLowerLeg, kRightFoot, human.m_LegTwist},        {kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist}};
    for (const auto& pair : pairs)
    {
        const float4 factor = float4::Splat(pair.factor);
        HumanFixTwist(human, localPose, globalPose, pair.parent, pair.child, &factor);
    }
}
}  // namespace animation
}  // namespace kinetra
