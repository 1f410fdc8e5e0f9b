#pragma once

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ThreadedActivationEntry.h"

struct ClassRecord;

inline __attribute__((noinline)) void ReportUnproducibleClass(int classID)
{
    ErrorString(FormatString("Could not produce class with ID %d.\nThis could be caused by a class being stripped from "
                             "the build even though it is needed. Try disabling 'Strip Engine Code' in Player Settings.",
                             classID));
}

// The object for a queue entry under the queue mutex: the one it holds already, or, for a new
// entry, a new object with the entry started for it; the caller then stores it into the entry (or
// drops the entry when none could be produced). Inline: a load's batches run it for every object
// they list.
inline __attribute__((always_inline)) Object* QueuedOrProduced(ThreadedActivationEntry found, bool inserted,
                                                               int instanceID, int classID, MemoryLabel label,
                                                               bool readRequested, const ClassRecord* record)
{
    if (!inserted)
    {
        Object* queued = found.GetObject();
        if (readRequested && queued != nullptr)
            found.SetReadRequested();
        return queued;
    }
    Object* object = Object::ProduceOfClass(record, instanceID, label, kCreateObjectFromNonMainThread);
    if (object == nullptr)
    {
        ReportUnproducibleClass(classID);
        return nullptr;
    }
    static_assert(kLargestClassID <= int(ThreadedActivationState::kClassIDMask),
                  "a queued object's class must fit its state word");
    found.Start(object->GetClassID(), readRequested);
    return object;
}

