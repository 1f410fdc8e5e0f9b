/*
 * Defines the compiled records for states, transitions, their conditions and selector states,
 * together with how each is read and written. A StateConstant owns its transitions and blend trees
 * through offset links, and transitions own their conditions the same way. The order of calls in
 * each Transfer is the stored field order, so it has to stay fixed. StateConstant also carries a
 * version: after its regular fields are read, older data is upgraded in place, using leaf infos
 * that exist only in that data.
 */
#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/BlendTrees/BlendTreeConstant.h"
#include "Runtime/AnimationStateMachines/Blob/BlobTransfer.h"

namespace kinetra
{
namespace animation
{
// These numbers are stored through m_ConditionMode, so existing ones must keep their meaning. The
// sequence skips 5.
enum ConditionMode : uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

// Stored as a signed 32-bit value in TransitionConstant. The last two differ only in which side
// comes first.
enum InterruptionSource : int32_t
{
    kInterruptionNone = 0,
    kInterruptionSource = 1,
    kInterruptionDestination = 2,
    kInterruptionSourceThenDestination = 3,
    kInterruptionDestinationThenSource = 4,
};

// Destinations from here on name selector states.
inline constexpr uint32_t kSelectorStateEncoding = 30000;

struct ConditionConstant
{
    // Held as a raw integer and not as the enum, so a stored number outside ConditionMode is kept
    // as it is; code that switches on it needs a default case.
    uint32_t m_ConditionMode = kConditionIf;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    // The allocator is unnamed because a condition has no arrays or links; the parameter keeps the
    // same signature as the other records here.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator&)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant
{
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    // Shares one number range between two kinds of target, split at kSelectorStateEncoding: 12
    // names an ordinary state, while 30000 and above name selector states. Test the range before
    // using it as a state index.
    uint32_t m_DestinationState = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    // Has a value even when m_HasExitTime is false, so the flag and not this number tells whether
    // an exit time applies.
    float m_ExitTime = 0.9f;
    bool m_HasExitTime = false;
    bool m_HasFixedDuration = false;
    int32_t m_InterruptionSource = kInterruptionNone;
    bool m_OrderedInterruption = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_ConditionConstantArray, "m_ConditionConstantArray", allocator);
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
        transfer.Transfer(m_HasExitTime, "m_HasExitTime");
        // Padding after this pair of bools puts the integer that follows on an aligned position.
        // The second pair below ends the record the same way, so a new bool has to go before the
        // flagged one of its group.
        transfer.Transfer(m_HasFixedDuration, "m_HasFixedDuration", kMetaFlagAlignBytes);
        transfer.Transfer(m_InterruptionSource, "m_InterruptionSource");
        transfer.Transfer(m_OrderedInterruption, "m_OrderedInterruption");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf", kMetaFlagAlignBytes);
    }
};

struct SelectorTransitionConstant
{
    uint32_t m_Destination = 0;
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;

    static const char* GetTypeString() { return "SelectorTransitionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        // The destination comes before the conditions here, the reverse of TransitionConstant; the
        // two orders are not interchangeable.
        transfer.Transfer(m_Destination, "m_Destination");
        TransferBlobArray(transfer, m_ConditionConstantArray, "m_ConditionConstantArray", allocator);
    }
};

struct SelectorStateConstant
{
    BlobArray<OffsetPtr<SelectorTransitionConstant>> m_TransitionConstantArray;
    uint32_t m_FullPathID = 0;
    bool m_IsEntry = false;

    static const char* GetTypeString() { return "SelectorStateConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_TransitionConstantArray, "m_TransitionConstantArray", allocator);
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_IsEntry, "m_IsEntry", kMetaFlagAlignBytes);
    }
};

// Only in old stored states: the clip IDs of one motion set, turned into clip indices on read.
struct LeafInfoConstant
{
    // An ID's position gives its clip index: with m_IndexOffset 5, the ID at position 2 becomes
    // index 7.
    BlobArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_IDArray, "m_IDArray", allocator);
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};

struct StateConstant
{
    // The current layout number. UpgradeStoredState compares the stored version with 1 and 2, so
    // raise this when a change to the fields needs a new upgrade step.
    static constexpr int kVersion = 3;

    BlobArray<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // Its length is the state's motion-set count. RemapClipIDs uses the smaller of this and the
    // stored leaf-info count.
    BlobArray<int32_t> m_BlendTreeConstantIndexArray;
    BlobArray<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_TagID = 0;
    uint32_t m_SpeedParamID = 0;
    uint32_t m_MirrorParamID = 0;
    uint32_t m_CycleOffsetParamID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_WriteDefaultValues = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        transfer.SetVersion(kVersion);
        TransferBlobArray(transfer, m_TransitionConstantArray, "m_TransitionConstantArray", allocator);
        TransferBlobArray(transfer, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray", allocator);
        TransferBlobArray(transfer, m_BlendTreeConstantArray, "m_BlendTreeConstantArray", allocator);
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_SpeedParamID, "m_SpeedParamID");
        transfer.Transfer(m_MirrorParamID, "m_MirrorParamID");
        transfer.Transfer(m_CycleOffsetParamID, "m_CycleOffsetParamID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_WriteDefaultValues, "m_WriteDefaultValues");
        transfer.Transfer(m_Loop, "m_Loop");
        // One align flag closes the run of four bools.
        transfer.Transfer(m_Mirror, "m_Mirror", kMetaFlagAlignBytes);
        // Chosen at compile time, so other transfer types do not need the version query. It must
        // stay after the fields above, because the upgrade resets m_CycleOffset and rewrites nodes
        // in the blend trees just read.
        if constexpr (blobtransfer::kChecked<TransferFunction>)
            UpgradeStoredState(transfer, allocator);
    }

    // Stored clip IDs of version 2 and older become clip indices through the stored leaf infos.
    void RemapClipIDs(const BlobArray<LeafInfoConstant>& leafInfo);

private:
    // The steps accumulate: data of version 1 takes both, version 2 only the second, version 3
    // neither.
    template <class TransferFunction>
    void UpgradeStoredState(TransferFunction& transfer, memory::Allocator& allocator)
    {
        if (transfer.IsVersionSmallerOrEqual(1))
            m_CycleOffset = 0.0f;
        if (transfer.IsVersionSmallerOrEqual(2))
        {
            // Local because the leaf infos serve just this conversion and are not part of the
            // current state layout.
            BlobArray<LeafInfoConstant> leafInfo;
            TransferBlobArray(transfer, leafInfo, "m_LeafInfoArray", allocator);
            // Each node is matched by the ID it had when read, so a freshly assigned index is not
            // remapped again. An ID found in no leaf info stays unchanged, and if it occurs more
            // than once the last match wins.
            RemapClipIDs(leafInfo);
        }
    }
};
}  // namespace animation
}  // namespace kinetra
