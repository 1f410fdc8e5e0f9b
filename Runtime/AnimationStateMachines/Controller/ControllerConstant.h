/*
 * Lays out the compiled form of an animator controller as a tree of records joined by offset
 * links, so the whole tree can sit in one blob. ControllerConstant is the root; it reaches its
 * layers, state machines and value descriptions, and each layer picks a state machine by index
 * instead of owning one. Each Transfer walks its members in a fixed order and passes the allocator
 * down to wherever an array or linked record needs storage. CreateControllerMemory later reads
 * this tree to size and fill the mutable state of one instance.
 */
#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/BlobTransfer.h"
#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

namespace kinetra
{
namespace animation
{
// One weighted entry of a skeleton mask, keyed by a path hash. It holds no links, so its Transfer
// takes no allocator, unlike the records that own arrays.
struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    BlobArray<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_Data, "m_Data", allocator);
    }
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    // Kept as a plain 32-bit integer, which fixes its stored width.
    int32_t m_LayerBlendingMode = 0;
    // Copied into the instance's m_LayerWeights when its memory is created; later weight changes
    // happen there and leave this value alone.
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferBlobPointer(transfer, m_SkeletonMask, "m_SkeletonMask", allocator);
        transfer.Transfer(m_Binding, "m_Binding");
        // The name passed here includes the cast text and so differs from the member name. It is
        // the name the transfer sees, so tidying it would change how the field is identified.
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        // The align flag sits on the last of the two bools, so padding follows the pair and not
        // each bool.
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming", kMetaFlagAlignBytes);
    }
};

struct StateMachineConstant
{
    BlobArray<OffsetPtr<StateConstant>> m_StateConstantArray;
    BlobArray<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    BlobArray<OffsetPtr<SelectorStateConstant>> m_SelectorStateConstantArray;
    // Becomes m_CurrentStateIndex of a new StateMachineMemory, converted to a signed integer.
    uint32_t m_DefaultState = 0;
    // Sizes the per-motion-set weights of an instance, after UsableMotionSetCount caps it: 3 stays
    // 3, 500 becomes 64.
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_StateConstantArray, "m_StateConstantArray", allocator);
        TransferBlobArray(transfer, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray", allocator);
        TransferBlobArray(transfer, m_SelectorStateConstantArray, "m_SelectorStateConstantArray", allocator);
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

// The root of a controller's compiled state machines: one relocatable blob.
struct ControllerConstant
{
    // The count also sizes the layer weights and the goto requests of an instance. Entries may be
    // null; such a layer starts with weight 0.
    BlobArray<OffsetPtr<LayerConstant>> m_LayerArray;
    BlobArray<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    // May be null. When present it is copied over the array that CreateValueArray builds from
    // m_Values, so the two must describe the same set of values.
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_LayerArray, "m_LayerArray", allocator);
        TransferBlobArray(transfer, m_StateMachineArray, "m_StateMachineArray", allocator);
        TransferBlobPointer(transfer, m_Values, "m_Values", allocator);
        TransferBlobPointer(transfer, m_DefaultValues, "m_DefaultValues", allocator);
    }
};
}  // namespace animation
}  // namespace kinetra
