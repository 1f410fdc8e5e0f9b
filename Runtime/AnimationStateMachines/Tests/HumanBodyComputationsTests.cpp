/*
 * Tests the humanoid body calculations on a small test rig: folding muscles of absent bones,
 * muscle rotations, body orientation, mass centre, goal hints, twist distribution and translation
 * values. RigPoses holds a local pose and the global pose derived from it. A test typically
 * changes the local pose or the human's settings, calls one operation, and compares the result
 * with a value worked out by hand. The global pose does not follow local changes by itself, so
 * Update or GlobalQ must run before global values are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Human/MuscleSpace.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// The test human with a local pose (its T-pose) and a global pose of it.
struct RigPoses
{
    // Must stay the first member: the poses below are created from its skeleton and allocator
    // during construction, and members are initialised in declaration order.
    HumanoidRig rig;
    SkeletonPose* local = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    SkeletonPose* global = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    // Scratch space for operations that need a third pose; its content is not meant to be read.
    SkeletonPose* work = CreateSkeletonPose(*rig.skeleton, rig.allocator);

    RigPoses()
    {
        SkeletonPoseCopy(*rig.pose, *local);
        Update();
    }
    void Update() { SkeletonPoseComputeGlobal(*rig.skeleton, *local, *global); }
    // Reads the global pose as it was last computed, so after a change through LocalQ it stays
    // stale until Update runs.
    float4 P(int32_t bone) const { return global->m_X[uint32_t(bone)].t; }
    float4& LocalQ(int32_t bone) { return local->m_X[uint32_t(bone)].q; }
};

// A rotation by an angle about x, stored as (x, y, z, w) with half the angle in sine and cosine.
// Rotations about the same axis add up, so shares of a twist can be checked by simple arithmetic.
float4 TwistAboutX(float angle) { return float4(std::sin(angle * 0.5f), 0, 0, std::cos(angle * 0.5f)); }

float4 GlobalQ(RigPoses& poses, int32_t bone)
{
    poses.Update();
    return poses.global->m_X[uint32_t(bone)].q;
}
}  // namespace

TEST(HumanBodyComputations, FoldsTheMusclesOfAbsentBones)
{
    HumanoidRig rig;
    rig.human->m_HumanBoneIndex[kNeck] = -1;
    rig.human->m_HumanBoneIndex[kLeftShoulder] = -1;
    HumanPose pose;
    // Gives each muscle a different value, so a fold that reads the wrong index changes the
    // result.
    for (int i = 0; i < kHumanMuscleCount; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i + 1);
    HumanPose folded = pose;
    HumanPoseFoldMissingBones(*rig.human, folded);
    for (int i = 0; i < 3; ++i)
    {
        // With the neck absent, its three muscles are added to the next three and then cleared.
        // For i = 0 that is 0.10 + 0.07 = 0.17.
        EXPECT_FLOAT_EQ(folded.m_DoFArray[9 + i], pose.m_DoFArray[9 + i] + pose.m_DoFArray[6 + i]);
        EXPECT_EQ(folded.m_DoFArray[6 + i], 0.0f);
    }
    // The shoulder's values are scaled before they are added, since the two joints cover different
    // ranges: 0.37 + 0.15 * 0.35 = 0.4225, and 0.38 + 0.28125 * 0.36 = 0.48125.
    EXPECT_FLOAT_EQ(folded.m_DoFArray[36], pose.m_DoFArray[36] + 0.15f * pose.m_DoFArray[34]);
    EXPECT_FLOAT_EQ(folded.m_DoFArray[37], pose.m_DoFArray[37] + 0.28125f * pose.m_DoFArray[35]);
    EXPECT_EQ(folded.m_DoFArray[34], 0.0f);
    EXPECT_EQ(folded.m_DoFArray[35], 0.0f);
    EXPECT_EQ(folded.m_DoFArray[3], pose.m_DoFArray[3]) << "the chest is present";
    EXPECT_EQ(folded.m_DoFArray[43], pose.m_DoFArray[43]) << "the right shoulder is present";
}

TEST(HumanBodyComputations, BoneRotationsReadOnlyTheMusclesOfTheirAxes)
{
    RigPoses poses;
    HumanPose pose;
    // NaN spreads through arithmetic, so reading any muscle other than the two set below would
    // spoil the rotation and fail the comparison.
    for (float& value : pose.m_DoFArray)
        value = std::numeric_limits<float>::quiet_NaN();
    pose.m_DoFArray[21] = 0.4f;  // lower leg stretch (z)
    pose.m_DoFArray[22] = 0.2f;  // lower leg twist (x)
    HumanSetBoneFromMuscles(*poses.rig.human, pose, *poses.local, kLeftLowerLeg);
    SkeletonPose* expected = CreateSkeletonPose(*poses.rig.skeleton, poses.rig.allocator);
    MusclesToLocalRotation(*poses.rig.skeleton, *expected, float4(0.2f, 0.0f, 0.4f, 0.0f), kLeftLowerLeg);
    ExpectFloat4Near(poses.LocalQ(kLeftLowerLeg), expected->m_X[kLeftLowerLeg].q, 0.0f, "no y muscle read");

    // Starts the hips away from identity, so the check fails if the call leaves them untouched.
    poses.LocalQ(kHips) = UnitQuaternion(0.3f, 0, 0, 1);
    HumanSetBoneFromMuscles(*poses.rig.human, pose, *poses.local, kHips);
    ExpectFloat4Near(poses.LocalQ(kHips), math::QuaternionIdentity(), 1e-6f, "the hips take (0, 0, 0)");
}

TEST(HumanBodyComputations, TPoseWithIdentityRootFacesForward)
{
    RigPoses poses;
    const struct
    {
        int32_t bone;
        float4 position;
    } tPose[] = {{kLeftUpperLeg, float4(-1, 0, 0, 0)},
                 {kRightUpperLeg, float4(1, 0, 0, 0)},
                 {kLeftUpperArm, float4(-1, 1, 0, 0)},
                 {kRightUpperArm, float4(1, 1, 0, 0)}};
    // Written straight into the global pose. Calling Update after this would overwrite these
    // positions with ones computed from the local pose.
    for (const auto& joint : tPose)
        poses.global->m_X[uint32_t(joint.bone)].t = joint.position;
    ExpectFloat4Near(HumanComputeOrientation(*poses.rig.human, *poses.global), math::QuaternionIdentity(), 1e-6f,
                     "identity");

    const float4 root = UnitQuaternion(0, 0.4f, 0, 1);
    poses.rig.human->m_RootX.q = root;
    ExpectFloat4Near(HumanComputeOrientation(*poses.rig.human, *poses.global), math::QuaternionConjugate(root), 1e-6f,
                     "the human's root rotation is removed");
}

TEST(HumanBodyComputations, SegmentCentresAndMassCenter)
{
    RigPoses poses;
    Human& human = *poses.rig.human;
    ExpectFloat4Near(HumanGetSegmentCenter(human, *poses.global, kSpine), (poses.P(kSpine) + poses.P(kChest)) * 0.5f,
                     1e-6f, "spine with chest");
    human.m_HumanBoneIndex[kChest] = -1;
    // Without a chest the centre is a weighted mix of spine and upper arms. The weights 0.1 + 0.45
    // + 0.45 add up to 1, so the result is still a position between those joints.
    ExpectFloat4Near(HumanGetSegmentCenter(human, *poses.global, kSpine),
                     poses.P(kSpine) * 0.1f + (poses.P(kLeftUpperArm) + poses.P(kRightUpperArm)) * 0.45f, 1e-6f,
                     "spine without chest");

    // A total mass of zero would mean dividing by zero in the weighted mean; the expected answer
    // is the hips' position with a finite rotation.
    for (float& mass : human.m_HumanBoneMass)
        mass = 0.0f;
    const math::xform center = HumanComputeMassCenter(human, *poses.global);
    ExpectFloat4Near(center.t, poses.P(kHips), 0.0f, "no mass: the hips");
    EXPECT_TRUE(std::isfinite(center.q.x) && std::isfinite(center.q.w));

    // Two equal masses put the centre halfway between head and left foot, and bones with zero mass
    // must not pull it.
    human.m_HumanBoneMass[kHead] = 2.0f;
    human.m_HumanBoneMass[kLeftFoot] = 2.0f;
    ExpectFloat4Near(HumanComputeMassCenter(human, *poses.global).t, (poses.P(kHead) + poses.P(kLeftFoot)) * 0.5f,
                     1e-6f, "weighted mean");
}

TEST(HumanBodyComputations, GoalHintsAreTheElbowAndAQuarterScaleBelowTheKnee)
{
    RigPoses poses;
    poses.rig.human->m_Scale = 2.0f;
    // With a scale of 2, a quarter of it is 0.5, taken off the knee's height along y. Hand goals
    // use the elbow position without any offset.
    ExpectFloat4Near(HumanGetGoalHintPosition(*poses.rig.human, *poses.global, 0),
                     poses.P(kLeftLowerLeg) - float4(0, 0.5f, 0, 0), 1e-6f, "left foot");
    ExpectFloat4Near(HumanGetGoalHintPosition(*poses.rig.human, *poses.global, 3), poses.P(kRightLowerArm), 0.0f,
                     "right hand");
    ExpectFloat4Near(GetGoalAxisRotation(1), float4(0.5f, -0.5f, 0.5f, 0.5f), 0.0f, "foot axes");
    uint32_t bits;
    const float half = GetGoalAxisRotation(2).x;
    // Compares the exact bit pattern, so even a difference in the last bit fails, which a
    // tolerance would hide.
    std::memcpy(&bits, &half, sizeof bits);
    EXPECT_EQ(bits, 0x3F3504F7u);
}

TEST(HumanBodyComputations, FixTwistLeavesTheFactorOnTheTopBone)
{
    for (float factor : {0.25f, 1.0f})
    {
        // Built anew for each factor, because the call changes the local pose and the second round
        // needs the full twist again.
        RigPoses poses;
        poses.LocalQ(kLeftLowerArm) = TwistAboutX(0.8f);
        const float4 handBefore = GlobalQ(poses, kLeftHand);
        const float4 factors = float4::Splat(factor);
        HumanFixTwist(*poses.rig.human, *poses.local, *poses.global, kLeftLowerArm, kLeftHand, &factors);
        // A quaternion and its negative are the same rotation, so the result is brought to the
        // expected value's hemisphere before components are compared. For factor 0.25 the top bone
        // keeps 0.2 of the 0.8 radians and the child takes 0.6; for factor 1 the child takes
        // nothing.
        ExpectFloat4Near(math::QuaternionAlignHemisphere(TwistAboutX(0.8f * factor), poses.LocalQ(kLeftLowerArm)),
                         TwistAboutX(0.8f * factor), 2e-3f, "top keeps its share");
        ExpectFloat4Near(math::QuaternionAlignHemisphere(handBefore, GlobalQ(poses, kLeftHand)), handBefore, 2e-3f,
                         "the child keeps its global rotation");
        ExpectFloat4Near(math::QuaternionAlignHemisphere(TwistAboutX(0.8f * (1 - factor)), poses.LocalQ(kLeftHand)),
                         TwistAboutX(0.8f * (1 - factor)), 2e-3f, "the child takes the rest");
    }
}

TEST(HumanBodyComputations, MoveEndTwistToMidBelowTheThresholdChangesNothing)
{
    RigPoses poses;
    poses.LocalQ(kLeftHand) = TwistAboutX(0.0005f);
    const float4 middle = poses.LocalQ(kLeftLowerArm);
    HumanMoveEndTwistToMid(*poses.rig.human, *poses.local, *poses.global, kLeftLowerArm, kLeftHand, 1, 0.05f);
    // Compared exactly, because below the threshold the pose must be left alone, not rewritten
    // with nearly equal values.
    EXPECT_EQ(poses.LocalQ(kLeftHand), TwistAboutX(0.0005f));
    EXPECT_EQ(poses.LocalQ(kLeftLowerArm), middle);

    RigPoses twisted;
    const float4 bend = UnitQuaternion(0, 0, 0.2f, 1);
    twisted.LocalQ(kLeftLowerArm) = bend;
    twisted.LocalQ(kLeftHand) = TwistAboutX(0.8f);
    const float4 handBefore = GlobalQ(twisted, kLeftHand);
    // The twist moves from the hand to the lower arm. Before, the chain is bend * twist; after,
    // the lower arm holds bend * twist and the hand identity, so the product and the hand's global
    // rotation stay the same.
    HumanMoveEndTwistToMid(*twisted.rig.human, *twisted.local, *twisted.global, kLeftLowerArm, kLeftHand, 1, 0.05f);
    ExpectFloat4Near(twisted.LocalQ(kLeftLowerArm), math::QuaternionMultiply(bend, TwistAboutX(0.8f)), 2e-3f,
                     "middle takes the twist");
    ExpectFloat4Near(math::QuaternionAlignHemisphere(handBefore, GlobalQ(twisted, kLeftHand)), handBefore, 2e-3f,
                     "end keeps its global rotation");
    ExpectFloat4Near(twisted.LocalQ(kLeftHand), math::QuaternionIdentity(), 2e-3f, "end without twist");
}

TEST(HumanBodyComputations, TranslationValuesMoveTheirBoneInTheReferenceFrame)
{
    RigPoses poses;
    poses.rig.human->m_Scale = 2.0f;
    HumanPose pose;
    // Translation values are in units of the human's scale, so 0.1 at scale 2 moves the spine by
    // 0.2. The other entries stay zero, and the chest check confirms that they cause no movement.
    pose.m_TDoFArray[0] = float4(0.1f, 0.0f, 0.0f, 0.0f);  // spine, relative to the hips
    HumanApplyTDoF(*poses.rig.human, pose, *poses.local, *poses.work);
    ExpectFloat4Near(poses.local->m_X[kSpine].t, poses.rig.pose->m_X[kSpine].t + float4(0.2f, 0, 0, 0), 1e-6f,
                     "spine moved by value x scale");
    ExpectFloat4Near(poses.local->m_X[kChest].t, poses.rig.pose->m_X[kChest].t, 1e-6f, "zero values move nothing");
}
