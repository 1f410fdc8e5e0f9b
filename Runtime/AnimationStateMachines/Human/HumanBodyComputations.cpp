/*
 * Resolves human bones to skeleton nodes and then either writes local rotations and positions from
 * pose values or measures a global pose the caller has computed. Routines that change a chain use
 * workPose as scratch. The twist routines share one pattern: compute the chain's work rotations,
 * change the upper bone, then derive the lower bone's local rotation again from its unchanged work
 * rotation. Folding the muscles of absent bones has to come before muscles are applied, because
 * applying skips absent nodes and their values would be lost.
 */
#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"

#include <cmath>
#include <initializer_list>

#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Human/MuscleSpace.h"
#include "Runtime/AnimationStateMachines/Math/FastTrigonometry.h"
#include "Runtime/AnimationStateMachines/Math/Vector3.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"

namespace kinetra
{
namespace animation
{
using math::float4;

namespace
{

// Gives -1 both for an absent bone and for a bone number out of range, so callers have a single
// case to test.
int32_t BoneNode(const Human& human, int32_t bone)
{
    return bone >= 0 && uint32_t(bone) < kHumanBoneCount ? human.m_HumanBoneIndex[bone] : -1;
}

bool NodeInPose(const SkeletonPose& pose, int32_t node) { return node >= 0 && uint32_t(node) < pose.m_Count; }

bool BonePresent(const Human& human, const SkeletonPose& pose, int32_t bone)
{
    return NodeInPose(pose, BoneNode(human, bone));
}

// Does no check of its own: the caller must have seen BonePresent succeed, or the -1 of an absent
// bone becomes a huge unsigned index.
float4 BonePosition(const Human& human, const SkeletonPose& globalPose, int32_t bone)
{
    return globalPose.m_X[uint32_t(BoneNode(human, bone))].t;
}

int32_t NodeParent(const Skeleton& skeleton, int32_t node)
{
    if (node < 0 || uint32_t(node) >= skeleton.m_Count)
        return -1;
    const int32_t parent = skeleton.m_Node[uint32_t(node)].m_ParentId;
    // A parent must come before its child in the node array. Any other parent index is treated as
    // none, so a walk towards the root moves to lower indices and has to end.
    return parent < node ? parent : -1;
}

// Adds the scaled value to the target and clears the source, so folding the same pose a second
// time changes nothing. With share 0.15, a source of 0.4 adds 0.06.
void FoldMuscles(HumanPose& pose, int from, int to, float share)
{
    pose.m_DoFArray[to] += share * pose.m_DoFArray[from];
    pose.m_DoFArray[from] = 0.0f;
}

float MuscleOrZero(const HumanPose& pose, uint32_t bone, uint32_t axis)
{
    const int32_t muscle = GetBoneMuscle(bone, axis);
    return muscle >= 0 ? pose.m_DoFArray[muscle] : 0.0f;
}

// The mean of the bones' positions; the bone's own position when one of them is absent.
float4 MeanOfBones(const Human& human, const SkeletonPose& globalPose, int32_t bone,
                   std::initializer_list<int32_t> bones)
{
    // The fallback on an absent bone reads the position of bone itself, so that one must be
    // present even when it is not in the list.
    float4 sum;
    for (const int32_t b : bones)
    {
        if (!BonePresent(human, globalPose, b))
            return BonePosition(human, globalPose, bone);
        sum = sum + BonePosition(human, globalPose, b);
    }
    return sum * (1.0f / float(bones.size()));
}

float4 SpineSegmentCenter(const Human& human, const SkeletonPose& globalPose)
{
    if (BonePresent(human, globalPose, kChest))
        return MeanOfBones(human, globalPose, kSpine, {kSpine, kChest});
    if (!BonePresent(human, globalPose, kLeftUpperArm) || !BonePresent(human, globalPose, kRightUpperArm))
        return BonePosition(human, globalPose, kSpine);
    // The weights add up to 1 (0.1 + 2 * 0.45), which keeps this an average. With the spine at
    // height 1.0 and both upper arms at 1.4, the centre is at 0.1 + 1.26 = 1.36.
    return BonePosition(human, globalPose, kSpine) * 0.1f +
           (BonePosition(human, globalPose, kLeftUpperArm) + BonePosition(human, globalPose, kRightUpperArm)) * 0.45f;
}

float4 ChestSegmentCenter(const Human& human, const SkeletonPose& globalPose)
{
    if (BonePresent(human, globalPose, kNeck) && BonePresent(human, globalPose, kLeftShoulder) &&
        BonePresent(human, globalPose, kRightShoulder))
        return MeanOfBones(human, globalPose, kChest, {kChest, kNeck, kLeftShoulder, kRightShoulder});
    // Without the neck or a shoulder the upper arms stand in; if one of those is absent too,
    // MeanOfBones falls back to the chest's own position.
    return MeanOfBones(human, globalPose, kChest, {kChest, kLeftUpperArm, kRightUpperArm});
}

float4 NormalizeOrZero(const float4& v)
{
    // The comparison also fails for a length that is not a number, so such a vector becomes zero
    // as well.
    const float length = math::Vector3Length(v);
    return length > 0.0f ? math::Vector3(v * (1.0f / length)) : float4();
}

// The rotation of the matrix with these columns, by the branch on the largest of the trace and
// the diagonal.
float4 RotationOfColumns(const float4& c0, const float4& c1, const float4& c2)
{
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    float4 q;
    // In each branch s is four times the quaternion component taken as the largest, which keeps
    // the divisor away from zero. The identity has trace 3, so s = 4 and w = 1. A half turn about
    // x has diagonal (1, -1, -1) and trace -1; the next branch then gives s = 4 and x = 1.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = float4((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = float4(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = float4((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = float4((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return math::QuaternionNormalize(q);
}

float4 PostRotation(const Skeleton& skeleton, int32_t node)
{
    const Axes* axes = GetNodeAxes(skeleton, node);
    // A node without axes counts as having a joint frame equal to its local frame.
    return axes != nullptr ? axes->m_PostQ : math::QuaternionIdentity();
}

// The joint-frame rotation of node's local rotation.
float4 JointRotation(const Skeleton& skeleton, const SkeletonPose& localPose, int32_t node)
{
    const Axes* axes = GetNodeAxes(skeleton, node);
    const float4& q = localPose.m_X[uint32_t(node)].q;
    if (axes == nullptr)
        return q;
    return math::QuaternionMultiply(math::QuaternionMultiply(math::QuaternionConjugate(axes->m_PreQ), q),
                                    axes->m_PostQ);
}

// The rotation by angle about node's own bone (joint x) axis, in its local frame.
float4 BoneAxisTurn(const Skeleton& skeleton, int32_t node, float angle)
{
    // The joint's x axis is carried into the node's local frame by m_PostQ, so the turn can be
    // multiplied onto the right of the local rotation. The quaternion takes the sine and cosine of
    // half the angle.
    const float4 axis = math::QuaternionRotate(PostRotation(skeleton, node), float4(1.0f, 0.0f, 0.0f, 0.0f));
    const math::SineCosine half = math::FastSineCosine(angle * 0.5f);
    return math::QuaternionNormalize(
        float4(axis.x * half.sine, axis.y * half.sine, axis.z * half.sine, half.cosine));
}

// Recomputes the rotations from the top down to child's parent, then child's local rotation
// from its unchanged work rotation, so that child keeps its global rotation.
void KeepChildGlobal(const Skeleton& skeleton, SkeletonPose& localPose, SkeletonPose& workPose, int32_t top,
                     int32_t child)
{
    // The child's work rotation must have been computed before the top was changed. This call
    // stops at the child's parent on purpose: going one node further would overwrite the rotation
    // that is to be kept.
    SkeletonPoseComputeGlobalQ(skeleton, localPose, workPose, NodeParent(skeleton, child), top);
    SkeletonPoseComputeLocalQ(skeleton, workPose, localPose, child, child);
}

// The saved work rotation of a chain's parent, set to the identity while the chain is solved
// relative to it.
struct ChainParentScope
{
    SkeletonPose& workPose;
    int32_t parent;
    float4 saved;

    ChainParentScope(const Skeleton& skeleton, SkeletonPose& work, int32_t top)
        : workPose(work), parent(NodeParent(skeleton, top))
    {
        if (NodeInPose(workPose, parent))
        {
            saved = workPose.m_X[uint32_t(parent)].q;
            // With the identity here, rotations computed down the chain are relative to this
            // parent, whatever lies above it. The destructor puts the saved value back on each way
            // out, including the early return inside a loop; the chain's own entries stay
            // relative.
            workPose.m_X[uint32_t(parent)].q = math::QuaternionIdentity();
        }
    }
    ~ChainParentScope()
    {
        if (NodeInPose(workPose, parent))
            workPose.m_X[uint32_t(parent)].q = saved;
    }
};

// The twist tangent x and the twist angle in degrees of a joint-frame rotation.
float TwistDegrees(const float4& jointRotation, float& twistAngle)
{
    const float w = jointRotation.w == 0.0f ? 1e-6f : jointRotation.w;
    twistAngle = 2.0f * std::atan(jointRotation.x / w);
    return std::fabs(twistAngle * math::kDegreesPerRadian);
}

// Tests both nodes against both poses and the skeleton, since the chain routines index all three
// without further checks. It does not test that child lies below top.
bool ChainInPoses(const Skeleton& skeleton, const SkeletonPose& localPose, const SkeletonPose& workPose,
                  int32_t top, int32_t child)
{
    return NodeInPose(localPose, top) && NodeInPose(localPose, child) && NodeInPose(workPose, top) &&
           NodeInPose(workPose, child) && uint32_t(child) < skeleton.m_Count && uint32_t(top) < skeleton.m_Count;
}
}  // namespace

void HumanPoseFoldMissingBones(const Human& human, HumanPose& pose)
{
    // The neck's muscles 6 to 8 move to 9 to 11 and the chest's 3 to 5 to 0 to 2 in full. Muscle 3
    // at 0.4 with muscle 0 at 0.1 leaves 0.5 in muscle 0 and nothing in 3.
    if (human.m_HumanBoneIndex[kNeck] < 0)
    {
        for (int i = 0; i < 3; ++i)
            FoldMuscles(pose, 6 + i, 9 + i, 1.0f);
    }
    if (human.m_HumanBoneIndex[kChest] < 0)
    {
        for (int i = 0; i < 3; ++i)
            FoldMuscles(pose, 3 + i, 0 + i, 1.0f);
    }
    // A shoulder passes on just a fraction of its two muscles, with a different share for each.
    if (human.m_HumanBoneIndex[kLeftShoulder] < 0)
    {
        FoldMuscles(pose, 34, 36, 0.15f);
        FoldMuscles(pose, 35, 37, 0.28125f);
    }
    if (human.m_HumanBoneIndex[kRightShoulder] < 0)
    {
        FoldMuscles(pose, 43, 45, 0.15f);
        FoldMuscles(pose, 44, 46, 0.28125f);
    }
}

void HumanSetBoneFromMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose, int32_t bone)
{
    const int32_t node = BoneNode(human, bone);
    if (node < 0)
        return;
    const uint32_t b = uint32_t(bone);
    // The three joint axes go into x, y and z in order; an axis that has no muscle contributes 0.
    const float4 angles(MuscleOrZero(pose, b, 0), MuscleOrZero(pose, b, 1), MuscleOrZero(pose, b, 2), 0.0f);
    MusclesToLocalRotation(*human.m_Skeleton, localPose, angles, node);
}

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& localPose)
{
    for (int32_t bone = 1; bone < int32_t(kHumanBoneCount); ++bone)
        HumanSetBoneFromMuscles(human, pose, localPose, bone);
    // Both the flag and the pointer must agree before the hand is read, as the pointer is
    // dereferenced in the call.
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        HandPoseToSkeletonPose(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, localPose);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        HandPoseToSkeletonPose(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, localPose);
}

void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                            SkeletonPose& localPose)
{
    for (uint32_t finger = 0; finger < kFingerCount; ++finger)
    {
        for (uint32_t phalange = 0; phalange < kPhalangeCount; ++phalange)
        {
            // Nodes are stored three to a finger and values four to a finger: finger 2, phalange 1
            // uses node entry 7 and values starting at 8.
            const int32_t node = hand.m_HandBoneIndex[finger * kPhalangeCount + phalange];
            if (node < 0)
                continue;
            const int32_t spread = GetPhalangeFingerDoF(phalange, 1);
            const int32_t stretch = GetPhalangeFingerDoF(phalange, 2);
            // The x angle stays 0, so phalanges get no twist from the pose. A phalange that lacks
            // a spread or stretch value uses 0 for it.
            const float4 angles(0.0f, spread >= 0 ? handPose.m_DoFArray[finger * 4 + uint32_t(spread)] : 0.0f,
                                stretch >= 0 ? handPose.m_DoFArray[finger * 4 + uint32_t(stretch)] : 0.0f, 0.0f);
            MusclesToLocalRotation(skeleton, localPose, angles, node);
        }
    }
}

void HumanApplyTDoF(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& workPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    // The bone whose frame gives the direction of each translation, in the order of GetTDoFBone.
    // An entry is skipped when either of its bones is absent, so without a chest entries 2, 5 and
    // 6 do nothing.
    static constexpr int32_t kReferenceBones[kHumanTDoFCount] = {kHips,  kSpine, kChest, kHips,
                                                                 kHips,  kChest, kChest};
    for (uint32_t i = 0; i < uint32_t(kHumanTDoFCount); ++i)
    {
        const int32_t a = BoneNode(human, GetTDoFBone(i));
        const int32_t r = BoneNode(human, kReferenceBones[i]);
        if (!ChainInPoses(skeleton, localPose, workPose, a, r))
            continue;
        const int32_t parent = NodeParent(skeleton, r);
        // The reference bone's parent is reset so that the chain is computed from the reference's
        // local transform. It is not restored afterwards, so the caller must not rely on the old
        // contents of workPose.
        if (NodeInPose(workPose, parent))
            workPose.m_X[uint32_t(parent)] = math::xform();
        workPose.m_X[uint32_t(r)] = localPose.m_X[uint32_t(r)];
        // Reads localPose as the earlier passes left it, so a bone already moved higher in the
        // chain is taken into account.
        SkeletonPoseComputeGlobalChain(skeleton, localPose, workPose, a, r);
        const math::xform& reference = workPose.m_X[uint32_t(r)];
        // A value of 0.1 with a human scale of 1.1 and a reference scale of 1 moves the bone by
        // 0.11, along the axes of the reference bone's joint frame.
        const float4 offset = reference.s * pose.m_TDoFArray[i] * human.m_Scale;
        const float4 frame = math::QuaternionNormalize(math::QuaternionMultiply(reference.q, PostRotation(skeleton, r)));
        workPose.m_X[uint32_t(a)].t = workPose.m_X[uint32_t(a)].t + math::QuaternionRotate(frame, offset);
        // Just this bone's local transform is rewritten; its descendants keep their local values
        // and so move along with it.
        SkeletonPoseComputeLocalChain(skeleton, workPose, localPose, a, a);
    }
}

float4 HumanGetSegmentCenter(const Human& human, const SkeletonPose& globalPose, int32_t bone)
{
    if (!BonePresent(human, globalPose, bone))
        return float4();
    switch (bone)
    {
        // The hips' own position is used when a leg or the spine is absent; otherwise the centre
        // lies between those three joints.
        case kHips: return MeanOfBones(human, globalPose, bone, {kLeftUpperLeg, kRightUpperLeg, kSpine});
        case kSpine: return SpineSegmentCenter(human, globalPose);
        case kChest: return ChestSegmentCenter(human, globalPose);
        case kNeck: return MeanOfBones(human, globalPose, bone, {kNeck, kHead});
        case kLeftUpperLeg:
        case kRightUpperLeg:
        case kLeftLowerLeg:
        case kRightLowerLeg:
        case kLeftShoulder:
        case kRightShoulder:
        case kLeftUpperArm:
        case kRightUpperArm:
        case kLeftLowerArm:
        // The centre lies halfway to the next joint, taken as bone + 2. This relies on the bone
        // numbering placing the next bone of the same side two places on.
        case kRightLowerArm: return MeanOfBones(human, globalPose, bone, {bone, bone + 2});
        default: return BonePosition(human, globalPose, bone);
    }
}

float4 HumanComputeOrientation(const Human& human, const SkeletonPose& globalPose)
{
    // This inverse is the whole result when no body frame can be built, and otherwise it is
    // multiplied onto the frame's right.
    const float4 rootInverse = math::QuaternionConjugate(human.m_RootX.q);
    for (const int32_t bone : {kLeftUpperLeg, kRightUpperLeg, kLeftUpperArm, kRightUpperArm})
    {
        if (!BonePresent(human, globalPose, bone))
            return math::QuaternionNormalize(rootInverse);
    }
    const float4 p1 = BonePosition(human, globalPose, kLeftUpperLeg);
    const float4 p2 = BonePosition(human, globalPose, kRightUpperLeg);
    const float4 p13 = BonePosition(human, globalPose, kLeftUpperArm);
    const float4 p14 = BonePosition(human, globalPose, kRightUpperArm);
    // Up runs from the middle of the hips to the middle of the shoulders, and right adds the
    // left-to-right spans of both. Hips at x = -0.1 and 0.1 and shoulders at x = -0.2 and 0.2,
    // half a unit higher, give up (0, 1, 0) and right (1, 0, 0); forward is then (0, 0, 1) and the
    // body rotation is the identity.
    const float4 up = NormalizeOrZero((p13 + p14) * 0.5f - (p1 + p2) * 0.5f);
    const float4 right = NormalizeOrZero((p2 - p1) + (p14 - p13));
    const float4 forward = math::Vector3Cross(right, up);
    // Right need not be perpendicular to up, for instance with a raised shoulder, so the side axis
    // is derived again from up and forward.
    const float4 side = math::Vector3Cross(up, forward);
    // A body whose hips and shoulders coincide, or line up with its up direction, has no frame.
    if (!(math::Vector3Dot(forward, forward) > 1e-12f))
        return math::QuaternionNormalize(rootInverse);
    const float4 body = RotationOfColumns(side, up, forward);
    return math::QuaternionNormalize(math::QuaternionMultiply(body, rootInverse));
}

math::xform HumanComputeMassCenter(const Human& human, const SkeletonPose& globalPose)
{
    float4 weighted;
    float massSum = 0.0f;
    for (int32_t bone = 0; bone < int32_t(kHumanBoneCount); ++bone)
    {
        if (!BonePresent(human, globalPose, bone))
            continue;
        // Absent bones add to neither sum, so the result stays an average over the present ones. A
        // mass of 10 at height 1.0 and one of 30 at 1.4 give (10 + 42) / 40 = 1.3.
        weighted = weighted + HumanGetSegmentCenter(human, globalPose, bone) * human.m_HumanBoneMass[bone];
        massSum += human.m_HumanBoneMass[bone];
    }
    math::xform center;
    // Guards the division when the present bones have no mass at all.
    if (massSum != 0.0f)
        center.t = weighted * (1.0f / massSum);
    else if (BonePresent(human, globalPose, kHips))
        center.t = BonePosition(human, globalPose, kHips);
    center.q = HumanComputeOrientation(human, globalPose);
    return center;
}

float4 GetGoalAxisRotation(uint32_t goal)
{
    // 0x3F3504F7, a little above sqrt(0.5).
    constexpr float kHalfRoot = 0.707107f;
    static constexpr float4 kGoalAxes[kHumanGoalCount] = {
        float4(0.5f, -0.5f, 0.5f, 0.5f), float4(0.5f, -0.5f, 0.5f, 0.5f), float4(kHalfRoot, 0.0f, kHalfRoot, 0.0f),
        float4(0.0f, kHalfRoot, 0.0f, kHalfRoot)};
    // A goal out of range gets the rotation of goal 0.
    return kGoalAxes[goal < uint32_t(kHumanGoalCount) ? goal : 0];
}

float4 HumanGetGoalHintPosition(const Human& human, const SkeletonPose& globalPose, uint32_t goal)
{
    const HumanLimb limb = GetGoalLimb(goal);
    if (!BonePresent(human, globalPose, limb.middleBone))
        return float4();
    const float4 middle = BonePosition(human, globalPose, limb.middleBone);
    // Goals 2 and 3 are the hands, whose elbow position is returned as it is. A knee without a
    // present foot is also returned unmoved, since the offset needs the foot's frame.
    if (goal >= 2 || !BonePresent(human, globalPose, limb.endBone))
        return middle;
    const int32_t endNode = BoneNode(human, limb.endBone);
    const float4 footFrame = math::QuaternionNormalize(
        math::QuaternionMultiply(globalPose.m_X[uint32_t(endNode)].q, PostRotation(*human.m_Skeleton, endNode)));
    const float4 footUp = math::QuaternionRotate(footFrame, float4(0.0f, 1.0f, 0.0f, 0.0f));
    return middle - footUp * (0.25f * human.m_Scale);
}

void HumanFixTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& workPose, int32_t topBone,
                   int32_t childBone, const float4* factor)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t top = BoneNode(human, topBone);
    const int32_t child = BoneNode(human, childBone);
    // The top needs axes because its rotation is converted to muscles and back; without them
    // nothing is changed.
    if (factor == nullptr || !ChainInPoses(skeleton, localPose, workPose, top, child) ||
        GetNodeAxes(skeleton, top) == nullptr)
        return;
    ChainParentScope parentScope(skeleton, workPose, top);
    // Has to run before the top is changed: it records the child's rotation that KeepChildGlobal
    // later restores.
    SkeletonPoseComputeGlobalQ(skeleton, localPose, workPose, child, top);

    // A copy, because the conversion below overwrites this same entry.
    const float4 before = localPose.m_X[uint32_t(top)].q;
    float4 muscles = LocalRotationToMuscles(skeleton, localPose, top);
    // In muscle space x is the twist, so the other two angles pass through unscaled. A factor of
    // 0.5 turns a twist muscle of 0.8 into 0.4.
    muscles.x *= factor->x;
    MusclesToLocalRotation(skeleton, localPose, muscles, top);
    float4& after = localPose.m_X[uint32_t(top)].q;
    ReplaceTwist(skeleton, before, after, top, after);
    KeepChildGlobal(skeleton, localPose, workPose, top, child);
}

void HumanMoveEndTwistToMid(const Human& human, SkeletonPose& localPose, SkeletonPose& workPose, int32_t middleBone,
                            int32_t endBone, int32_t iterationCount, float thresholdDegrees)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t middle = BoneNode(human, middleBone);
    const int32_t end = BoneNode(human, endBone);
    if (!ChainInPoses(skeleton, localPose, workPose, middle, end))
        return;
    ChainParentScope parentScope(skeleton, workPose, middle);
    SkeletonPoseComputeGlobalQ(skeleton, localPose, workPose, end, middle);
    float previousDegrees = 0.0f;
    for (int32_t i = 0; i < iterationCount; ++i)
    {
        float twist = 0.0f;
        const float degrees = TwistDegrees(JointRotation(skeleton, localPose, end), twist);
        // The negated test also stops on an angle that is not a number. The growth test starts
        // with the third pass, so the first two depend on the threshold alone. Both tests come
        // before any change, which leaves the result of the last completed pass in place.
        if (!(degrees >= thresholdDegrees) || (i > 1 && degrees > previousDegrees))
            return;
        previousDegrees = degrees;
        const float4 before = localPose.m_X[uint32_t(middle)].q;
        float4& after = localPose.m_X[uint32_t(middle)].q;
        // The middle bone takes over the end's full signed twist as a turn about its own bone
        // axis.
        after = math::QuaternionNormalize(math::QuaternionMultiply(before, BoneAxisTurn(skeleton, middle, twist)));
        ReplaceTwist(skeleton, before, after, middle, after);
        // Derives the end's local rotation again, so the next pass measures the twist that is
        // left.
        KeepChildGlobal(skeleton, localPose, workPose, middle, end);
    }
}

void HumanSetGoalRotation(const Human& human, const float4& goalRotation, uint32_t goal, SkeletonPose& localPose,
                          const SkeletonPose& globalPose, SkeletonPose& workPose)
{
    const HumanLimb limb = GetGoalLimb(goal);
    const int32_t end = BoneNode(human, limb.endBone);
    if (!NodeInPose(localPose, end) || !NodeInPose(globalPose, end))
        return;
    const int32_t parent = NodeParent(*human.m_Skeleton, end);
    // When the parent is not in the pose the goal rotation is used as the local rotation directly.
    const float4 parentRotation = NodeInPose(globalPose, parent) ? globalPose.m_X[uint32_t(parent)].q
                                                                 : math::QuaternionIdentity();
    // Taking the parent's rotation off turns the global goal into a local one: a parent and a goal
    // that are both turned 90 degrees about y leave the identity. globalPose must therefore match
    // localPose as far as the parent.
    localPose.m_X[uint32_t(end)].q =
        math::QuaternionNormalize(math::QuaternionMultiply(math::QuaternionConjugate(parentRotation), goalRotation));
    // A single pass, skipped for a twist under 0.05 degrees. It runs after the end's rotation is
    // written because it measures the twist from that rotation. The constant globalPose is not
    // updated, so it no longer matches localPose afterwards.
    HumanMoveEndTwistToMid(human, localPose, workPose, limb.middleBone, limb.endBone, 1, 0.05f);
}
}  // namespace animation
}  // namespace kinetra
