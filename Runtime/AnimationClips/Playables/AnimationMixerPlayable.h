#pragma once

#include "Runtime/AnimationClips/Playables/AnimationPlayable.h"

namespace kinetra
{
namespace animation
{
// Blends its inputs by their input weights and completes under-weighted values from the
// defaults. Weights are not normalised: a total above 1 gives a proportionally larger result.
class AnimationMixerPlayable : public AnimationPlayable
{
public:
    void Evaluate(const AnimationPlayableEvaluationContext& context, const AnimationPlayableEvaluationConstant& constant,
                  NodeOutput& output) override;

private:
    void EvaluateBlended(const AnimationPlayableEvaluationContext& context,
                         const AnimationPlayableEvaluationConstant& constant, NodeOutput& output);
};

AnimationMixerPlayable* CreateAnimationMixerPlayable(memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
