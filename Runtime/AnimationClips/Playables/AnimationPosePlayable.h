#pragma once

#include "Runtime/AnimationClips/Playables/AnimationPlayable.h"

namespace kinetra
{
namespace animation
{
// Replays a pose it captured from the graph's output: on request, the next output that flows
// through the graph before an evaluation is copied in and held from then on.
class AnimationPosePlayable : public AnimationPlayable
{
public:
    AnimationPosePlayable() = default;
    ~AnimationPosePlayable() override;

    void Evaluate(const AnimationPlayableEvaluationContext& context, const AnimationPlayableEvaluationConstant& constant,
                  NodeOutput& output) override;
    void BeforeEvaluate(const AnimationPlayableEvaluationContext& context, NodeOutput& output) override;
    void PrepareAnimationMemory(const AnimationPlayableBindContext& context) override;

    void RequestCapture() { m_CaptureRequested = true; }
    bool IsCaptureRequested() const { return m_CaptureRequested; }

protected:
    void ReleaseEvaluationMemory() override;

private:
    NodeOutput* m_Pose = nullptr;
    bool m_CaptureRequested = false;
};

AnimationPosePlayable* CreateAnimationPosePlayable(memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
