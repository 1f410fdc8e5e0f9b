/*
 * Keeps one pose in a node output of its own: BeforeEvaluate fills it from the graph's output when
 * a capture is pending, and Evaluate writes it back out. PrepareAnimationMemory has to run with a
 * bound set first, because without that buffer nothing is captured and Evaluate only clears the
 * output.
 */
#include "Runtime/AnimationClips/Playables/AnimationPosePlayable.h"

#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
AnimationPosePlayable* CreateAnimationPosePlayable(memory::Allocator& allocator)
{
    return NewBlobRecord<AnimationPosePlayable>(allocator);
}

AnimationPosePlayable::~AnimationPosePlayable() { ReleaseEvaluationMemory(); }

void AnimationPosePlayable::ReleaseEvaluationMemory()
{
    DestroyNodeOutput(m_Pose, GetAllocator());
    m_Pose = nullptr;
}

void AnimationPosePlayable::PrepareAnimationMemory(const AnimationPlayableBindContext& context)
{
    const ValueArrayConstant* values = context.animationSet != nullptr ? context.animationSet->m_ValueConstant : nullptr;
    // While m_MemoryPrepared is set, further calls allocate nothing, so a pose already held
    // survives a repeated prepare.
    if (!m_MemoryPrepared && m_Pose == nullptr && values != nullptr)
        m_Pose = CreateNodeOutput(values, context.rootMotion, context.humanoid, false, GetAllocator());
    m_MemoryPrepared = true;
}

void AnimationPosePlayable::BeforeEvaluate(const AnimationPlayableEvaluationContext& context, NodeOutput& output)
{
    // Without a buffer the request stays pending and is met by a later pass that has one.
    if (m_CaptureRequested && m_Pose != nullptr)
    {
        CopyNodeOutput(output, *m_Pose, context.rootMotion, context.humanoid, HumanPoseMaskFull());
        m_CaptureRequested = false;
    }
    AnimationPlayable::BeforeEvaluate(context, output);
}

void AnimationPosePlayable::Evaluate(const AnimationPlayableEvaluationContext& context,
                                     const AnimationPlayableEvaluationConstant&, NodeOutput& output)
{
    // No buffer means no pose, so the output is cleared rather than left with stale values.
    if (m_Pose == nullptr)
    {
        ClearAnimationOutput(context, output);
        return;
    }
    CopyNodeOutput(*m_Pose, output, context.rootMotion, context.humanoid, HumanPoseMaskFull());
}
}  // namespace animation
}  // namespace kinetra
