#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ObjectModel/LoadingTablePage.h"
#include "Runtime/ObjectModel/SerializedFile.h"

// The table of the file of a load's preallocated range, when the load may find its objects there
// by place: the range's local identifiers lead straight to their entries in a table numbered
// without gaps. Empty when that file is not open or has destroyed objects to skip.
struct RangeFileTable
{
    const SerializedObjectInfo* entries = nullptr;
    size_t size = 0;
    int64_t firstPathID = 0;
    // The range: its first instance ID and one past its largest local identifier (none: 0).
    uint32_t firstInstanceID = 0;
    uint32_t localCount = 0;

    // The entry of an instance ID of the range, or null (the general look-up then decides). The
    // range's local identifiers are its slots, one per even ID from the first.
    const SerializedObjectInfo* Find(int32_t instanceID) const
    {
        const uint32_t localIdentifier = SlotFromInstanceID(instanceID, firstInstanceID);
        const uint64_t index = uint64_t(localIdentifier) - uint64_t(firstPathID);
        if (localIdentifier >= localCount || index >= size)
            return nullptr;
        const SerializedObjectInfo* entry = &entries[index];
        return entry->pathID == int64_t(localIdentifier) ? entry : nullptr;
    }
};
