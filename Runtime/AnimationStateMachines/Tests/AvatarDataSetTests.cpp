/*
 * Checks the runtime records of an avatar, a set of animations and a graph node: which members
 * exist for which kind of avatar, what fresh memory holds, and what is released. The avatar tests
 * create a constant from skeleton data, derive memory, input, workspace and output from it, and
 * destroy them with the same heap. The set tests need the clip services installed, because clip
 * memory is sized by asking them for each clip's muscle constant. Skeletons and value tables come
 * from a TestBlob, which frees them as a whole and so must outlive the records that point into it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Tests/MuscleClipFixture.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/ObjectModel/BlobWriter.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
// The clip layer as the set clip memory sees it: a muscle constant per clip object.
class MuscleClipServices : public RecordingAnimationServices
{
public:
    // Null tells the caller that the clip has no built constant. The lookup does not insert an
    // entry for an unknown clip.
    const ClipMuscleConstant* GetClipMuscleConstant(Object& clip) override
    {
        const auto found = constants.find(&clip);
        return found == constants.end() ? nullptr : found->second;
    }
    std::map<const Object*, const ClipMuscleConstant*> constants;
};

// The humanoid rig under an avatar skeleton with one more node above the hips.
struct RiggedAvatar
{
    // Copies the rig's skeleton one place further on to make room for Root at index 0. The rig is
    // built before this body runs, because it is a member.
    RiggedAvatar()
    {
        const uint32_t n = kHumanBoneCount + 1;
        skeleton = blob.New<Skeleton>();
        SkeletonNode* nodes = NewZeroedBlobArray<SkeletonNode>(blob.allocator, n);
        uint32_t* ids = NewZeroedBlobArray<uint32_t>(blob.allocator, n);
        nodes[0] = SkeletonNode{-1, -1};
        ids[0] = AnimationNameHash("Root");
        for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        {
            // Parents move along with the bones: parent 4 becomes 5, and a bone without a parent
            // (-1) ends up under Root at 0.
            const int32_t parent = rig.skeleton->m_Node[i].m_ParentId;
            nodes[i + 1] = SkeletonNode{parent + 1, -1};
            // A bone keeps its id, so it has the same id in both skeletons although its index
            // differs by one.
            ids[i + 1] = rig.skeleton->m_ID[i];
        }
        skeleton->m_Count = n;
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(ids);
        pose = CreateSkeletonPose(*skeleton, blob.allocator);
        defaultPose = CreateSkeletonPose(*skeleton, blob.allocator);
    }
    // The rig and the blob hold the storage behind the pointers below, so this object has to
    // outlive any avatar constant made from them.
    HumanoidRig rig;
    TestBlob blob;
    Skeleton* skeleton = nullptr;
    SkeletonPose* pose = nullptr;
    SkeletonPose* defaultPose = nullptr;
};
}  // namespace

// A null avatar still gives a usable constant: its pointers are null, its counts are zero and its
// root motion transform is the identity. Outputs made from it have no poses, even when they are
// asked for as human.
TEST(AvatarDataSet, WithoutAnAvatarTheRuntimeConstantIsEmpty)
{
    memory::KinetraAllocator heap(kMemAnimation);
    AvatarConstant* constant = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), heap);
    ASSERT_NE(constant, nullptr);
    EXPECT_TRUE(constant->m_AvatarSkeleton.IsNull());
    EXPECT_TRUE(constant->m_Human.IsNull());
    EXPECT_EQ(constant->m_RootMotionBoneIndex, -1);
    EXPECT_TRUE(constant->m_RootMotionBoneX.q == float4(0, 0, 0, 1));
    EXPECT_EQ(constant->m_HumanSkeletonIndexCount, 0u);

    for (bool asHuman : {false, true})
    {
        AvatarOutput* output = CreateAvatarOutput(*constant, asHuman, false, heap);
        EXPECT_EQ(output->m_SkeletonPose, nullptr);
        EXPECT_EQ(output->m_GlobalPose, nullptr);
        EXPECT_EQ(output->m_MotionOutput, nullptr);
        EXPECT_EQ(output->m_HumanPose, nullptr);
        EXPECT_EQ(output->m_HumanPoseBase, nullptr);
        DestroyAvatarOutput(output, heap);
    }
    // The third argument requests the motion output regardless of what the avatar contains.
    AvatarOutput* forced = CreateAvatarOutput(*constant, false, true, heap);
    EXPECT_NE(forced->m_MotionOutput, nullptr);
    DestroyAvatarOutput(forced, heap);

    // Binding a set whose clips have motion curves brings the motion output, with the values.
    TestBlob blob;
    AnimationSet* set = CreateAnimationSet(0, 1, 0, heap);
    // The table is first laid out in the blob and then cloned, so that the set holds memory from
    // the heap it is later destroyed with.
    set->m_ValueConstant =
        CloneValueArrayConstant(blob.Parameters({{1, kFloatType}, {2, kPositionType}})->m_ValueArray.begin(), 2, heap);
    ValueArray* defaults = CreateValueArray(set->m_ValueConstant, heap);
    // A value other than zero shows that binding copies the defaults and does not merely allocate
    // the values.
    defaults->m_FloatValues[0] = 4.0f;
    AvatarOutput* output = CreateAvatarOutput(*constant, false, false, heap);
    // The flags are still zero, so this first binding brings values and a mask but no motion
    // output.
    BindAvatarOutputToAnimationSet(*constant, *set, defaults, *output, heap);
    EXPECT_EQ(output->m_MotionOutput, nullptr);
    ASSERT_NE(output->m_Values, nullptr);
    EXPECT_EQ(output->m_Values->m_FloatValues[0], 4.0f);
    // The mask is shaped by the set's value constant, which has one float and one position.
    EXPECT_EQ(output->m_ValuesMask->m_PositionCount, 1u);
    set->m_MotionCurveFlags = 1;
    // Binds the same output again, so binding must cope with an output that already has its
    // values.
    BindAvatarOutputToAnimationSet(*constant, *set, defaults, *output, heap);
    EXPECT_NE(output->m_MotionOutput, nullptr);

    // Release in the order the Animator uses.
    DestroyAvatarConstant(constant, heap);
    // The constant is already gone here, so releasing an output must not read from it.
    DestroyAvatarOutput(output, heap);
    DestroyValueArray(defaults, heap);
    DestroyAnimationSet(set, heap);
}

// Fresh memory starts with the pivot weight halfway, identity transforms and the first-evaluation
// flag set. The packed form is then compared byte for byte with the struct.
TEST(AvatarDataSet, FreshMemoryAndItsPackedForm)
{
    memory::KinetraAllocator heap(kMemAnimation);
    AvatarConstant* constant = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), heap);
    AvatarMemory* memory = CreateAvatarMemory(*constant, heap);
    EXPECT_EQ(memory->m_PivotWeight, 0.5f);
    EXPECT_TRUE(memory->m_FirstEval);
    EXPECT_FALSE(memory->m_SkeletonPoseOutputReady);
    EXPECT_TRUE(memory->m_AvatarX.q == float4(0, 0, 0, 1));

    // Fields in different places get distinct values, so a skipped or misplaced member changes the
    // bytes.
    memory->m_AvatarX.t = float4(1, 2, 3, 0);
    memory->m_RightFootX.q = float4(0, 1, 0, 0);
    memory->m_Pivot = float4(4, 5, 6, 7);
    memory->m_PivotWeight = 0.25f;
    memory->m_SkeletonPoseOutputReady = true;
    dynamic_array<uint8_t> bytes(kMemDynamicArray);
    BlobWriter writer(bytes, 0, BlobWriter::kRunningPlatform);
    TransferAvatarMemory(*memory, writer);
    // The fields fill 166 bytes and zeros pad them to 176, the next multiple of 16. The raw
    // comparison ties the stored form to the member layout, so moving or widening a member of
    // AvatarMemory makes it fail.
    ASSERT_EQ(bytes.size(), 176u);
    EXPECT_EQ(std::memcmp(bytes.data(), memory, 166), 0);
    for (size_t i = 166; i < 176; ++i)
        EXPECT_EQ(bytes[i], 0) << i;

    AvatarInput* input = CreateAvatarInput(*constant, heap);
    EXPECT_EQ(input->m_TargetIndex, -1);
    EXPECT_EQ(input->m_FeetPivotActive, 1.0f);
    EXPECT_FALSE(input->m_StabilizeFeet);
    DestroyAvatarConstant(constant, heap);
    DestroyAvatarInput(input, heap);
    DestroyAvatarMemory(memory, heap);
}

// Covers the index maps between the avatar skeleton and the human or root motion skeleton, and the
// members that follow from having one of these.
TEST(AvatarDataSet, AHumanAvatarMapsItsSkeletonsAndHasHumanRecords)
{
    RiggedAvatar avatar;
    memory::KinetraAllocator heap(kMemAnimation);
    AvatarConstant* constant = CreateAvatarConstant(avatar.skeleton, avatar.pose, avatar.defaultPose, avatar.rig.human,
                                                    nullptr, -1, xform(), heap);
    ASSERT_EQ(constant->m_HumanSkeletonIndexCount, kHumanBoneCount);
    ASSERT_EQ(constant->m_HumanSkeletonReverseIndexCount, kHumanBoneCount + 1);
    // Root sits in front of the bones, so human bone i is avatar node i + 1.
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        EXPECT_EQ(constant->m_HumanSkeletonIndexArray[i], int32_t(i + 1));
    // Root has no human bone, which the reverse map marks with -1; a zero would name the first
    // bone.
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[0], -1);
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[kLeftHand + 1], int32_t(kLeftHand));
    // The same address means that the constant refers to the caller's pose and does not copy it.
    EXPECT_EQ(constant->m_AvatarSkeletonPose.Get(), avatar.pose);

    AvatarWorkspace* workspace = CreateAvatarWorkspace(*constant, heap);
    ASSERT_NE(workspace->m_BodySkeletonPose, nullptr);
    // The workspace poses are sized for the human skeleton, one node fewer than the avatar
    // skeleton.
    EXPECT_EQ(workspace->m_GlobalSkeletonPose->m_Count, kHumanBoneCount);
    EXPECT_FALSE(workspace->m_WriteSkeleton);

    AvatarOutput* human = CreateAvatarOutput(*constant, true, false, heap);
    ASSERT_NE(human->m_SkeletonPose, nullptr);
    // The output pose covers the whole avatar skeleton, Root included. A human output holds this
    // pose and no global one, and the generic output below has it the other way round.
    EXPECT_EQ(human->m_SkeletonPose->m_Count, kHumanBoneCount + 1);
    EXPECT_EQ(human->m_GlobalPose, nullptr);
    // Being human is enough for a motion output; neither the force argument nor motion curves are
    // needed.
    EXPECT_NE(human->m_MotionOutput, nullptr);
    ASSERT_NE(human->m_HumanPose, nullptr);
    EXPECT_TRUE(human->m_HumanPose->m_RootX.q == float4(0, 0, 0, 1));
    AvatarOutput* generic = CreateAvatarOutput(*constant, false, false, heap);
    EXPECT_EQ(generic->m_SkeletonPose, nullptr);
    ASSERT_NE(generic->m_GlobalPose, nullptr);
    // The global pose has to start with identity axes, because zeroed memory would collapse every
    // node.
    EXPECT_TRUE(generic->m_GlobalPose->m_X[3].y == float4(0, 1, 0, 0));
    EXPECT_EQ(generic->m_HumanPose, nullptr);

    // Release in the order the Animator uses; the sanitizer checks that nothing is left over.
    DestroyAvatarConstant(constant, heap);
    DestroyAvatarOutput(human, heap);
    DestroyAvatarOutput(generic, heap);
    DestroyAvatarWorkspace(workspace, heap);

    // A generic avatar with a root motion bone maps its root motion skeleton instead.
    Skeleton* rootMotion = avatar.rig.skeleton;
    AvatarConstant* generic2 =
        CreateAvatarConstant(avatar.skeleton, avatar.pose, avatar.defaultPose, nullptr, rootMotion, 3, xform(), heap);
    ASSERT_EQ(generic2->m_RootMotionSkeletonIndexCount, kHumanBoneCount);
    EXPECT_EQ(generic2->m_RootMotionSkeletonIndexArray[0], 1);
    // The human maps stay empty because no human was passed.
    EXPECT_EQ(generic2->m_HumanSkeletonIndexCount, 0u);
    AvatarWorkspace* noPoses = CreateAvatarWorkspace(*generic2, heap);
    // The workspace itself is created for a generic avatar, but without the human poses.
    EXPECT_EQ(noPoses->m_BodySkeletonPose, nullptr);
    AvatarOutput* withMotion = CreateAvatarOutput(*generic2, false, false, heap);
    // The root motion bone brings the motion output here, whereas the avatar with bone index -1
    // above got none unless forced.
    EXPECT_NE(withMotion->m_MotionOutput, nullptr);
    DestroyAvatarConstant(generic2, heap);
    DestroyAvatarOutput(withMotion, heap);
    DestroyAvatarWorkspace(noPoses, heap);
}

// The arguments are the record type, the present field name and the name found in stored data. The
// third check shows that an old name matches only its own successor, so data stored for the pose
// cannot land in the skeleton.
TEST(AvatarDataSet, OldStoredAvatarFieldNamesAreRenamed)
{
    EXPECT_TRUE(IsRenamedField("AvatarConstant", "m_AvatarSkeleton", "m_Skeleton"));
    EXPECT_TRUE(IsRenamedField("AvatarConstant", "m_AvatarSkeletonPose", "m_SkeletonPose"));
    EXPECT_FALSE(IsRenamedField("AvatarConstant", "m_AvatarSkeleton", "m_SkeletonPose"));
    EXPECT_TRUE(IsRenamedField("ControllerConstant", "m_LayerCount", "m_HumanLayerCount"));
}

// Covers the defaults of a new set, the sizing of its clip memory and the release of what was
// attached to it.
TEST(AnimationSet, CreationDefaultsAndClipMemory)
{
    memory::KinetraAllocator heap(kMemAnimation);
    AnimationSet* set = CreateAnimationSet(3, 2, 4, heap);
    EXPECT_EQ(set->m_LayerCount, 2u);
    EXPECT_EQ(set->m_ClipCount, 3u);
    // Unmapped entries must be -1, since the zero of plain cleared memory would be a valid index.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(set->m_ParameterCurveMap[i], -1);
    EXPECT_EQ(set->m_LayerMaskArray[1], nullptr);
    EXPECT_EQ(set->m_GravityWeightIndex, -1);
    EXPECT_EQ(set->m_IntegerStride, -1);
    EXPECT_EQ(set->m_MotionCurveFlags, 0u);
    EXPECT_EQ(set->m_ClipConstArray[2].m_Clip, nullptr);

    // The two clips have two and four curves, so the larger count, and not the sum or the last
    // one, can be recognised in the output size.
    MuscleClipFixture small({{"RootT.x", {0, 1}}, {"RootT.y", {0, 1}}}, 1.0f);
    MuscleClipFixture large({{"RootT.x", {0, 1}}, {"RootT.y", {0, 1}}, {"RootT.z", {0, 1}}, {"RootQ.w", {1, 1}}}, 1.0f);
    MuscleClipServices services;
    // Installed before any clip memory is created, because the muscle constants are looked up
    // through it.
    SetAnimationRuntimeServices(&services);
    auto* first = static_cast<TestAnimationClip*>(
        Object::Produce(TestAnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* second = static_cast<TestAnimationClip*>(
        Object::Produce(TestAnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* unbuilt = static_cast<TestAnimationClip*>(
        Object::Produce(TestAnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    services.constants[first] = small.constant;
    services.constants[second] = large.constant;
    // The second value is a stored count, used only when the clip memory is created with true.
    set->m_ClipConstArray[0] = AnimationSetClip{first, 7, {}};
    set->m_ClipConstArray[1] = AnimationSetClip{nullptr, 50, {}};  // no clip: no memory, no room
    set->m_ClipConstArray[2] = AnimationSetClip{second, 3, {}};
    SetClipMemory* own = CreateSetClipMemory(*set, false, heap);
    EXPECT_NE(own->m_ClipMemory[0], nullptr);
    EXPECT_EQ(own->m_ClipMemory[1], nullptr);
    // With false the sizes come from the muscle constants: the larger of 2 and 4.
    EXPECT_EQ(own->m_ClipOutput->m_Count, 4u);
    SetClipMemory* stored = CreateSetClipMemory(*set, true, heap);
    // With true the stored counts decide: the larger of 7 and 3. The 50 does not take part because
    // its entry has no clip.
    EXPECT_EQ(stored->m_ClipOutput->m_Count, 7u);
    set->m_ClipConstArray[2].m_Clip = unbuilt;  // a clip without a built constant
    SetClipMemory* partial = CreateSetClipMemory(*set, false, heap);
    EXPECT_EQ(partial->m_ClipMemory[2], nullptr);
    // The unbuilt clip adds neither memory nor room, which leaves the two curves of the first
    // clip.
    EXPECT_EQ(partial->m_ClipOutput->m_Count, 2u);

    // The binding tables the builder allocated are released with the set.
    set->m_ClipConstArray[0].m_Bindings.m_FloatMap = static_cast<int16_t*>(heap.Allocate(8, 2));
    set->m_ClipConstArray[0].m_Bindings.m_FloatCount = 4;
    set->m_LayerMaskArray[0] = CreateValueArrayMask(nullptr, heap);
    DestroySetClipMemory(own, heap);
    DestroySetClipMemory(stored, heap);
    DestroySetClipMemory(partial, heap);
    DestroyAnimationSet(set, heap);
    // The services object is local to this test, so the global pointer has to be cleared before it
    // goes out of scope.
    SetAnimationRuntimeServices(nullptr);
    // The clips are deleted last, after the set whose entries point to them.
    for (Object* object : {static_cast<Object*>(first), static_cast<Object*>(second), static_cast<Object*>(unbuilt)})
        DeleteObject(object);
}

// The first flag asks for a motion output, the second for human poses and the third limits these
// to a single pose. A human output also has a motion output without the first flag, as the
// velocity written below shows.
TEST(NodeOutput, MembersFollowTheFlagsAndCopiesFollowTheSource)
{
    TestBlob blob;
    memory::KinetraAllocator heap(kMemAnimation);
    ValueArrayConstant* constant = blob.Parameters({{1, kFloatType}, {2, kQuaternionType}});
    NodeOutput* generic = CreateNodeOutput(constant, false, false, false, heap);
    EXPECT_EQ(generic->m_MotionOutput, nullptr);
    EXPECT_EQ(generic->m_HumanPose, nullptr);
    NodeOutput* root = CreateNodeOutput(constant, true, false, false, heap);
    EXPECT_NE(root->m_MotionOutput, nullptr);
    NodeOutput* single = CreateNodeOutput(constant, false, true, true, heap);
    EXPECT_NE(single->m_HumanPose, nullptr);
    EXPECT_EQ(single->m_HumanPoseBase, nullptr);
    NodeOutput* human = CreateNodeOutput(constant, false, true, false, heap);
    ASSERT_NE(human->m_HumanPoseBase, nullptr);

    human->m_Values->m_FloatValues[0] = 3.0f;
    human->m_ValuesMask->m_FloatValues[0] = true;
    human->m_MotionOutput->m_Velocity = float4(1, 2, 3, 0);
    // The two poses are marked at different indices, so a copy that mixed them up would fail.
    human->m_HumanPose->m_DoFArray[5] = 0.5f;
    human->m_HumanPoseBase->m_DoFArray[6] = 0.25f;
    // A fresh destination ensures that matching values can only come from the copy.
    NodeOutput* copy = CreateNodeOutput(constant, false, true, false, heap);
    CopyNodeOutput(*human, *copy, false, true, HumanPoseMaskFull());
    EXPECT_EQ(copy->m_Values->m_FloatValues[0], 3.0f);
    EXPECT_TRUE(copy->m_ValuesMask->m_FloatValues[0]);
    EXPECT_TRUE(copy->m_MotionOutput->m_Velocity == float4(1, 2, 3, 0));
    EXPECT_EQ(copy->m_HumanPose->m_DoFArray[5], 0.5f);
    EXPECT_EQ(copy->m_HumanPoseBase->m_DoFArray[6], 0.25f);
    // A source without a second pose leaves the destination's as it is.
    single->m_HumanPose->m_DoFArray[5] = -1.0f;
    // The destination now takes -1 into its first pose, while its second still holds the 0.25 of
    // the earlier copy.
    CopyNodeOutput(*single, *copy, false, true, HumanPoseMaskFull());
    EXPECT_EQ(copy->m_HumanPose->m_DoFArray[5], -1.0f);
    EXPECT_EQ(copy->m_HumanPoseBase->m_DoFArray[6], 0.25f);

    for (NodeOutput* output : {generic, root, single, human, copy})
        DestroyNodeOutput(output, heap);
    // Destroying null must be accepted and do nothing.
    DestroyNodeOutput(nullptr, heap);
}
