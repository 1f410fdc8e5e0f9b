#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/ObjectModel/LoadingTablePage.h"
#include "Runtime/ObjectModel/ThreadedActivationEntry.h"

// The preallocated instance-ID range of the file a thread is reading, set by the persistent
// manager only while that thread holds its loading lock and reads an object of that very file.
// Same-file references (file ID 0) to the range's local identifiers then need neither the
// conversion hooks nor the manager: the instance ID is first + 2 x local identifier, and the
// queued object sits in the load's table at the local identifier's slot.
struct LoadingReferenceRange
{
    LoadingReferenceRange() = default;
    LoadingReferenceRange(int32_t first, int64_t largest, LoadingTablePages tablePages)
        : firstInstanceID(first),
          largestLocalIdentifier(largest),
          pages(tablePages),
          queuedIdentifierLimit(tablePages.objects != nullptr && largest > 0 ? uint64_t(largest) : 0)
    {
    }

    // Whether a stored local identifier has a slot in the load's table: 1 up to the largest,
    // none without a table. One unsigned comparison: 0 and negative identifiers wrap past it.
    bool HasQueuedSlot(int64_t localIdentifier) const { return uint64_t(localIdentifier) - 1 < queuedIdentifierLimit; }

    int32_t firstInstanceID = 0;
    int64_t largestLocalIdentifier = -1;
    // The pages of the load's table of queued objects, one slot per local identifier; none when
    // the range has no table. Only object pointers and state words are read from it, atomically:
    // the main thread may take an object out of the queue meanwhile.
    LoadingTablePages pages;
    // The largest local identifier with a table slot, 0 when there is no table.
    uint64_t queuedIdentifierLimit = 0;
    // Set for a thread that reads beside the loading thread, which alone may take the general
    // path (it holds the loading lock): a reference the range cannot answer reads as null there
    // and sets this flag, and the loading thread reads the object again afterwards.
    bool* deferredRead = nullptr;
};

extern constinit thread_local const LoadingReferenceRange* t_LoadingReferenceRange;

// True, with the read marked deferred, when the calling thread reads beside the loading thread
// and so must not take the general path for a reference.
inline bool DefersGeneralReferenceRead()
{
    const LoadingReferenceRange* range = t_LoadingReferenceRange;
    if (range == nullptr || range->deferredRead == nullptr)
        return false;
    *range->deferredRead = true;
    return true;
}

// The instance ID of a same-file reference inside the range of the file being read, or 0 when
// the reference is not one (null included): the caller then takes the general path.
inline int32_t LoadingRangeInstanceID(int32_t fileID, int64_t pathID)
{
    const LoadingReferenceRange* range = t_LoadingReferenceRange;
    if (range == nullptr || fileID != 0 || pathID < 1 || pathID > range->largestLocalIdentifier)
        return 0;
    return range->firstInstanceID + static_cast<int32_t>(pathID) * 2;
}

// The local identifier an instance ID of the range stands for (the inverse of first + 2 x
// identifier), or -1 when the ID is none of the range's.
inline int64_t LoadingRangeLocalIdentifier(const LoadingReferenceRange& range, int32_t instanceID)
{
    const int64_t offset = int64_t(instanceID) - range.firstInstanceID;
    if (offset < 0 || (offset & 1) != 0 || (offset >> 1) > range.largestLocalIdentifier)
        return -1;
    return offset >> 1;
}

inline Object* LoadQueuedSlotObject(const LoadingReferenceRange& range, int64_t localIdentifier)
{
    return std::atomic_ref<Object*>(range.pages.ObjectAt(size_t(localIdentifier))).load(std::memory_order_acquire);
}

// The queued object of an instance ID of the range, or null when it is none of the range's or
// its slot is empty (the caller then takes the general path: not produced yet, or integrated).
inline Object* FindQueuedInLoadingRange(int32_t instanceID)
{
    const LoadingReferenceRange* range = t_LoadingReferenceRange;
    if (range == nullptr || range->pages.objects == nullptr)
        return nullptr;
    const int64_t localIdentifier = LoadingRangeLocalIdentifier(*range, instanceID);
    return localIdentifier >= 0 ? LoadQueuedSlotObject(*range, localIdentifier) : nullptr;
}

// A queued object of the range with its class as its table slot keeps it: checking the class of
// a reference then needs no look into the object, which a load's references reach in no useful
// order. The class is 0 when the slot was emptied meanwhile (the main thread took the object):
// the caller then asks the object itself.
struct QueuedReference
{
    Object* object = nullptr;
    int32_t classID = 0;
};

// The queued object a stored same-file reference names, straight from its local identifier:
// the same answer as converting it to its instance ID and looking that up, without the round
// trip. No object when the reference is not one of the range's (null included) or its slot is
// empty.
inline QueuedReference FindQueuedForStoredReference(int32_t fileID, int64_t pathID)
{
    const LoadingReferenceRange* range = t_LoadingReferenceRange;
    if (range == nullptr || fileID != 0 || !range->HasQueuedSlot(pathID))
        return {};
    const size_t page = LoadingTablePages::PageOf(size_t(pathID));
    const size_t place = LoadingTablePages::PlaceOf(size_t(pathID));
    QueuedReference found;
    found.object = std::atomic_ref<Object*>(range->pages.objects[page][place]).load(std::memory_order_acquire);
    if (found.object != nullptr)
    {
        const uint32_t state = std::atomic_ref<uint32_t>(range->pages.states[page][place]).load(std::memory_order_relaxed);
        found.classID = int32_t(state & ThreadedActivationState::kClassIDMask);
    }
    return found;
}
