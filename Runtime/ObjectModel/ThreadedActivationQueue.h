#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/LoadingObjectTable.h"
#include "Runtime/ObjectModel/ThreadedActivationEntry.h"

// The objects read on loading threads and waiting for integration, by instance ID. The objects
// of the running file load's preallocated range (and what is left of the previous one) sit in
// a table indexed by instance ID; every other object in a hash map. Used under the persistent
// manager's queue lock, except FindObjectWithoutLock.
class ThreadedActivationQueue
{
public:
    ThreadedActivationQueue();

    ThreadedActivationEntry* Find(int32_t instanceID)
    {
        if (m_Range.Covers(instanceID))
            return m_Range.Find(instanceID);
        auto found = m_Map.find(instanceID);
        return found != m_Map.end() ? &found->second : nullptr;
    }
    // The entry, and whether it is new. A new entry has no object yet: the caller gives it one
    // with SetObject or takes it out again with Erase before releasing the lock.
    // Inline: a load inserts every object it produces, nearly all of them into its range.
    std::pair<ThreadedActivationEntry*, bool> Insert(int32_t instanceID)
    {
        if (m_Range.Covers(instanceID))
        {
            ThreadedActivationEntry& slot = m_Range.Slot(instanceID);
            return {&slot, slot.object == nullptr};
        }
        return InsertIntoMap(instanceID);
    }
    void SetObject(int32_t instanceID, ThreadedActivationEntry& entry, Object* object)
    {
        if (m_Range.Covers(instanceID))
            m_Range.SetObject(entry, object);
        else
            entry.object = object;
    }
    // The entry pointer comes from Find or Insert under the same hold of the lock. An entry of
    // the hash map stays where it is until something is inserted.
    void Erase(int32_t instanceID, ThreadedActivationEntry& entry);
    void Clear();
    size_t Size() const { return m_Map.size() + m_Range.Size(); }
    bool Empty() const { return Size() == 0; }
    // Room in the hash map for that many more entries of instance IDs outside the table, so
    // that queueing them does not rehash the map on the way.
    void ReserveOutsideRange(size_t additionalEntries);

    // Calls visit(instanceID, entry) for every entry.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& entry : m_Map)
            visit(entry.first, entry.second);
        m_Range.ForEach(visit);
    }

    // The load's range, under the loading lock and the queue lock. Entries left from an earlier
    // range move to the hash map. False when the range gets no table; its objects then go to the
    // hash map like any other.
    bool OpenRange(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount);
    void CloseRange() { m_Range.Close(); }
    // For the loading thread of the open range only, without the queue lock.
    bool IsInOpenRange(int32_t instanceID) const { return m_Range.IsOpen() && m_Range.Covers(instanceID); }
    Object* FindObjectWithoutLock(int32_t instanceID) const { return m_Range.FindObjectWithoutLock(instanceID); }
    bool CompleteWithoutLock(int32_t instanceID, const Object& object, const TypeTree* storedTypeTree,
                             bool usedCheckedReader)
    {
        return m_Range.CompleteWithoutLock(instanceID, object, storedTypeTree, usedCheckedReader);
    }
    // The open range's table slots, one per local identifier; null when it has none.
    const ThreadedActivationEntry* OpenRangeSlots() const { return m_Range.IsOpen() ? m_Range.Slots() : nullptr; }

private:
    using HashMap =
        google::dense_hash_map<int32_t, ThreadedActivationEntry, InstanceIDHash, std::equal_to<int32_t>,
                               FixedLabelStlAllocator<std::pair<const int32_t, ThreadedActivationEntry>, kMemSerialization>>;
    static HashMap MakeHashMap();
    std::pair<ThreadedActivationEntry*, bool> InsertIntoMap(int32_t instanceID);

    HashMap m_Map;
    LoadingObjectTable m_Range;
};
