#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Module/AnimationModule.h"
#include "Runtime/AnimationClips/Module/KinetraAnimation.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace kinetra::animation;

namespace
{
constexpr const char* kBonesNotInSkeleton =
    "The input bones do not match the skeleton of the Avatar(NULL).\nPlease check if the Avatar is generated in "
    "optimized mode, or if the Avatar is valid for the attached SkinnedMeshRenderer.";

void RegisterSecondModule() { GetModuleLifecycleCallbacks().initialize.Register(+[] {}); }

// The module lists as the player's start-up fills them, emptied again afterwards.
class AnimationModuleTest : public ::testing::Test
{
protected:
    AnimationModuleTest() : m_Saved(GetModuleLifecycleCallbacks()) { GetModuleLifecycleCallbacks() = ModuleLifecycleCallbacks{}; }
    ~AnimationModuleTest() override
    {
        for (int place = 0; place < kModuleRegistrationPlaceCount; ++place)
            SetModuleRegistrationPlace(ModuleRegistrationPlace(place), nullptr);
        GetModuleLifecycleCallbacks() = m_Saved;
        SetAnimationInterface(nullptr);
        for (Object* object : m_Objects)
            DestroyTestObject(object);
    }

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
            nodes[i].m_ParentId = int32_t(i) - 1;
            nodeIDs[i] = ids[i];
        }
        skeleton->m_Count = uint32_t(ids.size());
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(nodeIDs);
        m_Constant = CreateAvatarConstant(skeleton, nullptr, nullptr, nullptr, nullptr, -1, math::xform(), m_Blob);
    }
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
    ASSERT_EQ(lists.initialize.count, 3u);
    ASSERT_EQ(lists.secondary.count, 1u);
    ASSERT_EQ(lists.cleanup.count, 1u);

    EXPECT_EQ(GetAnimationInterface(), nullptr);
    lists.initialize.items[0]();
    IAnimation* animation = GetAnimationInterface();
    ASSERT_NE(dynamic_cast<KinetraAnimation*>(animation), nullptr);
    EXPECT_EQ(GetSkinnedMeshAnimatorJobHook(), &SkinMatrixJob);
    EXPECT_FALSE(animation->CalculateSkinMatrices(SkinMatricesTask{})) << "no skeleton poses in this runtime";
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
    EXPECT_FALSE(module.GetBoneIndicesFromHashes(animator, hashes, 0, indices)) << "no skeleton data";
    EXPECT_EQ(log.Count(), 0u);

    HandBuiltAvatar avatar({11, 22, 33});
    animator.SetAvatarConstant(avatar.Get());
    EXPECT_TRUE(module.GetBoneIndicesFromHashes(animator, hashes, 0, indices));
    EXPECT_EQ(indices[0], 99);

    EXPECT_FALSE(module.GetBoneIndicesFromHashes(animator, hashes, 3, indices));
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], -1);
    EXPECT_EQ(indices[2], 99) << "nothing is written past the first missing bone";
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains(kBonesNotInSkeleton, kLogTypeError));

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
}  // namespace
