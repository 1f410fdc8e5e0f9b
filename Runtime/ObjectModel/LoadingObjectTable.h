#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ThreadedActivationEntry.h"

// The activation-queue entries of one file load's preallocated instance-ID range, indexed by
// their place in it (first + 2 * local identifier): finding, adding and removing one of the
// load's objects is an index operation instead of a hash probe. A slot holds an entry exactly
// while its object pointer is set.
//
// Changed only under the queue's lock. While the range is open (its load runs, under the
// loading lock), the loading thread may also read a slot's object without the queue's lock;
// object pointers are therefore read and written atomically, since another thread may take an
// object out of the queue meanwhile. A pointer read so is as current as one read under the
// lock. The slots stay allocated while the range is open; once it is closed they are freed as
// soon as no entry is left.
class LoadingObjectTable
{
public:
    LoadingObjectTable();

    // Under the loading lock and the queue lock, on an empty table. Answers false (and the table
    // stays unused) when the range is too sparse for its object count to be worth a slot per
    // identifier, or when its slots cannot be had.
    bool Open(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount);
    // Ends the lock-free reads; the entries stay.
    void Close();
    bool IsOpen() const { return m_Open; }

    bool Covers(int32_t instanceID) const
    {
        return instanceID >= m_FirstInstanceID && instanceID < m_EndInstanceID &&
               ((instanceID - m_FirstInstanceID) & 1) == 0;
    }
    size_t Size() const { return m_Count; }

    // The rest under the queue lock, for covered instance IDs only.
    // The entry of a queued object, or null.
    ThreadedActivationEntry* Find(int32_t instanceID);
    // The slot for a new entry; the caller sets its object with SetObject (counting it) or
    // leaves the slot empty.
    ThreadedActivationEntry& Slot(int32_t instanceID) { return m_Slots[SlotOf(instanceID)]; }
    void SetObject(ThreadedActivationEntry& entry, Object* object);
    void Erase(ThreadedActivationEntry& entry);
    // Every entry gone; the slots are freed when the range is closed.
    void Clear();

    // The open range's queued object of a covered instance ID, without the queue lock.
    Object* FindObjectWithoutLock(int32_t instanceID) const;
    // For the loading thread of the open range, without the queue lock: records the read of the
    // covered instance ID's object and marks its entry complete. Sound because nothing else
    // writes an entry that is not complete while its range is open: other threads take only
    // complete entries out of the queue, and everything that empties the table or produces into
    // it runs under the loading lock. False (nothing done) when the slot holds another object.
    bool CompleteWithoutLock(int32_t instanceID, const Object& object, const TypeTree* storedTypeTree,
                             bool usedCheckedReader);
    // The slots, one per local identifier of the open range; stay in place while it is open.
    const ThreadedActivationEntry* Slots() const { return m_Slots.data(); }

    // Calls visit(instanceID, entry) for every entry, in instance-ID order.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        if (m_Count == 0)
            return;
        for (size_t i = 0; i < m_Slots.size(); ++i)
        {
            if (m_Slots[i].object != nullptr)
                visit(int32_t(m_FirstInstanceID + int32_t(i) * 2), m_Slots[i]);
        }
    }

private:
    size_t SlotOf(int32_t instanceID) const { return size_t(instanceID - m_FirstInstanceID) >> 1; }
    void FreeIfUnused();

    dynamic_array<ThreadedActivationEntry> m_Slots;
    size_t m_Count = 0;
    int32_t m_FirstInstanceID = 0;
    int32_t m_EndInstanceID = 0;   // empty range: no slots
    bool m_Open = false;
};
