/*
 * Creates, frees and copies the record that holds a node's evaluation results. The flags given at
 * creation decide which members exist, and absent ones stay null. Copying works on the members
 * both sides have, so outputs created with different flags can be combined. The output owns its
 * members, and the allocator that created it must also free it.
 */
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
NodeOutput* CreateNodeOutput(const ValueArrayConstant* valueConstant, bool rootMotion, bool human, bool skipSecondPose,
                             memory::Allocator& allocator)
{
    NodeOutput* output = NewBlobRecord<NodeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Values = CreateValueArray(valueConstant, allocator);
    output->m_ValuesMask = CreateValueArrayMask(valueConstant, allocator);
    // Human nodes need the motion record even without root motion, since it also carries the foot
    // goals.
    if (rootMotion || human)
        output->m_MotionOutput = NewBlobRecord<MotionOutput>(allocator);
    if (human)
        output->m_HumanPose = NewBlobRecord<HumanPose>(allocator);
    if (human && !skipSecondPose)
        output->m_HumanPoseBase = NewBlobRecord<HumanPose>(allocator);
    return output;
}

void DestroyNodeOutput(NodeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DeleteBlobRecord(output->m_HumanPoseBase, allocator);
    DeleteBlobRecord(output->m_HumanPose, allocator);
    DeleteBlobRecord(output->m_MotionOutput, allocator);
    DestroyValueArrayMask(output->m_ValuesMask, allocator);
    DestroyValueArray(output->m_Values, allocator);
    // The record goes last because it holds the pointers to everything freed above.
    DeleteBlobRecord(output, allocator);
}

void CopyNodeOutput(const NodeOutput& source, NodeOutput& destination, bool rootMotion, bool human,
                    const HumanPoseMask& mask)
{
    // ValueArrayCopy takes the source first, while the other copy functions here take the
    // destination first.
    if (source.m_Values != nullptr && destination.m_Values != nullptr)
        ValueArrayCopy(*source.m_Values, *destination.m_Values);
    if (source.m_ValuesMask != nullptr && destination.m_ValuesMask != nullptr)
        ValueArrayMaskCopy(*destination.m_ValuesMask, *source.m_ValuesMask);
    if (source.m_MotionOutput != nullptr && destination.m_MotionOutput != nullptr)
        CopyMotionOutput(*destination.m_MotionOutput, *source.m_MotionOutput, rootMotion, human, mask);
    // Without the human flag, poses already in the destination stay untouched.
    if (!human)
        return;
    if (source.m_HumanPose != nullptr && destination.m_HumanPose != nullptr)
        HumanPoseCopy(*destination.m_HumanPose, *source.m_HumanPose, 0);
    if (source.m_HumanPoseBase != nullptr && destination.m_HumanPoseBase != nullptr)
        HumanPoseCopy(*destination.m_HumanPoseBase, *source.m_HumanPoseBase, 0);
}
}  // namespace animation
}  // namespace kinetra
