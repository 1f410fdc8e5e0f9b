#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Object;

// The objects of one file load that wait in the activation queue, indexed by their place in the
// load's preallocated instance-ID range (first + 2 * local identifier). It mirrors the queue for
// that range exactly: an object is remembered when it is queued and forgotten whenever it leaves
// the queue, both under the queue's lock, so a reference among the load's own objects is answered
// without that lock or a hash probe.
//
// Reading is lock-free but only for the thread that loads (it holds the loading lock, under which
// the table is started and stopped); the slots are read and written atomically because another
// thread may take an object out of the queue meanwhile. A pointer read from a slot is as current
// as one read from the queue under its lock.
class LoadingObjectTable
{
public:
    LoadingObjectTable();

    // Both under the loading lock and the queue lock. Start answers false (and the table stays
    // off) when the range is too sparse for its object count to be worth a slot per identifier.
    bool Start(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount);
    void Stop();

    bool Covers(int32_t instanceID) const
    {
        return instanceID >= m_FirstInstanceID && instanceID < m_EndInstanceID &&
               ((instanceID - m_FirstInstanceID) & 1) == 0;
    }
    // The queued object of a covered instance ID, or null when it is not in the queue.
    Object* Find(int32_t instanceID) const;

    // Under the queue lock; IDs outside the range are ignored.
    void Remember(int32_t instanceID, Object* object);
    void Forget(int32_t instanceID);
    void ForgetAll();

private:
    size_t SlotOf(int32_t instanceID) const { return size_t(instanceID - m_FirstInstanceID) >> 1; }

    dynamic_array<Object*> m_Slots;
    int32_t m_FirstInstanceID = 0;
    int32_t m_EndInstanceID = 0;   // empty range: the table is off
};
