// The skeleton pose an Animator without transforms hands to skinned meshes: ready once the
// frame's write stage has run, stale from the next frame's start and after a re-enable, and the
// one the skin-matrix hook reads; and the avatar's first-evaluation flag.
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Module/AnimatorSkeletonPoseSource.h"
#include "Runtime/AnimationClips/Module/KinetraAnimation.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Skinning/AnimatorSkinMatrices.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// An avatar of two nodes: 0 the animator's own, 1 "Arm", whose default pose stands at (0, 1, 0).
class TwoNodeAvatar
{
public:
    // Builds the records an avatar constant points to, innermost first: skeleton, default pose,
    // then the constant that ties them together. All of them are allocated in m_Blob.
    TwoNodeAvatar()
    {
        const uint32_t ids[] = {0, ComputeCRC32("Arm")};
        Skeleton* skeleton = kinetra::NewBlobRecord<Skeleton>(m_Blob);
        auto* nodes = kinetra::NewZeroedBlobArray<SkeletonNode>(m_Blob, 2);
        auto* nodeIDs = kinetra::NewZeroedBlobArray<uint32_t>(m_Blob, 2);
        auto* names = kinetra::NewZeroedBlobArray<uint32_t>(m_Blob, 2);
        for (int i = 0; i < 2; ++i)
        {
            // Gives node 0 the parent -1, which marks the root, and node 1 the parent 0.
            nodes[i].m_ParentId = i - 1;
            // "Arm" sits directly under the root, so its path equals its name and one hash serves
            // both arrays.
            nodeIDs[i] = names[i] = ids[i];
        }
        skeleton->m_Count = 2;
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(nodeIDs);
        SkeletonPose* pose = kinetra::NewBlobRecord<SkeletonPose>(m_Blob);
        auto* x = kinetra::NewZeroedBlobArray<kinetra::math::xform>(m_Blob, 2);
        // The array starts as zero bytes. Constructing each element in place runs xform's default
        // constructor, so only the arm's translation has to be filled in afterwards.
        for (int i = 0; i < 2; ++i)
            new (&x[i]) kinetra::math::xform();
        x[1].t = float4(0.0f, 1.0f, 0.0f, 0.0f);
        pose->m_Count = 2;
        pose->m_X.Set(x);
        m_Constant = kinetra::NewBlobRecord<AvatarConstant>(m_Blob);
        m_Constant->m_AvatarSkeleton.Set(skeleton);
        m_Constant->m_DefaultPose.Set(pose);
        m_Constant->m_SkeletonNameIDCount = 2;
        m_Constant->m_SkeletonNameIDArray.Set(names);
    }
    // The result points into m_Blob and is valid only as long as this object lives.
    const AvatarConstant* Get() const { return m_Constant; }

private:
    kinetra::memory::ChainedAllocator m_Blob{4096};
    AvatarConstant* m_Constant = nullptr;
};

// An optimised Animator at (2, 0, 0) turned 90 degrees about y, whose one state moves "Arm"
// from x 0 to x 1 over 1 s and holds it there (y stays 1).
class AnimatorSkeletonPoseTest : public ::testing::Test
{
protected:
    // Avatar, controller and the hierarchy switch are all set before AfterLoad, so the animator is
    // bound by the time a test body starts.
    AnimatorSkeletonPoseTest()
    {
        m_Root = NewGameObject("Character", nullptr);
        GetTransformOf(*m_Root)->SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
        // A quaternion holds half the angle: a quarter of pi is 45 degrees, which makes a turn of
        // 90.
        const float half = 0.25f * 3.14159265f;
        GetTransformOf(*m_Root)->SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
        std::string error;
        m_Animator = static_cast<Animator*>(AddComponent(*m_Root, Animator::kClassID, &error));
        m_Animator->SetHasTransformHierarchy(false);
        m_Animator->SetAvatarConstant(m_Avatar.Get());
        const GenericBinding arm = PositionBinding("Arm");
        // The three curves are x, y and z, each with a sample at 0 s and one at 1 s. The y curve
        // stays at 1, the height of the default pose.
        m_Clip = NewDenseClip({{arm, {0.0f, 1.0f}}, {arm, {1.0f, 1.0f}}, {arm, {0.0f, 0.0f}}}, 1.0f, false);
        TestControllerBuilder builder;
        builder.AddClip(m_Clip);
        builder.AddState(1, 0, false);
        m_Controller = builder.Finish();
        m_Animator->SetControllerReference(PPtr<RuntimeAnimatorController>(m_Controller));
        m_Animator->AfterLoad(kAfterLoadFromFile);
    }
    ~AnimatorSkeletonPoseTest() override
    {
        // The animator goes first, then the controller it refers to, then the clip the controller
        // was built from. The avatar is a member and so outlives this body, and with it the
        // animator.
        DestroyObjectImmediate(m_Root, true);
        DestroyTestObject(m_Controller);
        DestroyTestObject(m_Clip);
    }

    // Asks the source anew on each call; null means that there is no current pose.
    const SkeletonPoseAffine* Pose() { return m_Source.AcquirePose(*m_Animator); }

    AnimatorFrameLoop m_Loop{1};
    TwoNodeAvatar m_Avatar;
    AnimatorSkeletonPoseSource m_Source;
    GameObject* m_Root = nullptr;
    Animator* m_Animator = nullptr;
    AnimationClip* m_Clip = nullptr;
    AnimatorController* m_Controller = nullptr;
};

// Eight frames of 0.25 s make 2 s, well past the clip's end at 1 s, so the arm is expected at its
// held place, x 1.
TEST_F(AnimatorSkeletonPoseTest, ThePoseIsReadyAfterTheWriteStageAndStaleFromTheNextFramesStart)
{
    ASSERT_TRUE(m_Animator->IsBound());
    EXPECT_EQ(Pose(), nullptr) << "nothing evaluated yet";
    for (int frame = 0; frame < 8; ++frame)
        m_Loop.Frame(0.25);
    const SkeletonPoseAffine* pose = Pose();
    ASSERT_NE(pose, nullptr);
    ASSERT_EQ(pose->m_Count, 2u);
    // Node 1 at local (1, 1, 0) under the root: (2, 0, 0) + rotate_y(90)(1, 1, 0) = (2, 1, -1).
    const AffineX& arm = pose->m_X[1];
    EXPECT_NEAR(arm.t.x, 2.0f, 1e-4f);
    EXPECT_NEAR(arm.t.y, 1.0f, 1e-4f);
    EXPECT_NEAR(arm.t.z, -1.0f, 1e-4f);
    // The node's x axis (1, 0, 0), turned 90 degrees about y, becomes (0, 0, -1).
    EXPECT_NEAR(arm.x.z, -1.0f, 1e-4f) << "the root's turn reaches the node's axes";
    EXPECT_NEAR(pose->m_X[0].t.x, 2.0f, 1e-4f) << "the root node is the animator's world root";

    // Starts a frame by hand without running its later stages, which leaves the animator between
    // the start and the write. The full frame after it brings a pose back.
    m_Animator->PrepareAvatarInput(0.25f);
    EXPECT_EQ(Pose(), nullptr) << "a new frame began: the pose is stale until written";
    m_Loop.Frame(0.25);
    EXPECT_NE(Pose(), nullptr);
}

// The child bears the node's name, "Arm", and is created after the fixture has bound the animator,
// so Rebind is needed for it to be found. Its scale of 2 differs from the default, so an unwanted
// write to the scale would show.
TEST_F(AnimatorSkeletonPoseTest, AnExposedChildTakesItsNodesPoseRelativeToTheAnimator)
{
    GameObject* arm = NewGameObject("Arm", GetTransformOf(*m_Root));
    Transform& armTransform = *GetTransformOf(*arm);
    armTransform.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    m_Animator->Rebind();
    ASSERT_TRUE(m_Animator->IsBound());
    for (int frame = 0; frame < 2; ++frame)
        m_Loop.Frame(0.25);
    // Half a second in, "Arm" stands at local (0.5, 1, 0), whatever the Animator's own turn.
    EXPECT_NEAR(armTransform.GetLocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(armTransform.GetLocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(armTransform.GetLocalPosition().z, 0.0f, 1e-4f);
    // The world place follows from the root: (2, 0, 0) + rotate_y(90)(0.5, 1, 0) = (2, 1, -0.5).
    const Vector3f world = armTransform.GetPosition();
    EXPECT_NEAR(world.x, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, -0.5f, 1e-4f) << "the Animator's turn carries the child";
    EXPECT_FLOAT_EQ(armTransform.GetLocalScale().x, 2.0f) << "no scale animates the node";
    // Four more frames bring the time to 1.5 s, half a second past the clip's last sample.
    for (int frame = 0; frame < 4; ++frame)
        m_Loop.Frame(0.25);
    EXPECT_NEAR(armTransform.GetLocalPosition().x, 1.0f, 1e-4f) << "the clip holds its end";
}

// Asks for a single bone, node 1, relative to node 0. The root's place and turn therefore cancel
// out: the arm's world place (2, 1, -1) comes back as its local (1, 1, 0).
TEST_F(AnimatorSkeletonPoseTest, TheSkinMatrixHookReadsTheWrittenPoseWithoutAnError)
{
    for (int frame = 0; frame < 8; ++frame)
        m_Loop.Frame(0.25);
    KinetraAnimation module;
    // The hook is set globally, so it is taken out again right after the call. The check in
    // between is an EXPECT, which does not leave the test on failure, so the removal is still
    // reached.
    SetSkinnedMeshAnimatorJobHook(&ComputeSkinMatricesFromAnimator);
    const int32_t bones[] = {1};
    Matrix4x4f out;
    SkinMatricesTask task;
    task.animator = m_Animator;
    task.skeletonIndices = bones;
    task.boneCount = 1;
    task.outMatrices = &out;
    task.rootSkeletonIndex = 0;
    // Created just before the call, after the frames have run, so that the count covers the
    // skinning alone.
    LogCapture log;
    EXPECT_TRUE(module.CalculateSkinMatrices(task));
    SetSkinnedMeshAnimatorJobHook(nullptr);
    EXPECT_EQ(log.Count(), 0u);
    // Relative to the root the arm stands at its animated local place.
    EXPECT_NEAR(out.Get(0, 3), 1.0f, 1e-4f);
    // Column 3 of the matrix holds the translation, here the y part.
    EXPECT_NEAR(out.Get(1, 3), 1.0f, 1e-4f);
    EXPECT_NEAR(out.Get(2, 3), 0.0f, 1e-4f);
}

// The fixture has bound the animator without its hierarchy, so the switch is followed by Rebind.
// The frames then run as in the other tests, yet no pose comes out.
TEST_F(AnimatorSkeletonPoseTest, AnAnimatorWithItsTransformsHandsOutNoPose)
{
    m_Animator->SetHasTransformHierarchy(true);
    m_Animator->Rebind();
    for (int frame = 0; frame < 2; ++frame)
        m_Loop.Frame(0.25);
    EXPECT_EQ(Pose(), nullptr) << "its bones are real transforms";
}
// The first half establishes a pose and a cleared flag; without these the checks after re-enabling
// would prove nothing.
TEST_F(AnimatorSkeletonPoseTest, ReEnabledTheAnimatorHasNoPoseUntilItWritesOneAndEvaluatesAsFirstAgain)
{
    for (int frame = 0; frame < 2; ++frame)
        m_Loop.Frame(0.25);
    ASSERT_NE(Pose(), nullptr);
    EXPECT_FALSE(m_Animator->GetAvatarMemory()->m_FirstEval) << "frames with time came";
    // Off and on with no frame in between, so the change seen below comes from the toggling
    // itself.
    m_Animator->SetEnabled(false);
    m_Animator->SetEnabled(true);
    EXPECT_EQ(Pose(), nullptr);
    EXPECT_TRUE(m_Animator->GetAvatarMemory()->m_FirstEval);
    m_Loop.Frame(0.25);
    EXPECT_NE(Pose(), nullptr);
}

// Steps the evaluation by hand to tell a frame from a frame with time: a step of 0 leaves the flag
// set, the step of 0.25 clears it.
TEST_F(AnimatorSkeletonPoseTest, TheFirstEvaluationLastsThroughFramesWithoutTime)
{
    // The memory already exists after binding, before any frame has run.
    ASSERT_NE(m_Animator->GetAvatarMemory(), nullptr);
    EXPECT_TRUE(m_Animator->GetAvatarMemory()->m_FirstEval);
    // The evaluation step alone, with the time step each frame hands it.
    m_Animator->PrepareAvatarInput(0.0f);
    m_Animator->EvaluateInJob();
    EXPECT_TRUE(m_Animator->GetAvatarMemory()->m_FirstEval);
    m_Animator->PrepareAvatarInput(0.25f);
    m_Animator->EvaluateInJob();
    EXPECT_FALSE(m_Animator->GetAvatarMemory()->m_FirstEval);
}
}  // namespace
