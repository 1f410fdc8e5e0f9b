#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

class Object;
class AnimationClip;

namespace kinetra
{
namespace animation
{
struct AnimationSet;
struct ClipPlayableState;
struct NodeOutput;
struct Human;
struct HumanPoseMask;
struct ValueArray;
class AnimationPlayable;
class AnimationClipPlayable;
class AnimationLayerMixerPlayable;

// What a graph's playables are prepared against: the animation set the Animator bound and
// whether it samples only the curves the set stores counts for.
struct AnimationPlayableBindContext
{
    const AnimationSet* animationSet = nullptr;
    const ValueArray* defaultValues = nullptr;
    bool constantSamplingOptimization = false;
    bool rootMotion = false;
    bool humanoid = false;
};

// What one evaluation of a graph reads: the bound set, its default values, which parts of the
// output are wanted, and where temporary outputs come from (the job's own allocator).
struct AnimationPlayableEvaluationContext
{
    const AnimationSet* animationSet = nullptr;
    const ValueArray* defaultValues = nullptr;
    bool rootMotion = false;
    bool humanoid = false;
    memory::Allocator* temporaryAllocator = nullptr;
    const Human* human = nullptr;  // the avatar's human; null for a generic avatar
};

// What a layer passes down to the playables it evaluates.
struct AnimationPlayableEvaluationConstant
{
    int32_t targetIndex = 0;  // match target handed to the clips, clamped to 0..5
    bool additive = false;
    const HumanPoseMask* humanMask = nullptr;
    NodeOutput* layerOutput = nullptr;  // null when the layer mixer owns no outputs
};

// One clip's stretch of time in one evaluation, handed to the event walk.
struct AnimationEventWindow
{
    AnimationClip* clip = nullptr;
    float toTime = 0.0f;  // clip seconds
    float fromTime = 0.0f;
    const ClipPlayableState* stateInfo = nullptr;
    int32_t clipInstanceID = 0;
    float weight = 0.0f;
    float speed = 1.0f;
};

using AnimationEventWindowList = dynamic_array<AnimationEventWindow>;
using AnimationClipList = dynamic_array<AnimationClip*>;
using ControllerPlayableList = dynamic_array<AnimationPlayable*>;

// The native nodes that produce animation. Each owns an allocator labelled for animation
// through which it frees its evaluation memory; a tree of them is destroyed through the
// allocator that made it. None can be prepared off the main thread.
class AnimationPlayable : public Playable
{
public:
    AnimationPlayable() = default;
    ~AnimationPlayable() override = default;

    virtual void PrepareAnimationMemory(const AnimationPlayableBindContext& context);
    virtual void Evaluate(const AnimationPlayableEvaluationContext& context,
                          const AnimationPlayableEvaluationConstant& constant, NodeOutput& output) = 0;
    virtual void BeforeEvaluate(const AnimationPlayableEvaluationContext& context, NodeOutput& output);
    virtual void CollectClips(AnimationClipList& clips);
    virtual void CollectEventWindows(AnimationEventWindowList& windows, float weight);
    virtual void CollectControllerPlayables(ControllerPlayableList& playables);
    virtual void ReleaseClipMemory();
    virtual bool HasTopologyChanged() const;
    virtual Object* GetAnimationAsset() const { return nullptr; }
    virtual void SetEventFlags(int32_t) {}
    void DestroyTree(memory::Allocator& allocator);
    virtual void DestroySelf(memory::Allocator& allocator);

    AnimationPlayable* AsAnimationPlayable() override { return this; }
    using Playable::AsAnimationPlayable;
    virtual AnimationClipPlayable* AsClipPlayable() { return nullptr; }
    virtual AnimationLayerMixerPlayable* AsLayerMixerPlayable() { return nullptr; }
    bool CanPrepareOffMainThread() const override { return false; }
    bool SetInputConnection(Playable* source, int32_t index) override;
    void ReleaseScriptObject() override;

    void ClearTopologyChanged() { m_TopologyChanged = false; }
    bool IsMemoryPrepared() const { return m_MemoryPrepared; }
    // The input at the port when it is an animation playable, else null.
    AnimationPlayable* GetAnimationInput(int32_t index) const;

protected:
    virtual void ReleaseEvaluationMemory() {}
    memory::KinetraAllocator& GetAllocator() { return m_Allocator; }

    bool m_TopologyChanged = false;
    bool m_MemoryPrepared = false;

private:
    memory::KinetraAllocator m_Allocator{kMemAnimation};
};

// The human parts a layer blends: its mask (every part without one), with a hand's fingers only
// when the avatar's human has that hand.
HumanPoseMask EffectiveHumanPoseMask(const HumanPoseMask* mask, const Human* human);

// Clears the value mask and the wanted root-motion and humanoid parts.
void ClearAnimationOutput(const AnimationPlayableEvaluationContext& context, NodeOutput& output);

// ConnectPlayables, then the topology flags of both ends are cleared: graphs the runtime
// builds itself are not a topology change.
bool ConnectAnimationPlayables(AnimationPlayable* source, AnimationPlayable* target, int32_t sourcePort,
                               int32_t targetPort);
void DisconnectAnimationInput(AnimationPlayable* playable, int32_t index);
// Inputs first, then the playable itself.
void ReleaseAnimationMemoryTree(AnimationPlayable* playable);
// The playable itself, then its inputs.
void PrepareAnimationMemoryTree(AnimationPlayable* playable, const AnimationPlayableBindContext& context);
}  // namespace animation
}  // namespace kinetra
