/*
 * Checks the steps that act on a human avatar after its pose is evaluated: the pivot between the
 * feet, keeping feet planted, writing the human skeleton into the avatar's larger one, and the IK
 * step. All of them work on the same memory, workspace and output, which a fixture builds anew for
 * each case because the steps change them. The feet that the IK step stores in memory are what
 * foot stabilising compares the new goals with. Tests therefore set the memory by hand to stand in
 * for an earlier evaluation.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationStateMachines/Avatar/AvatarHumanSteps.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
constexpr uint32_t kExtraNodeID = 0xE0E0E0E0u;

// The test human inside an avatar skeleton of one extra root, the human's 24 nodes below it and
// one more extra node beside them, with every avatar record the human steps use.
struct HumanAvatar
{
    // Its allocator provides the memory for the records below, so it has to be declared first and
    // outlive their use.
    HumanoidRig rig;
    Skeleton* skeleton = nullptr;
    SkeletonPose* avatarPose = nullptr;
    AvatarConstant* constant = nullptr;
    AvatarInput input;
    AvatarMemory memory;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;

    HumanAvatar()
    {
        // 24 human nodes and two extra ones make 26. Human node i becomes avatar node i + 1, so
        // the hips move from 0 to 1 and the last extra node is 25.
        const uint32_t n = kHumanBoneCount + 2;
        skeleton = NewBlobRecord<Skeleton>(rig.allocator);
        SkeletonNode* nodes = NewZeroedBlobArray<SkeletonNode>(rig.allocator, n);
        uint32_t* ids = NewZeroedBlobArray<uint32_t>(rig.allocator, n);
        nodes[0] = SkeletonNode{-1, -1};
        ids[0] = kExtraNodeID;
        for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        {
            const int32_t parent = HumanoidRig::kBones[i].parent;
            // Parents shift by one as well. The human root, whose parent is negative, hangs below
            // the extra root at 0.
            nodes[i + 1] = SkeletonNode{parent < 0 ? 0 : parent + 1, -1};
            // Human nodes keep their ids, which lets them be found in the avatar skeleton although
            // their indices differ. The two extra ids belong to no human node.
            ids[i + 1] = rig.skeleton->m_ID[i];
        }
        nodes[n - 1] = SkeletonNode{0, -1};
        ids[n - 1] = kExtraNodeID + 1;
        skeleton->m_Count = n;
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(ids);
        avatarPose = CreateSkeletonPose(*skeleton, rig.allocator);
        for (uint32_t i = 0; i < n; ++i)
            avatarPose->m_X[i].t = float4(0.01f * float(i), 0.5f, -0.25f, 0);
        constant = CreateAvatarConstant(skeleton, avatarPose, avatarPose, rig.human, nullptr, -1, xform(), rig.allocator);
        workspace = CreateAvatarWorkspace(*constant, rig.allocator);
        // Asks for a skeleton pose in the output. The motion output that the foot tests need is
        // there for a human even with the last flag off, and the first test asserts it.
        output = CreateAvatarOutput(*constant, true, false, rig.allocator);
        // The body pose is an input of the steps under test, so it gets a valid human pose before
        // the first call.
        SkeletonPoseCopy(*rig.pose, *workspace->m_BodySkeletonPose);
    }
    MotionOutput& Motion() { return *output->m_MotionOutput; }
    HumanPose& Pose() { return *output->m_HumanPose; }
};
}  // namespace

TEST(AvatarHumanSteps, ZeroTimeStepGivesNoFootSpeedAndAnEvenPivot)
{
    HumanAvatar avatar;
    ASSERT_NE(avatar.output->m_MotionOutput, nullptr);
    avatar.memory.m_FirstEval = false;
    avatar.memory.m_PivotWeight = 0.5f;
    avatar.Motion().m_DeltaTime = 0.0f;
    avatar.Motion().m_PivotFactor = 1.0f;
    // The left foot differs by 2 from its goal in the motion output, which would be a speed if
    // time had passed. With a zero time step, dividing by it must be avoided and both feet count
    // as equally fast.
    avatar.Motion().m_LeftGoalX.t = float4(3, 0, 0, 0);
    avatar.Pose().m_GoalArray[0].m_X.t = float4(1, 0, 0, 0);
    avatar.Pose().m_GoalArray[1].m_X.t = float4(-1, 0, 2, 0);
    FeetPivotStep(*avatar.constant, avatar.input, avatar.memory, *avatar.workspace, *avatar.output);
    EXPECT_EQ(avatar.memory.m_PivotWeight, 0.5f);
    // The weight of 0.5 puts the pivot halfway between (1, 0, 0) and (-1, 0, 2), which is (0, 0,
    // 1).
    ExpectFloat4Near(avatar.memory.m_Pivot, float4(0, 0, 1, 0), 1e-6f, "midway between the feet");
}

TEST(AvatarHumanSteps, FasterFootTakesTheWeightOffThePivot)
{
    HumanAvatar avatar;
    avatar.Motion().m_DeltaTime = 0.1f;
    avatar.Motion().m_PivotFactor = 1.0f;
    avatar.Pose().m_GoalArray[0].m_X.t = float4(0.2f, 0, 0.3f, 0);  // the left foot moved 0.3
    avatar.Motion().m_LeftGoalX.t = float4(0.2f, 0, 0, 0);
    avatar.Pose().m_GoalArray[1].m_X.t = float4(-0.2f, 0, 0.1f, 0);  // the right one 0.1
    avatar.Motion().m_RightGoalX.t = float4(-0.2f, 0, 0, 0);
    FeetPivotStep(*avatar.constant, avatar.input, avatar.memory, *avatar.workspace, *avatar.output);
    // Over 0.1 s the left foot moves at 3 and the right at 1, so the left foot's share is 3 / (3 +
    // 1) = 0.75. A weight of 0 is the left foot and 1 the right, so the faster left foot pushes
    // the pivot away from itself.
    EXPECT_NEAR(avatar.memory.m_PivotWeight, 0.75f, 1e-5f) << "the pivot moves towards the slower right foot";
}

TEST(AvatarHumanSteps, FirstEvaluationNeitherCorrectsDriftNorStabilisesFeet)
{
    for (bool first : {true, false})
    {
        HumanAvatar avatar;
        // The flag has to hold for both halves of the loop body, the pivot step and the foot
        // stabilising.
        avatar.memory.m_FirstEval = first;
        avatar.memory.m_Pivot = float4(5, 0, 5, 0);  // far from the stored feet: a large drift
        avatar.Motion().m_DeltaTime = 0.1f;
        avatar.Motion().m_PivotFactor = 1.0f;
        avatar.Motion().m_Velocity = float4(1, 0, 0, 0);
        FeetPivotStep(*avatar.constant, avatar.input, avatar.memory, *avatar.workspace, *avatar.output);
        if (first)
            ExpectFloat4Near(avatar.Motion().m_Velocity, float4(1, 0, 0, 0), 0.0f, "no drift correction");
        else
            EXPECT_GT(avatar.Motion().m_Velocity.z, 1.0f) << "the drift is corrected after the first evaluation";

        avatar.input.m_StabilizeFeet = true;
        avatar.input.m_DeltaTime = 0.1f;
        avatar.workspace->m_AvatarX = avatar.memory.m_AvatarX;  // the body stands still
        // The foot was stored at z = 0 and the new goal is at 0.5. As the body has not moved, that
        // is sliding, and the goal goes back to the stored place. On the first evaluation the
        // stored foot means nothing yet, so the goal stays.
        avatar.memory.m_LeftFootX.t = float4(0.1f, 0, 0, 0);
        HumanGoal& goal = avatar.Pose().m_GoalArray[0];
        goal.m_X.t = float4(0.1f, 0, 0.5f, 0);
        StabiliseFoot(HumanFoot::kLeft, *avatar.constant, avatar.input, avatar.memory, *avatar.workspace,
                      *avatar.output);
        // Both weights are set in either case, so that the foot is held by its goal even when the
        // goal itself was not changed.
        EXPECT_EQ(goal.m_WeightT, 1.0f);
        EXPECT_EQ(goal.m_WeightR, 1.0f);
        ExpectFloat4Near(goal.m_X.t, first ? float4(0.1f, 0, 0.5f, 0) : float4(0.1f, 0, 0, 0), 1e-6f,
                         first ? "the goal as evaluated" : "a still body keeps the foot planted");
    }
}

TEST(AvatarHumanSteps, SkeletonWriteScattersTheHumanIntoTheAvatarSkeleton)
{
    HumanAvatar avatar;
    ASSERT_NE(avatar.output->m_SkeletonPose, nullptr);
    SkeletonPose& body = *avatar.workspace->m_BodySkeletonPose;
    // These positions differ from the avatar's default pose, so a node shows whether it was
    // written from the body or left alone.
    for (uint32_t i = 0; i < body.m_Count; ++i)
        body.m_X[i].t = float4(1.0f + float(i), 2.0f, 3.0f, 0);
    avatar.memory.m_AvatarX.t = float4(7, 0, 0, 0);
    // A turn as well as an offset, so that the hips come out right only if the full inverse of the
    // avatar transform is applied.
    avatar.memory.m_AvatarX.q = UnitQuaternion(0, 0.3f, 0, 1);
    SkeletonWriteStep(*avatar.constant, avatar.input, *avatar.output, avatar.memory, *avatar.workspace);
    const SkeletonPose& written = *avatar.output->m_SkeletonPose;
    ExpectFloat4Near(written.m_X[0].t, avatar.memory.m_AvatarX.t, 0.0f, "root takes the avatar transform");
    ExpectFloat4Near(written.m_X[0].q, avatar.memory.m_AvatarX.q, 0.0f, "root takes the avatar transform");
    // Starts after the hips, which are checked on their own. The other nodes are relative to a
    // human parent that moved along with them, so their local positions are copied unchanged.
    for (uint32_t i = 1; i < kHumanBoneCount; ++i)
        ExpectFloat4Near(written.m_X[i + 1].t, body.m_X[i].t, 0.0f, "human node");
    // The hips now hang below a root that carries the avatar transform. Their local transform must
    // cancel it, and multiplying the two gives back the original place.
    const xform hips = math::XformMultiply(avatar.memory.m_AvatarX, written.m_X[1]);
    ExpectFloat4Near(hips.t, body.m_X[0].t, 1e-5f, "the hips keep their avatar-space place");
    const uint32_t extra = kHumanBoneCount + 1;
    ExpectFloat4Near(written.m_X[extra].t, avatar.avatarPose->m_X[extra].t, 0.0f, "extra node keeps its pose");
}

TEST(AvatarHumanSteps, IKStepClearsWeightsAndStoresTheFeet)
{
    HumanAvatar avatar;
    HumanPose& pose = avatar.Pose();
    pose.m_GoalArray[0].m_X.t = float4(0.3f, 0.1f, 0.2f, 0);
    pose.m_GoalArray[0].m_WeightT = 0.5f;
    pose.m_LookAtWeight = float4(1, 0, 0, 0);
    // The foot goals must be stored as they were evaluated, while the weights are reset so that
    // they do not carry over into the next evaluation.
    IKStep(*avatar.constant, avatar.input, *avatar.output, avatar.memory, *avatar.workspace, true);
    ExpectFloat4Near(avatar.memory.m_LeftFootX.t, float4(0.3f, 0.1f, 0.2f, 0), 0.0f, "left foot stored");
    EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, 0.0f);
    ExpectFloat4Near(pose.m_LookAtWeight, float4(), 0.0f, "look-at cleared");
    // Goal 3 is the right hand, whose hint is the elbow, read from the global pose that the step
    // leaves in the workspace.
    ExpectFloat4Near(pose.m_GoalArray[3].m_HintT, avatar.workspace->m_GlobalSkeletonPose->m_X[kRightLowerArm].t, 0.0f,
                     "hints from the pose: the elbow");
}
