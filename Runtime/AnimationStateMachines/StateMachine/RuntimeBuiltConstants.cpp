/*
 * Frees controller constants that were allocated record by record, walking down the links and
 * releasing what a record holds before the record itself. DestroyControllerConstant drives the
 * whole walk, while the functions for a state and for a state machine free only part of what they
 * link to and rely on the caller for the rest. The same allocator must have supplied everything.
 * Links are not cleared or compared, so a record may be linked from one place only, or it would be
 * freed twice.
 */
#include "Runtime/AnimationStateMachines/StateMachine/RuntimeBuiltConstants.h"

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
namespace
{
// Fits records that own nothing further; arrays inside a record have to be freed before this call,
// because it drops the last link to them.
template <class T>
void DestroyRecordArray(BlobArray<OffsetPtr<T>>& array, memory::Allocator& allocator)
{
    for (OffsetPtr<T>& record : array)
        DeleteBlobRecord(record.Get(), allocator);
    DeleteBlobArray(array, allocator);
}

void DestroyTransition(TransitionConstant* transition, memory::Allocator& allocator)
{
    if (transition == nullptr)
        return;
    DestroyRecordArray(transition->m_ConditionConstantArray, allocator);
    DeleteBlobRecord(transition, allocator);
}

void DestroySelector(SelectorStateConstant* selector, memory::Allocator& allocator)
{
    if (selector == nullptr)
        return;
    // The conditions need a pass of their own, since DestroyRecordArray below deletes the
    // transition records without looking inside them.
    for (OffsetPtr<SelectorTransitionConstant>& transition : selector->m_TransitionConstantArray)
    {
        if (!transition.IsNull())
            DestroyRecordArray(transition->m_ConditionConstantArray, allocator);
    }
    DestroyRecordArray(selector->m_TransitionConstantArray, allocator);
    DeleteBlobRecord(selector, allocator);
}
}  // namespace

// Can be called on its own for a tree that no state links to. A tree still linked from a state
// must not be reached again through that state.
void DestroyBlendTreeConstant(BlendTreeConstant* tree, memory::Allocator& allocator)
{
    if (tree == nullptr)
        return;
    for (OffsetPtr<BlendTreeNodeConstant>& link : tree->m_NodeArray)
    {
        BlendTreeNodeConstant* node = link.Get();
        if (node == nullptr)
            continue;
        DeleteBlobArray(node->m_ChildIndices, allocator);
        // The three kinds of blend data are tested independently rather than by the node's type,
        // so whichever blocks are present get freed.
        if (Blend1dDataConstant* data = node->m_Blend1dData.Get())
        {
            DeleteBlobArray(data->m_ChildThresholdArray, allocator);
            DeleteBlobRecord(data, allocator);
        }
        if (BlendDirectDataConstant* data = node->m_BlendDirectData.Get())
        {
            DeleteBlobArray(data->m_ChildBlendEventIDArray, allocator);
            DeleteBlobRecord(data, allocator);
        }
        if (Blend2dDataConstant* data = node->m_Blend2dData.Get())
        {
            DeleteBlobArray(data->m_ChildPositionArray, allocator);
            DeleteBlobArray(data->m_ChildMagnitudeArray, allocator);
            DeleteBlobArray(data->m_ChildPairVectorArray, allocator);
            DeleteBlobArray(data->m_ChildPairAvgMagInvArray, allocator);
            // The lists are stored by value in the outer array, so only their inner arrays are
            // freed one by one, and this must happen before the outer array goes.
            for (MotionNeighborList& list : data->m_ChildNeighborListArray)
                DeleteBlobArray(list.m_NeighborArray, allocator);
            DeleteBlobArray(data->m_ChildNeighborListArray, allocator);
            DeleteBlobRecord(data, allocator);
        }
        DeleteBlobRecord(node, allocator);
    }
    // Holds only the links, which the loop above was still reading.
    DeleteBlobArray(tree->m_NodeArray, allocator);
    DeleteBlobRecord(tree, allocator);
}

void DestroyStateConstant(StateConstant* state, memory::Allocator& allocator)
{
    if (state == nullptr)
        return;
    for (OffsetPtr<TransitionConstant>& transition : state->m_TransitionConstantArray)
        DestroyTransition(transition.Get(), allocator);
    DeleteBlobArray(state->m_TransitionConstantArray, allocator);
    DeleteBlobArray(state->m_BlendTreeConstantIndexArray, allocator);
    // Frees the array of links but not the blend trees behind them. Destroy the trees first, while
    // the state can still lead to them.
    DeleteBlobArray(state->m_BlendTreeConstantArray, allocator);
    DeleteBlobRecord(state, allocator);
}

void DestroyStateMachineConstant(StateMachineConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The states themselves are not freed here, only the links to them, unlike the transitions and
    // selectors below, which the machine does free in full.
    DeleteBlobArray(constant->m_StateConstantArray, allocator);
    for (OffsetPtr<TransitionConstant>& transition : constant->m_AnyStateTransitionConstantArray)
        DestroyTransition(transition.Get(), allocator);
    DeleteBlobArray(constant->m_AnyStateTransitionConstantArray, allocator);
    for (OffsetPtr<SelectorStateConstant>& selector : constant->m_SelectorStateConstantArray)
        DestroySelector(selector.Get(), allocator);
    DeleteBlobArray(constant->m_SelectorStateConstantArray, allocator);
    DeleteBlobRecord(constant, allocator);
}

void DestroyControllerConstant(ControllerConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // Blend trees, then states, then the state machine, as they were built.
    for (OffsetPtr<StateMachineConstant>& machine : constant->m_StateMachineArray)
    {
        if (machine.IsNull())
            continue;
        // This loop supplies what DestroyStateMachineConstant leaves out. It has to run before
        // that call, which deletes the array being walked.
        for (OffsetPtr<StateConstant>& state : machine->m_StateConstantArray)
        {
            if (state.IsNull())
                continue;
            // The trees are reachable only through the state, so they go before it.
            for (OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
                DestroyBlendTreeConstant(tree.Get(), allocator);
            DestroyStateConstant(state.Get(), allocator);
        }
        DestroyStateMachineConstant(machine.Get(), allocator);
    }
    for (OffsetPtr<LayerConstant>& layer : constant->m_LayerArray)
    {
        if (!layer.IsNull())
        {
            // The mask belongs to its layer and is optional; its data array goes first, then the
            // mask, then the layer.
            if (SkeletonMask* mask = layer->m_SkeletonMask.Get())
            {
                DeleteBlobArray(mask->m_Data, allocator);
                DeleteBlobRecord(mask, allocator);
            }
            DeleteBlobRecord(layer.Get(), allocator);
        }
    }
    DestroyValueArray(constant->m_DefaultValues.Get(), allocator);
    DestroyValueArrayConstant(constant->m_Values.Get(), allocator);
    // Both arrays hold only links to records already freed above, so they can go now, with the
    // controller record last.
    DeleteBlobArray(constant->m_LayerArray, allocator);
    DeleteBlobArray(constant->m_StateMachineArray, allocator);
    DeleteBlobRecord(constant, allocator);
}
}  // namespace animation
}  // namespace kinetra
