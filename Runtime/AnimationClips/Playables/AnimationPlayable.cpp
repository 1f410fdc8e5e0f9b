/*
 * Gives animation playables their shared tree behaviour: walks that prepare, query, release and
 * destroy a playable together with its inputs, and helpers for masks and empty outputs. The
 * default methods pass a call on to the inputs, and derived playables add their own part before or
 * after that. Two flags carry state between calls: m_MemoryPrepared says that evaluation memory
 * may need releasing, and m_TopologyChanged that a connection changed since the last
 * BeforeEvaluate.
 */
#include "Runtime/AnimationClips/Playables/AnimationPlayable.h"

#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Human/Human.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
AnimationPlayable* AnimationPlayable::GetAnimationInput(int32_t index) const
{
    // Every input of an animation playable is one; anything else is skipped rather than trusted.
    Playable* input = GetInput(index);
    return input != nullptr ? input->AsAnimationPlayable() : nullptr;
}

// The base class has nothing to allocate, but the flag still makes ReleaseScriptObject call the
// release hook later.
void AnimationPlayable::PrepareAnimationMemory(const AnimationPlayableBindContext&) { m_MemoryPrepared = true; }

void AnimationPlayable::BeforeEvaluate(const AnimationPlayableEvaluationContext& context, NodeOutput& output)
{
    // Acknowledges the change: once the walk is through, HasTopologyChanged is false for the tree,
    // so it has to be asked before.
    m_TopologyChanged = false;
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->BeforeEvaluate(context, output);
}

void AnimationPlayable::CollectClips(AnimationClipList& clips)
{
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CollectClips(clips);
}

void AnimationPlayable::CollectEventWindows(AnimationEventWindowList& windows, float weight)
{
    // Weights multiply along the path: a clip at 0.5 under a mixer that itself has 0.5 gets 0.25.
    // Inputs at zero are visited too, because a clip may collect its window without weight.
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CollectEventWindows(windows, weight * GetInputWeight(i));
}

void AnimationPlayable::CollectControllerPlayables(ControllerPlayableList& playables)
{
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CollectControllerPlayables(playables);
}

// Only passes the call down; a playable with clip memory of its own overrides this and calls it
// afterwards.
void AnimationPlayable::ReleaseClipMemory()
{
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->ReleaseClipMemory();
}

bool AnimationPlayable::HasTopologyChanged() const
{
    if (m_TopologyChanged)
        return true;
    // Searches depth first and stops at the first playable with a change.
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i); input != nullptr && input->HasTopologyChanged())
            return true;
    return false;
}

void AnimationPlayable::DestroyTree(memory::Allocator& allocator)
{
    // Destroying an input clears this playable's port naming it; the port itself stays.
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->DestroyTree(allocator);
    // Must stay last, since this object no longer exists afterwards and the loop above reads its
    // ports.
    DestroySelf(allocator);
}

void AnimationPlayable::DestroySelf(memory::Allocator& allocator) { DeleteBlobRecord(this, allocator); }

bool AnimationPlayable::SetInputConnection(Playable* source, int32_t index)
{
    const bool connected = Playable::SetInputConnection(source, index);
    // Raised even when the connection fails, so a true result from HasTopologyChanged does not
    // prove that the inputs differ.
    m_TopologyChanged = true;
    return connected;
}

void AnimationPlayable::ReleaseScriptObject()
{
    // The release is virtual and reaches the derived playable's memory. It runs before the base
    // class lets go of its part, and the cleared flag allows a new preparation.
    if (m_MemoryPrepared)
        ReleaseEvaluationMemory();
    m_MemoryPrepared = false;
    Playable::ReleaseScriptObject();
}

HumanPoseMask EffectiveHumanPoseMask(const HumanPoseMask* mask, const Human* human)
{
    HumanPoseMask result = mask != nullptr ? *mask : HumanPoseMaskFull();
    // Hands can only be taken out of the mask here, not added: a full mask with a human that has
    // just a left hand loses the right-hand bit, and without a human both are dropped.
    result.Set(kMaskLeftHandBit, result.Test(kMaskLeftHandBit) && human != nullptr && human->m_HasLeftHand);
    result.Set(kMaskRightHandBit, result.Test(kMaskRightHandBit) && human != nullptr && human->m_HasRightHand);
    return result;
}

void ClearAnimationOutput(const AnimationPlayableEvaluationContext& context, NodeOutput& output)
{
    // Only the mask is cleared and the values keep their old contents, so readers must go by the
    // mask.
    if (output.m_ValuesMask != nullptr)
        ValueArrayMaskClear(*output.m_ValuesMask);
    if ((context.rootMotion || context.humanoid) && output.m_MotionOutput != nullptr)
        ClearMotionOutput(*output.m_MotionOutput);
    if (context.humanoid && output.m_HumanPose != nullptr)
        HumanPoseClear(*output.m_HumanPose);
    if (context.humanoid && output.m_HumanPoseBase != nullptr)
        HumanPoseClear(*output.m_HumanPoseBase);
}

bool ConnectAnimationPlayables(AnimationPlayable* source, AnimationPlayable* target, int32_t sourcePort,
                               int32_t targetPort)
{
    const bool connected = ConnectPlayables(source, target, sourcePort, targetPort);
    // SetInputConnection marks the target as changed; clearing the flag keeps a connection made
    // through here from being reported. A change noted earlier on either playable is forgotten
    // too, while their inputs keep theirs.
    if (source != nullptr)
        source->ClearTopologyChanged();
    if (target != nullptr)
        target->ClearTopologyChanged();
    return connected;
}

void DisconnectAnimationInput(AnimationPlayable* playable, int32_t index)
{
    if (playable == nullptr)
        return;
    playable->DisconnectInput(index);
    // As with connecting, the playable does not report this disconnection as a change of topology.
    playable->ClearTopologyChanged();
}

void ReleaseAnimationMemoryTree(AnimationPlayable* playable)
{
    if (playable == nullptr)
        return;
    // Inputs are released before the playable that reads them.
    for (int32_t i = 0; i < playable->GetInputCount(); ++i)
        ReleaseAnimationMemoryTree(playable->GetAnimationInput(i));
    playable->ReleaseScriptObject();
}

void PrepareAnimationMemoryTree(AnimationPlayable* playable, const AnimationPlayableBindContext& context)
{
    if (playable == nullptr)
        return;
    // Parents are prepared before their inputs, the reverse of the release. Going over a tree
    // again is cheap, as the clip playable and the layer mixer skip memory they have already
    // prepared.
    playable->PrepareAnimationMemory(context);
    for (int32_t i = 0; i < playable->GetInputCount(); ++i)
        PrepareAnimationMemoryTree(playable->GetAnimationInput(i), context);
}
}  // namespace animation
}  // namespace kinetra
