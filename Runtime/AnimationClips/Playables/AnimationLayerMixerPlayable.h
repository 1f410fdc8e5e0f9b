#pragma once

#include "Runtime/AnimationClips/Playables/AnimationPlayable.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace kinetra
{
namespace animation
{
struct HumanPose;
struct ValueArrayMask;

// How one controller layer joins the stack.
struct AnimationLayerRecord
{
    bool rootMotion = false;
    bool additive = false;
    const ValueArrayMask* valueMask = nullptr;  // null: every value
    const HumanPoseMask* humanMask = nullptr;  // null: the evaluation constant's
};

// Stacks layers in input order, each overriding or adding to the result of those before it
// by its input weight, restricted by its masks. Each layer keeps its own output, so the last
// pose of every layer stays readable after the evaluation.
class AnimationLayerMixerPlayable : public AnimationPlayable
{
public:
    AnimationLayerMixerPlayable* AsLayerMixerPlayable() override { return this; }
    AnimationLayerMixerPlayable() = default;
    ~AnimationLayerMixerPlayable() override;

    void Evaluate(const AnimationPlayableEvaluationContext& context, const AnimationPlayableEvaluationConstant& constant,
                  NodeOutput& output) override;
    void PrepareAnimationMemory(const AnimationPlayableBindContext& context) override;
    bool SetInputConnection(Playable* source, int32_t index) override;

    // Null for an index outside the inputs.
    AnimationLayerRecord* GetLayerRecord(int32_t index);
    const AnimationLayerRecord* GetLayerRecord(int32_t index) const;
    NodeOutput* GetLayerOutput(int32_t index) const;
    void SetOwnsLayerOutputs(bool owns) { m_OwnsLayerOutputs = owns; }

protected:
    void ReleaseEvaluationMemory() override;

private:
    AnimationPlayableEvaluationConstant LayerConstant(int32_t index, const AnimationPlayableEvaluationConstant& parent,
                                                      NodeOutput* layerOutput) const;
    void EvaluateSingleLayer(const AnimationPlayableEvaluationContext& context,
                             const AnimationPlayableEvaluationConstant& constant, NodeOutput& output);
    void EvaluateStack(const AnimationPlayableEvaluationContext& context,
                       const AnimationPlayableEvaluationConstant& constant, NodeOutput& output);
    void StackLayer(int32_t index, float weight, const AnimationPlayableEvaluationContext& context,
                    const AnimationPlayableEvaluationConstant& constant, NodeOutput& layerOutput, NodeOutput& output,
                    ValueArrayMask& pending);
    // The layer's humanoid pose on top of the result so far (additive) or blended into it.
    static void StackHumanPose(HumanPose* result, const HumanPose* layer, const HumanPoseMask& mask, bool additive,
                               float weight);
    void DestroyLayerOutputs();

    dynamic_array<NodeOutput*> m_LayerOutputs{kMemDynamicArray};
    dynamic_array<AnimationLayerRecord> m_LayerRecords{kMemDynamicArray};
    bool m_OwnsLayerOutputs = true;
    bool m_LayerOutputsRootMotion = false;
};

AnimationLayerMixerPlayable* CreateAnimationLayerMixerPlayable(memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
