/*
 * Maps a state on a layer to a slice of one shared index array, and lets a single Transfer method
 * per type serve whatever operation the transfer object performs. The description transfers its
 * ranges first and its indices second. The ranges go through a helper that picks its branch at
 * compile time from the transfer type: a layout description built from one sample entry, a read
 * that checks the stored count before it allocates, or a plain call for the rest.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

class TypeTreeTransfer;
class CheckedReadTransfer;

namespace kinetra
{
namespace animation
{
// A state (its full path hash, or a state machine's selector state's) on one layer.
struct StateKey
{
    uint32_t m_StateID = 0;
    int32_t m_LayerIndex = -1;

    static const char* GetTypeString() { return "StateKey"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateID, "m_StateID");
        transfer.Transfer(m_LayerIndex, "m_LayerIndex");
    }
};

// Which entries of the behaviour indices belong to a key.
struct StateRange
{
    // The slice starts here and runs for m_Count entries: start 4 with count 3 covers entries 4, 5
    // and 6 of the index array.
    uint32_t m_StartIndex = 0;
    uint32_t m_Count = 0;

    static const char* GetTypeString() { return "StateRange"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StartIndex, "m_StartIndex");
        transfer.Transfer(m_Count, "m_Count");
    }
};

using StateRangeEntry = std::pair<StateKey, StateRange>;

// Stored as a map but kept as entries in stored order (sorted by the writer): lookups
// binary-search them.
template <class TransferFunction, class Entries>
void TransferStoredOrderMap(TransferFunction& transfer, Entries& entries, const char* name)
{
    using Entry = typename Entries::value_type;
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.BeginTransfer(name, kCommonStringMap, &entries, 0);
        transfer.BeginArrayTransfer(kCommonStringArray, kCommonStringArray, 0);
        // One default entry is enough to describe the element layout, so the description comes out
        // the same for an empty container.
        Entry prototype{};
        transfer.Transfer(prototype, kCommonStringData);
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
    {
        const int found = transfer.BeginTransfer(name, kCommonStringMap, nullptr, false);
        if (found == 0)
            return;
        int32_t count = 0;
        // A negative result skips the array and leaves entries untouched, but still reaches the
        // EndTransfer that pairs with the BeginTransfer above.
        if (found > 0 && transfer.BeginArrayTransfer(kCommonStringArray, kCommonStringArray, count) != 0)
        {
            const size_t afterCount = transfer.GetCurrentPosition() + 4;
            const size_t end = transfer.GetStream().GetMaximumPosition();
            const uint64_t left = end > afterCount ? end - afterCount : 0;
            // An entry is four 4-byte fields, hence 16 bytes. With 40 bytes left, a count of 2
            // needs 32 and is read, while 3 needs 48 and is refused before anything is allocated.
            // Widening to 64 bits first keeps the product from overflowing.
            if (count >= 0 && static_cast<uint64_t>(count) * 16 <= left)
            {
                // Clearing first makes resize build every entry anew, so no value from an earlier
                // read survives in a field.
                entries.clear();
                entries.resize(static_cast<uint32_t>(count));
                for (Entry& entry : entries)
                    transfer.Transfer(entry, kCommonStringData);
            }
            else
            {
                transfer.GetStream().CheckRange(afterCount, static_cast<size_t>(static_cast<uint32_t>(count)) * 16);
            }
            transfer.EndArrayTransfer();
        }
        transfer.EndTransfer();
    }
    else
    {
        transfer.Transfer(entries, name);
    }
}

struct StateMachineBehaviourVectorDescription
{
    std::vector<StateRangeEntry> m_StateMachineBehaviourRanges;
    dynamic_array<uint32_t> m_StateMachineBehaviourIndices{kMemDynamicArray};

    static const char* GetTypeString() { return "StateMachineBehaviourVectorDescription"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferStoredOrderMap(transfer, m_StateMachineBehaviourRanges, "m_StateMachineBehaviourRanges");
        transfer.Transfer(m_StateMachineBehaviourIndices, "m_StateMachineBehaviourIndices");
    }
};
}  // namespace animation
}  // namespace kinetra
