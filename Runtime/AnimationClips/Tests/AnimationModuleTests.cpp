/*
 * Checks the animation module from its registration to the skin matrices it computes for a
 * renderer. Registration goes through process-wide lists, an interface pointer and a skinning
 * hook, so the fixture saves or clears these around each test. Bone lookups run against a small
 * avatar built by hand, whose node order gives the expected indices. Skin matrices are computed
 * from a test double that supplies a fixed pose and counts how often it is returned, and are
 * compared with products worked out separately. Output arrays are filled beforehand with values
 * that no correct result contains, which exposes entries that were not written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Module/AnimationModule.h"
#include "Runtime/AnimationClips/Module/KinetraAnimation.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Skinning/AnimatorSkinMatrices.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
constexpr const char* kBonesNotInSkeleton =
    "The input bones do not match the skeleton of the Avatar(NULL).\nPlease check if the Avatar is generated in "
    "optimized mode, or if the Avatar is valid for the attached SkinnedMeshRenderer.";

// Stands in for any other module: it adds one empty initialise callback and nothing to the other
// lists. The plus sign turns the lambda into the plain function pointer that Register takes.
void RegisterSecondModule() { GetModuleLifecycleCallbacks().initialize.Register(+[] {}); }

// The module lists as the player's start-up fills them, emptied again afterwards.
class AnimationModuleTest : public ::testing::Test
{
protected:
    // The copy is taken in the initialiser list, before the body empties the lists, so the
    // destructor can put back what was there.
    AnimationModuleTest() : m_Saved(GetModuleLifecycleCallbacks()) { GetModuleLifecycleCallbacks() = ModuleLifecycleCallbacks{}; }
    ~AnimationModuleTest() override
    {
        for (int place = 0; place < kModuleRegistrationPlaceCount; ++place)
            SetModuleRegistrationPlace(ModuleRegistrationPlace(place), nullptr);
        GetModuleLifecycleCallbacks() = m_Saved;
        // Withdraws the interface even when a failed assertion ended a test before its cleanup
        // callback ran.
        SetAnimationInterface(nullptr);
        for (Object* object : m_Objects)
            DestroyTestObject(object);
    }

    // With false the animator is an optimised one, which has no transforms for its bones. The
    // fixture keeps ownership of the object, and the reference is good until the test ends.
    Animator& NewAnimator(bool hasTransformHierarchy)
    {
        auto* animator =
            static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        animator->SetHasTransformHierarchy(hasTransformHierarchy);
        m_Objects.push_back(animator);
        return *animator;
    }

    ModuleLifecycleCallbacks m_Saved;
    std::vector<Object*> m_Objects;
};

// A generic avatar of three nodes with the given IDs, built through the runtime's constructor.
class HandBuiltAvatar
{
public:
    explicit HandBuiltAvatar(std::vector<uint32_t> ids)
    {
        Skeleton* skeleton = kinetra::NewBlobRecord<Skeleton>(m_Blob);
        SkeletonNode* nodes = kinetra::NewZeroedBlobArray<SkeletonNode>(m_Blob, uint32_t(ids.size()));
        uint32_t* nodeIDs = kinetra::NewZeroedBlobArray<uint32_t>(m_Blob, uint32_t(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
        {
            // Makes a single chain: node 0 gets parent -1 and is the root, node 1 hangs from node
            // 0, and so on. A bone's expected index is thus the position of its ID in the list.
            nodes[i].m_ParentId = int32_t(i) - 1;
            nodeIDs[i] = ids[i];
        }
        skeleton->m_Count = uint32_t(ids.size());
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(nodeIDs);
        m_Constant = CreateAvatarConstant(skeleton, nullptr, nullptr, nullptr, nullptr, -1, math::xform(), m_Blob);
    }
    // Runs while m_Blob is still alive, since members are destroyed after the destructor's body;
    // the avatar and its skeleton both lie in that memory.
    ~HandBuiltAvatar() { DestroyAvatarConstant(m_Constant, m_Blob); }
    const AvatarConstant* Get() const { return m_Constant; }

private:
    kinetra::memory::ChainedAllocator m_Blob{4096};
    AvatarConstant* m_Constant = nullptr;
};

TEST_F(AnimationModuleTest, TheModuleIsPublishedBetweenItsCreateAndDestroyInTheFirstPlace)
{
    SetModuleRegistrationPlace(kAnimationModulePlace, &RegisterAnimationModule);
    SetModuleRegistrationPlace(kAudioModulePlace, &RegisterSecondModule);
    SetModuleRegistrationPlace(kIMGUIModulePlace, &RegisterSecondModule);
    RegisterModules();
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    // Three initialise callbacks come from the three places. The single secondary and cleanup
    // entries are the animation module's, because RegisterSecondModule adds neither.
    ASSERT_EQ(lists.initialize.count, 3u);
    ASSERT_EQ(lists.secondary.count, 1u);
    ASSERT_EQ(lists.cleanup.count, 1u);

    // Registering only fills the lists. The module is created and published, and the skinning hook
    // set, when its initialise callback runs.
    EXPECT_EQ(GetAnimationInterface(), nullptr);
    lists.initialize.items[0]();
    IAnimation* animation = GetAnimationInterface();
    ASSERT_NE(dynamic_cast<KinetraAnimation*>(animation), nullptr);
    EXPECT_EQ(GetSkinnedMeshAnimatorJobHook(), &ComputeSkinMatricesFromAnimator);
    EXPECT_FALSE(animation->CalculateSkinMatrices(SkinMatricesTask{})) << "no animator";
    // Cleanup has to withdraw both the interface and the hook, or later callers would reach a
    // destroyed module.
    lists.cleanup.items[0]();
    EXPECT_EQ(GetAnimationInterface(), nullptr);
    EXPECT_EQ(GetSkinnedMeshAnimatorJobHook(), nullptr);
}

TEST_F(AnimationModuleTest, AnAnimatorWithItsTransformsHasNoBoneIndicesAndSaysNothing)
{
    KinetraAnimation module;
    Animator& animator = NewAnimator(true);
    HandBuiltAvatar avatar({11, 22, 33});
    animator.SetAvatarConstant(avatar.Get());
    // Both hashes exist in the avatar, so the refusal can only be due to the animator having its
    // transforms.
    const uint32_t hashes[] = {11, 22};
    int16_t indices[] = {99, 99};
    LogCapture log;
    EXPECT_FALSE(module.GetBoneIndicesFromHashes(animator, hashes, 2, indices));
    EXPECT_EQ(indices[0], 99);
    EXPECT_EQ(indices[1], 99);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AnimationModuleTest, BoneIndicesOfAnOptimisedAnimatorComeFromItsSkeleton)
{
    KinetraAnimation module;
    Animator& animator = NewAnimator(false);
    LogCapture log;
    const uint32_t hashes[] = {33, 44, 11};
    int16_t indices[] = {99, 99, 99};
    // Asking for no bones still fails without an avatar, while the same request succeeds once the
    // avatar is set.
    EXPECT_FALSE(module.GetBoneIndicesFromHashes(animator, hashes, 0, indices)) << "no skeleton data";
    EXPECT_EQ(log.Count(), 0u);

    HandBuiltAvatar avatar({11, 22, 33});
    animator.SetAvatarConstant(avatar.Get());
    EXPECT_TRUE(module.GetBoneIndicesFromHashes(animator, hashes, 0, indices));
    EXPECT_EQ(indices[0], 99);

    // The hashes are looked up in order: 33 is node 2, 44 is not in the skeleton and gets -1, and
    // the search ends there. 11 would be node 0, but its entry keeps the 99.
    EXPECT_FALSE(module.GetBoneIndicesFromHashes(animator, hashes, 3, indices));
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], -1);
    EXPECT_EQ(indices[2], 99) << "nothing is written past the first missing bone";
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains(kBonesNotInSkeleton, kLogTypeError));

    // All three are present, in an order different from the skeleton's, so the result follows the
    // order of the request: 1, 0, 2.
    const uint32_t found[] = {22, 11, 33};
    EXPECT_TRUE(module.GetBoneIndicesFromHashes(animator, found, 3, indices));
    EXPECT_EQ(std::vector<int16_t>(indices, indices + 3), (std::vector<int16_t>{1, 0, 2}));
}

TEST_F(AnimationModuleTest, TheFenceIsTheAnimatorsOwn)
{
    KinetraAnimation module;
    Animator& animator = NewAnimator(true);
    EXPECT_EQ(module.GetAnimatorFence(animator), animator.GetJobFence());
}

// Hands out one pose for one animator and counts what comes back.
class PoseSourceDouble : public AnimatorPoseSource
{
public:
    const SkeletonPoseAffine* AcquirePose(Object& animator) override
    {
        ++acquired;
        // Any animator but the owner gets null, so a module that asked on behalf of the wrong
        // object would find no pose.
        return &animator == owner ? &pose : nullptr;
    }
    void ReleasePose(Object&, const SkeletonPoseAffine* returned) override
    {
        ++released;
        lastReturned = returned;
    }

    // World matrices of the pose's nodes.
    void SetNodes(const std::vector<Matrix4x4f>& world)
    {
        // The pose points into this vector, so it must not be resized except through SetNodes,
        // which sets the pointer again.
        nodes.resize(world.size());
        for (size_t i = 0; i < world.size(); ++i)
        {
            const Matrix4x4f& m = world[i];
            // Each member takes one column of the matrix. The bottom row is dropped, as it is 0,
            // 0, 0, 1 for an affine matrix.
            nodes[i].x = math::float4(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0.0f);
            nodes[i].y = math::float4(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), 0.0f);
            nodes[i].z = math::float4(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0.0f);
            nodes[i].t = math::float4(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3), 0.0f);
        }
        pose.m_Count = uint32_t(nodes.size());
        pose.m_X.Set(nodes.data());
    }

    Object* owner = nullptr;
    std::vector<AffineX> nodes;
    SkeletonPoseAffine pose;
    int acquired = 0;
    int released = 0;
    const SkeletonPoseAffine* lastReturned = nullptr;
};

Matrix4x4f TRS(const Vector3f& position, const Quaternionf& rotation, float scale)
{
    Matrix4x4f m;
    m.SetTRS(position, rotation, Vector3f(scale, scale, scale));
    return m;
}

void ExpectMatricesNear(const Matrix4x4f& actual, const Matrix4x4f& expected, const char* what)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.Get(r, c), expected.Get(r, c), 1e-4f) << what << " row " << r << " column " << c;
}

// The skin-matrix hook of a created module, over a pose-source double.
class ModuleSkinMatricesTest : public AnimationModuleTest
{
protected:
    // m_Poses is declared before m_Module and so already exists when the module receives its
    // address.
    ModuleSkinMatricesTest() : m_Module(&m_Poses)
    {
        SetSkinnedMeshAnimatorJobHook(&ComputeSkinMatricesFromAnimator);
        m_Poses.owner = &NewAnimator(false);
    }
    // The hook is global and would otherwise stay set for the tests that follow.
    ~ModuleSkinMatricesTest() override { SetSkinnedMeshAnimatorJobHook(nullptr); }

    SkinMatricesTask Task(int32_t boneCount)
    {
        // Filled with a translation of 9 to reveal entries that are not written. At least one
        // matrix is kept, so the test with no bones still has one to look at.
        m_Out.assign(size_t(std::max(boneCount, 1)), TRS(Vector3f(9, 9, 9), Quaternionf(0, 0, 0, 1), 1.0f));
        SkinMatricesTask task;
        task.animator = m_Poses.owner;
        task.skeletonIndices = m_Indices.data();
        task.boneCount = boneCount;
        // The task points into m_Out and m_Indices; a further call to Task refills m_Out, so an
        // earlier task should not be used after it.
        task.outMatrices = m_Out.data();
        return task;
    }

    PoseSourceDouble m_Poses;
    KinetraAnimation m_Module;
    // Bone 0 reads node 1 and bone 1 reads node 2, so a pose needs at least three nodes and a task
    // at most two bones.
    std::vector<int32_t> m_Indices{1, 2};
    std::vector<Matrix4x4f> m_Out;
};

TEST_F(ModuleSkinMatricesTest, TheInverseRootComesFromTheRenderersOwnNode)
{
    // The scale of 2 is there to be removed: if it stayed in the root's inverse, the results would
    // come out at half their size.
    const Matrix4x4f renderer = TRS(Vector3f(1, 0, -2), Quaternionf(0, 0.28f, 0, 0.96f), 2.0f);
    const Matrix4x4f arm = TRS(Vector3f(0, 3, 0), Quaternionf(0, 0, 0.6f, 0.8f), 1.0f);
    const Matrix4x4f hand = TRS(Vector3f(1, 4, 0), Quaternionf(0, 0, 0, 1), 1.0f);
    m_Poses.SetNodes({renderer, arm, hand});
    const Matrix4x4f bindPoses[] = {TRS(Vector3f(0, -3, 0), Quaternionf(0, 0, 0, 1), 1.0f), Matrix4x4f()};

    SkinMatricesTask task = Task(2);
    task.rootSkeletonIndex = 0;
    task.bindPoses = bindPoses;
    EXPECT_TRUE(m_Module.CalculateSkinMatrices(task));

    // The root node with its scale removed, inverted.
    Matrix4x4f inverseRoot;
    ASSERT_TRUE(TRS(Vector3f(1, 0, -2), Quaternionf(0, 0.28f, 0, 0.96f), 1.0f).InvertAffine(inverseRoot));
    Matrix4x4f expectedArm = inverseRoot;
    // The order matters: the bind pose is applied first, then the node's matrix, then the inverse
    // root. The hand's bind pose is the identity and is left out of its product.
    expectedArm *= arm;
    expectedArm *= bindPoses[0];
    Matrix4x4f expectedHand = inverseRoot;
    expectedHand *= hand;
    ExpectMatricesNear(m_Out[0], expectedArm, "arm");
    ExpectMatricesNear(m_Out[1], expectedHand, "hand");
    // Checked before the raw call below, which acquires and returns the pose once more.
    EXPECT_EQ(m_Poses.released, 1);
    EXPECT_EQ(m_Poses.lastReturned, &m_Poses.pose);

    // Raw hands out the pose as it is, whatever the root.
    task.raw = true;
    EXPECT_TRUE(m_Module.CalculateSkinMatrices(task));
    ExpectMatricesNear(m_Out[0], arm, "raw arm");
    ExpectMatricesNear(m_Out[1], hand, "raw hand");
}

TEST_F(ModuleSkinMatricesTest, NoBonesWriteNothingAndTheAnimatorsOwnPoseIsAbsentHere)
{
    m_Poses.SetNodes({Matrix4x4f(), Matrix4x4f(), Matrix4x4f()});
    SkinMatricesTask task = Task(0);
    // Having no bones is reported as false even though a pose is available.
    EXPECT_FALSE(m_Module.CalculateSkinMatrices(task));
    EXPECT_NEAR(m_Out[0].Get(0, 3), 9.0f, 0.0f) << "nothing written";

    // Every real animator here keeps its transforms and writes no skeleton pose: identities and
    // the error, the pose handed back all the same.
    KinetraAnimation animatorsOwn;
    task = Task(2);
    LogCapture log;
    EXPECT_FALSE(animatorsOwn.CalculateSkinMatrices(task));
    EXPECT_TRUE(log.Contains("no animated pose. thread failure.", kLogTypeError));
    // The 9s have been replaced by identities: on this failure the output is still filled, unlike
    // in the case with no bones.
    ExpectMatricesNear(m_Out[0], Matrix4x4f(), "first");
    ExpectMatricesNear(m_Out[1], Matrix4x4f(), "second");
}
}  // namespace
