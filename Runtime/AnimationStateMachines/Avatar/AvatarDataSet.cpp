/*
 * Allocates and frees the input, memory, workspace and output records of an avatar evaluation. The
 * avatar constant decides which parts exist: human poses need a human, skeleton poses need a
 * skeleton with nodes, and parts that do not apply stay null. An output starts without values;
 * binding an animation set adds them, and binding again replaces them. A record and the parts it
 * owns go back through the matching destroy function, with the allocator that made them. The
 * memory record can also be packed into a blob, scalar by scalar.
 */
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"

#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/ObjectModel/BlobWriter.h"

namespace kinetra
{
namespace animation
{
namespace
{
// A count without a node array is treated as no nodes, so a null, an empty and an unlinked
// skeleton all take the same path in the callers.
bool SkeletonHasNodes(const Skeleton* skeleton)
{
    return skeleton != nullptr && skeleton->m_Count != 0 && !skeleton->m_Node.IsNull();
}

// Null both without a human and for a human that links no skeleton; SkeletonHasNodes accepts
// either result.
const Skeleton* HumanSkeleton(const AvatarConstant& constant)
{
    const Human* human = constant.m_Human.Get();
    return human == nullptr ? nullptr : human->m_Skeleton.Get();
}

bool NeedsMotionOutput(const AvatarConstant& constant, bool forceRootMotion)
{
    // A bone index of -1 stands for no root motion bone. A human counts here even if the avatar is
    // being evaluated as generic.
    return !constant.m_Human.IsNull() || constant.m_RootMotionBoneIndex != -1 || forceRootMotion;
}

void WriteFloat4(BlobWriter& writer, const math::float4& v)
{
    for (float lane : {v.x, v.y, v.z, v.w})
        writer.WriteScalar(&lane, sizeof(lane));
}
}  // namespace

AvatarInput* CreateAvatarInput(const AvatarConstant&, memory::Allocator& allocator)
{
    return NewBlobRecord<AvatarInput>(allocator);
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator) { DeleteBlobRecord(input, allocator); }

AvatarMemory* CreateAvatarMemory(const AvatarConstant&, memory::Allocator& allocator)
{
    return NewBlobRecord<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator) { DeleteBlobRecord(memory, allocator); }

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = NewBlobRecord<AvatarWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    // An avatar that fails the test below still gets a workspace, so code using it has to expect
    // null poses.
    const Skeleton* humanSkeleton = HumanSkeleton(constant);
    if (SkeletonHasNodes(humanSkeleton) && !constant.m_AvatarSkeleton.IsNull())
    {
        workspace->m_BodySkeletonPose = CreateSkeletonPose(*humanSkeleton, allocator);
        workspace->m_DefaultBodySkeletonPose = CreateSkeletonPose(*humanSkeleton, allocator);
        workspace->m_GlobalSkeletonPose = CreateSkeletonPose(*humanSkeleton, allocator);
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // The record holds the pointers to the poses, so they are released before it.
    // m_EvaluationState is not freed here.
    DestroySkeletonPose(workspace->m_GlobalSkeletonPose, allocator);
    DestroySkeletonPose(workspace->m_DefaultBodySkeletonPose, allocator);
    DestroySkeletonPose(workspace->m_BodySkeletonPose, allocator);
    DeleteBlobRecord(workspace, allocator);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool evaluateAsHuman, bool forceRootMotion,
                                 memory::Allocator& allocator)
{
    AvatarOutput* output = NewBlobRecord<AvatarOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    // Asking for a human evaluation of an avatar without a human gives the generic output.
    const bool human = evaluateAsHuman && !constant.m_Human.IsNull();
    const Skeleton* skeleton = constant.m_AvatarSkeleton.Get();
    if (SkeletonHasNodes(skeleton))
    {
        // Only one of the two pose forms is made, so which pointer is set also tells the kind of
        // evaluation.
        if (human)
            output->m_SkeletonPose = CreateSkeletonPose(*skeleton, allocator);
        else
            output->m_GlobalPose = CreateSkeletonPoseAffine(*skeleton, allocator);
    }
    if (NeedsMotionOutput(constant, forceRootMotion))
        output->m_MotionOutput = NewBlobRecord<MotionOutput>(allocator);
    if (human)
    {
        output->m_HumanPoseBase = NewBlobRecord<HumanPose>(allocator);
        output->m_HumanPose = NewBlobRecord<HumanPose>(allocator);
    }
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValuesMask, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    DestroySkeletonPose(output->m_GlobalPose, allocator);
    DeleteBlobRecord(output->m_MotionOutput, allocator);
    DeleteBlobRecord(output->m_HumanPose, allocator);
    DeleteBlobRecord(output->m_HumanPoseBase, allocator);
    DeleteBlobRecord(output, allocator);
}

void BindAvatarOutputToAnimationSet(const AvatarConstant& constant, const AnimationSet& set, const ValueArray* defaults,
                                    AvatarOutput& output, memory::Allocator& allocator)
{
    // Rebinding starts with a fresh motion output. When neither condition holds, one made earlier
    // through forceRootMotion is left in place.
    if (NeedsMotionOutput(constant, false) || set.m_MotionCurveFlags != 0)
    {
        DeleteBlobRecord(output.m_MotionOutput, allocator);
        output.m_MotionOutput = NewBlobRecord<MotionOutput>(allocator);
    }
    // The arrays take their shape from the set's value constant, so those of an earlier set cannot
    // be reused. Pointers taken from the output before this call are invalid after it.
    DestroyValueArray(output.m_Values, allocator);
    DestroyValueArrayMask(output.m_ValuesMask, allocator);
    output.m_Values = CreateValueArray(set.m_ValueConstant, allocator);
    output.m_ValuesMask = CreateValueArrayMask(set.m_ValueConstant, allocator);
    if (output.m_Values != nullptr && defaults != nullptr)
        ValueArrayCopy(*defaults, *output.m_Values);
}

void TransferAvatarMemory(const AvatarMemory& memory, BlobWriter& writer)
{
    // The scalars written below have to add up in member order: three transforms of 48 bytes make
    // 144, the pivot 160, the weight 164, and the flags land at offsets 164 and 165, as the
    // header's assertion on the last flag expects.
    writer.Push(sizeof(AvatarMemory), &memory, alignof(AvatarMemory));
    for (const math::xform* x : {&memory.m_AvatarX, &memory.m_LeftFootX, &memory.m_RightFootX})
    {
        WriteFloat4(writer, x->t);
        WriteFloat4(writer, x->q);
        WriteFloat4(writer, x->s);
    }
    WriteFloat4(writer, memory.m_Pivot);
    writer.WriteScalar(&memory.m_PivotWeight, sizeof(memory.m_PivotWeight));
    for (bool flag : {memory.m_FirstEval, memory.m_SkeletonPoseOutputReady})
    {
        // Written as a byte of exactly 0 or 1.
        const uint8_t byte = flag ? 1 : 0;
        writer.WriteScalar(&byte, 1);
    }
    writer.PopContext();
}
}  // namespace animation
}  // namespace kinetra
