/*
 * Combines controller layers into one output, either by passing a single layer straight through or
 * by stacking several in input order. SetInputConnection keeps one record per input, and
 * PrepareAnimationMemory builds one stored output per input when the mixer owns them. Evaluate
 * then runs each contributing layer into its own output, or into one shared temporary, and blends
 * that into the result. A mask of still unwritten values travels through the stack and is inverted
 * at the end to tell which values the layers produced.
 */
#include "Runtime/AnimationClips/Playables/AnimationLayerMixerPlayable.h"

#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
AnimationLayerMixerPlayable* CreateAnimationLayerMixerPlayable(memory::Allocator& allocator)
{
    return NewBlobRecord<AnimationLayerMixerPlayable>(allocator);
}

AnimationLayerMixerPlayable::~AnimationLayerMixerPlayable() { DestroyLayerOutputs(); }

AnimationLayerRecord* AnimationLayerMixerPlayable::GetLayerRecord(int32_t index)
{
    // The pointer leads into the record array, so it should be fetched again after a new
    // connection, which may resize that array.
    return index >= 0 && size_t(index) < m_LayerRecords.size() ? &m_LayerRecords[index] : nullptr;
}

const AnimationLayerRecord* AnimationLayerMixerPlayable::GetLayerRecord(int32_t index) const
{
    return index >= 0 && size_t(index) < m_LayerRecords.size() ? &m_LayerRecords[index] : nullptr;
}

NodeOutput* AnimationLayerMixerPlayable::GetLayerOutput(int32_t index) const
{
    // Null as well before PrepareAnimationMemory has built the outputs.
    return index >= 0 && size_t(index) < m_LayerOutputs.size() ? m_LayerOutputs[index] : nullptr;
}

bool AnimationLayerMixerPlayable::SetInputConnection(Playable* source, int32_t index)
{
    if (!AnimationPlayable::SetInputConnection(source, index))
        return false;
    // The base call comes first because it may change the input count that the records must match.
    // Stored outputs are not added here: when the mixer owns them, a layer connected after
    // preparation has none and is left out of the stack until the memory is released and prepared
    // again.
    m_LayerRecords.resize(size_t(GetInputCount()));
    return true;
}

void AnimationLayerMixerPlayable::DestroyLayerOutputs()
{
    // The outputs were created from the playable's own allocator and must return to it. Clearing
    // the array makes a second call harmless, as when the destructor runs after a release.
    for (NodeOutput* output : m_LayerOutputs)
        DestroyNodeOutput(output, GetAllocator());
    m_LayerOutputs.clear();
}

void AnimationLayerMixerPlayable::ReleaseEvaluationMemory() { DestroyLayerOutputs(); }

void AnimationLayerMixerPlayable::PrepareAnimationMemory(const AnimationPlayableBindContext& context)
{
    const ValueArrayConstant* values = context.animationSet != nullptr ? context.animationSet->m_ValueConstant : nullptr;
    if (m_OwnsLayerOutputs && !m_MemoryPrepared && values != nullptr)
    {
        // A differing count rebuilds the whole set, not just the new layers: with two outputs and
        // three inputs, both are destroyed and three are made.
        if (m_LayerOutputs.size() != size_t(GetInputCount()))
        {
            DestroyLayerOutputs();
            for (int32_t i = 0; i < GetInputCount(); ++i)
                m_LayerOutputs.push_back(CreateNodeOutput(values, context.rootMotion, context.humanoid, false, GetAllocator()));
        }
        // Starting from the defaults gives GetLayerOutput readable values before a layer has been
        // evaluated for the first time.
        for (NodeOutput* output : m_LayerOutputs)
            if (output != nullptr && output->m_Values != nullptr && context.defaultValues != nullptr)
                ValueArrayCopy(*context.defaultValues, *output->m_Values);
    }
    // Set even without a value layout, so a later call that brings one has no effect until the
    // flag is cleared.
    m_MemoryPrepared = true;
}

AnimationPlayableEvaluationConstant AnimationLayerMixerPlayable::LayerConstant(
    int32_t index, const AnimationPlayableEvaluationConstant& parent, NodeOutput* layerOutput) const
{
    AnimationPlayableEvaluationConstant constant = parent;
    const AnimationLayerRecord* record = GetLayerRecord(index);
    // The layer's own setting replaces the parent's rather than joining it: an overriding layer
    // under an additive parent is evaluated with additive false.
    constant.additive = record != nullptr && record->additive;
    // A layer mask also replaces the parent's; the two are not intersected.
    if (record != nullptr && record->humanMask != nullptr)
        constant.humanMask = record->humanMask;
    // Inputs are given a layer output only when it is stored. The shared temporary is overwritten
    // by the next layer and destroyed after the stack, so no one may hold on to it.
    constant.layerOutput = m_OwnsLayerOutputs ? layerOutput : nullptr;
    return constant;
}

void AnimationLayerMixerPlayable::Evaluate(const AnimationPlayableEvaluationContext& context,
                                           const AnimationPlayableEvaluationConstant& constant, NodeOutput& output)
{
    // Without inputs the stack path is taken; its loop does nothing and the output mask ends up
    // empty.
    if (GetInputCount() == 1)
        EvaluateSingleLayer(context, constant, output);
    else
        EvaluateStack(context, constant, output);
}

void AnimationLayerMixerPlayable::EvaluateSingleLayer(const AnimationPlayableEvaluationContext& context,
                                                      const AnimationPlayableEvaluationConstant& constant,
                                                      NodeOutput& output)
{
    // One layer is the whole result: its weight is not used and nothing is blended.
    AnimationPlayable* input = GetAnimationInput(0);
    NodeOutput* stored = GetLayerOutput(0);
    if (input == nullptr)
    {
        ClearAnimationOutput(context, output);
        return;
    }
    const AnimationPlayableEvaluationConstant layer = LayerConstant(0, constant, stored);
    // The input writes directly into the final output, so no temporary memory is needed, and the
    // masks have to be applied to that output afterwards.
    input->Evaluate(context, layer, output);
    const AnimationLayerRecord* record = GetLayerRecord(0);
    if (record != nullptr && record->valueMask != nullptr && output.m_ValuesMask != nullptr)
        ValueArrayMaskAnd(*output.m_ValuesMask, *record->valueMask);
    if (context.humanoid && output.m_HumanPose != nullptr)
        HumanPoseResetMasked(*output.m_HumanPose, EffectiveHumanPoseMask(layer.humanMask, context.human));
    // Copied last, so the stored layer shows the masked result. The full human mask is used
    // because the layer's own has been applied already.
    if (m_OwnsLayerOutputs && stored != nullptr)
        CopyNodeOutput(output, *stored, context.rootMotion, context.humanoid, HumanPoseMaskFull());
}

// Evaluates one layer into layerOutput and merges it into output. The caller must have checked the
// input, the default values and the output's values and mask, which are used here without a test.
// Pending holds true for values no layer has written so far, and the blend updates it for the
// layers that follow.
void AnimationLayerMixerPlayable::StackLayer(int32_t index, float weight,
                                             const AnimationPlayableEvaluationContext& context,
                                             const AnimationPlayableEvaluationConstant& constant,
                                             NodeOutput& layerOutput, NodeOutput& output, ValueArrayMask& pending)
{
    AnimationPlayable* input = GetAnimationInput(index);
    const AnimationLayerRecord* record = GetLayerRecord(index);
    const bool additive = record != nullptr && record->additive;
    const AnimationPlayableEvaluationConstant layer = LayerConstant(index, constant, &layerOutput);
    input->Evaluate(context, layer, layerOutput);
    if (layerOutput.m_Values == nullptr || layerOutput.m_ValuesMask == nullptr)
        return;
    // The restriction must come before the blend, which goes by this mask to decide which values
    // the layer may touch.
    if (record != nullptr && record->valueMask != nullptr)
        ValueArrayMaskAnd(*layerOutput.m_ValuesMask, *record->valueMask);
    ValueArrayBlend(*context.defaultValues, *layerOutput.m_Values, *layerOutput.m_ValuesMask, additive,
                    *output.m_Values, pending, weight);
    const bool motion = (context.rootMotion || context.humanoid) && output.m_MotionOutput != nullptr &&
                        layerOutput.m_MotionOutput != nullptr;
    const HumanPoseMask humanParts = EffectiveHumanPoseMask(layer.humanMask, context.human);
    // Additive layers leave the motion output as the layers below made it.
    if (!additive && motion)
    {
        // Root motion needs both the context and the layer's record to ask for it; a layer without
        // a record adds none.
        const bool layerRoot = context.rootMotion && record != nullptr && record->rootMotion;
        InterpolateMotionOutput(*output.m_MotionOutput, *layerOutput.m_MotionOutput, layerRoot, context.humanoid,
                                humanParts, weight);
    }
    if (context.humanoid)
    {
        StackHumanPose(output.m_HumanPose, layerOutput.m_HumanPose, humanParts, additive, weight);
        // The base pose takes part only when the layer's mask includes the root, so a layer
        // limited to, say, an arm leaves it unchanged.
        if (humanParts.Test(kMaskRootBit))
            StackHumanPose(output.m_HumanPoseBase, layerOutput.m_HumanPoseBase, humanParts, additive, weight);
    }
}

void AnimationLayerMixerPlayable::StackHumanPose(HumanPose* result, const HumanPose* layer, const HumanPoseMask& mask,
                                                 bool additive, float weight)
{
    if (result == nullptr || layer == nullptr)
        return;
    if (additive)
        HumanPoseAddMasked(*result, *layer, mask, weight);
    else
        HumanPoseBlendMasked(*result, *layer, mask, weight);
}

void AnimationLayerMixerPlayable::EvaluateStack(const AnimationPlayableEvaluationContext& context,
                                                const AnimationPlayableEvaluationConstant& constant,
                                                NodeOutput& output)
{
    // Clearing first means that each early return below, and a failed mask allocation, leaves a
    // valid output with no values written.
    ClearAnimationOutput(context, output);
    const ValueArrayConstant* values = context.animationSet != nullptr ? context.animationSet->m_ValueConstant : nullptr;
    if (values == nullptr || context.defaultValues == nullptr || context.temporaryAllocator == nullptr ||
        output.m_Values == nullptr || output.m_ValuesMask == nullptr)
        return;
    memory::Allocator& temporary = *context.temporaryAllocator;
    ValueArrayMask* pending = CreateValueArrayMask(values, temporary);
    // When layers are not stored, one temporary serves them all in turn, since each is merged
    // before the next is evaluated.
    NodeOutput* shared = m_OwnsLayerOutputs ? nullptr
                                            : CreateNodeOutput(values, context.rootMotion, context.humanoid, false, temporary);
    if (pending != nullptr)
    {
        ValueArrayMaskFill(*pending, true);
        for (int32_t i = 0; i < GetInputCount(); ++i)
        {
            const float weight = GetInputWeight(i);
            NodeOutput* layerOutput = m_OwnsLayerOutputs ? GetLayerOutput(i) : shared;
            // A layer without weight is not evaluated at all, so its stored output keeps the pose
            // of its last evaluation.
            if (weight > 0.0f && GetAnimationInput(i) != nullptr && layerOutput != nullptr)
                StackLayer(i, weight, context, constant, *layerOutput, output, *pending);
        }
        ValueArrayMaskCopy(*output.m_ValuesMask, *pending);
        // What is no longer pending has been written. If layers wrote values 0 and 2 of four,
        // pending is 0,1,0,1 and the output mask becomes 1,0,1,0.
        ValueArrayMaskInvert(*output.m_ValuesMask);
    }
    DestroyNodeOutput(shared, temporary);
    DestroyValueArrayMask(pending, temporary);
}
}  // namespace animation
}  // namespace kinetra
