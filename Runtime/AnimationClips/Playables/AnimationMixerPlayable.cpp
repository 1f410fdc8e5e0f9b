/*
 * Blends several inputs into one output as a weighted sum, with a shortcut for the common case of
 * one input at full weight. Evaluate first counts the inputs that have weight, then clears the
 * output, forwards to the single input or calls EvaluateBlended. The blend evaluates the inputs
 * one after another into one temporary output, adds each to running sums and finishes the sums
 * once all are in.
 */
#include "Runtime/AnimationClips/Playables/AnimationMixerPlayable.h"

#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
AnimationMixerPlayable* CreateAnimationMixerPlayable(memory::Allocator& allocator)
{
    return NewBlobRecord<AnimationMixerPlayable>(allocator);
}

void AnimationMixerPlayable::Evaluate(const AnimationPlayableEvaluationContext& context,
                                      const AnimationPlayableEvaluationConstant& constant, NodeOutput& output)
{
    int32_t weighted = 0;
    AnimationPlayable* only = nullptr;
    float onlyWeight = 0.0f;
    for (int32_t i = 0; i < GetInputCount(); ++i)
    {
        AnimationPlayable* input = GetAnimationInput(i);
        const float weight = GetInputWeight(i);
        if (input == nullptr || weight <= 0.0f)
            continue;
        // The post-increment makes this true for the first weighted input only; later ones just
        // raise the count.
        if (weighted++ == 0)
        {
            only = input;
            onlyWeight = weight;
        }
    }
    if (weighted == 0)
    {
        ClearAnimationOutput(context, output);
        return;
    }
    // A single full-weight input needs no blending and no temporary memory.
    if (weighted == 1 && onlyWeight == 1.0f)
    {
        only->Evaluate(context, constant, output);
        return;
    }
    // A lone input at 0.5 also comes here, because the missing half of its values has to be filled
    // from the defaults.
    EvaluateBlended(context, constant, output);
}

void AnimationMixerPlayable::EvaluateBlended(const AnimationPlayableEvaluationContext& context,
                                             const AnimationPlayableEvaluationConstant& constant, NodeOutput& output)
{
    ClearAnimationOutput(context, output);
    const ValueArrayConstant* values = context.animationSet != nullptr ? context.animationSet->m_ValueConstant : nullptr;
    if (values == nullptr || context.temporaryAllocator == nullptr || output.m_Values == nullptr ||
        output.m_ValuesMask == nullptr)
        return;
    memory::Allocator& temporary = *context.temporaryAllocator;
    // Motion and pose are blended only if the context uses them and the output has room for them;
    // the temporary child is then created with the same parts.
    const bool motion = (context.rootMotion || context.humanoid) && output.m_MotionOutput != nullptr;
    HumanPose* pose = context.humanoid ? output.m_HumanPose : nullptr;
    ValueArrayWeights* weights = CreateValueArrayWeights(values, temporary);
    NodeOutput* child = CreateNodeOutput(values, motion, pose != nullptr, true, temporary);
    // If either temporary could not be made, the output stays as cleared above.
    if (weights != nullptr && child != nullptr && child->m_Values != nullptr && child->m_ValuesMask != nullptr)
    {
        const HumanPoseMask humanParts = EffectiveHumanPoseMask(constant.humanMask, context.human);
        // The loop adds onto motion and pose, so both must be put into their starting state for a
        // sum first.
        if (motion)
            ResetMotionAccumulator(*output.m_MotionOutput);
        if (pose != nullptr)
            HumanPoseZero(*pose);
        float totalWeight = 0.0f;
        for (int32_t i = 0; i < GetInputCount(); ++i)
        {
            AnimationPlayable* input = GetAnimationInput(i);
            const float weight = GetInputWeight(i);
            if (input == nullptr || weight <= 0.0f)
                continue;
            // The child still holds the previous input's result here, so an input's Evaluate has
            // to write or clear its mask before it is added.
            input->Evaluate(context, constant, *child);
            // Weight is summed per value, as inputs may animate different ones. With inputs at
            // 0.25 and 0.5, a value animated by the first alone gathers 0.25, one animated by both
            // 0.75.
            ValueArrayAccumulate(*output.m_Values, *weights, *output.m_ValuesMask, *child->m_Values,
                                 *child->m_ValuesMask, weight);
            if (motion && child->m_MotionOutput != nullptr)
                AddWeightedMotionOutput(*output.m_MotionOutput, *child->m_MotionOutput, context.rootMotion,
                                        context.humanoid, humanParts, weight);
            if (pose != nullptr && child->m_HumanPose != nullptr)
                HumanPoseAccumulate(*pose, *child->m_HumanPose, weight);
            totalWeight += weight;
        }
        // Runs after the last input, when the gathered weights are final: a value at 0.25 still
        // lacks 0.75, which the defaults supply.
        if (context.defaultValues != nullptr)
            ValueArrayAccumulateFinish(*output.m_Values, *output.m_ValuesMask, *weights, context.defaultValues);
        // Motion and pose are finished with the one total of all weighted inputs, not with weights
        // per value.
        if (motion)
            NormaliseMotionOutput(*output.m_MotionOutput, context.rootMotion, context.humanoid, humanParts,
                                  totalWeight);
        if (pose != nullptr)
            HumanPoseAccumulateFinish(*pose, totalWeight);
    }
    DestroyNodeOutput(child, temporary);
    DestroyValueArrayWeights(weights, temporary);
}
}  // namespace animation
}  // namespace kinetra
