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

    // The entry of a queued object, or none.
    ThreadedActivationEntry Find(int32_t instanceID)
    {
        if (m_Range.Covers(instanceID))
            return m_Range.Find(instanceID);
        auto found = m_Map.find(instanceID);
        return found != m_Map.end() ? ThreadedActivationEntry(found->second) : ThreadedActivationEntry();
    }
    // The entry, and whether it is new. A new entry has no object yet: the caller gives it one
    // with SetObject or takes it out again with Erase before releasing the lock.
    // Inline: a load inserts every object it produces, nearly all of them into its range.
    std::pair<ThreadedActivationEntry, bool> Insert(int32_t instanceID)
    {
        if (m_Range.Covers(instanceID))
        {
            const ThreadedActivationEntry slot = m_Range.Slot(instanceID);
            return {slot, slot.GetObject() == nullptr};
        }
        return InsertIntoMap(instanceID);
    }
    void SetObject(int32_t instanceID, ThreadedActivationEntry entry, Object* object)
    {
        if (m_Range.Covers(instanceID))
            m_Range.SetObject(instanceID, entry, object);
        else
            entry.StoreObject(object);
    }
    // The entry comes from Find or Insert under the same hold of the lock. An entry of the hash
    // map stays where it is until something is inserted.
    void Erase(int32_t instanceID, ThreadedActivationEntry entry);
    // Finds and erases in one step: calls take(entry) on the ID's entry, when it has one, just
    // before the entry goes. True when it had one.
    template <class TakeEntry>
    bool Take(int32_t instanceID, TakeEntry take)
    {
        if (m_Range.Covers(instanceID))
            return m_Range.Take(instanceID, take);
        auto found = m_Map.find(instanceID);
        if (found == m_Map.end())
            return false;
        take(ThreadedActivationEntry(found->second));
        m_Map.erase(found);
        return true;
    }
    // Take for a list of instance IDs, calling take(instanceID, entry); the runs of IDs in the
    // load table are walked there directly.
    template <class TakeEntry>
    void TakeEach(const int32_t* instanceIDs, size_t count, TakeEntry take)
    {
        size_t i = 0;
        while (i < count)
        {
            i += m_Range.TakeRun(instanceIDs + i, count - i, take);
            if (i == count)
                return;
            const int32_t instanceID = instanceIDs[i++];
            Take(instanceID, [&take, instanceID](const ThreadedActivationEntry& entry) { take(instanceID, entry); });
        }
    }
    // The open range's part of a list to produce into, from its first ID on: see
    // LoadingObjectTable::FillRun.
    template <class Fill>
    size_t FillOpenRangeRun(const int32_t* instanceIDs, size_t count, Fill fill)
    {
        return m_Range.FillRun(instanceIDs, count, fill);
    }
    // For producers that fill runs of slots apart, beside each other: see LoadingObjectTable::FillRunApart.
    template <class Fill>
    size_t FillOpenRangeRunApart(const int32_t* instanceIDs, size_t count, Fill fill,
                                 dynamic_array<uint32_t>& counts) const
    {
        return m_Range.FillRunApart(instanceIDs, count, fill, counts);
    }
    void AddOpenRangeCounts(const dynamic_array<uint32_t>& counts) { m_Range.AddCounts(counts); }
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
        // The entries are handed out for reading only.
        for (const auto& entry : m_Map)
            visit(entry.first, ThreadedActivationEntry(const_cast<ThreadedActivationRecord&>(entry.second)));
        m_Range.ForEach(visit);
    }

    // The load's range, under the loading lock and the queue lock. Entries left from an earlier
    // range move to the hash map. False when the range gets no table; its objects then go to the
    // hash map like any other.
    bool OpenRange(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount);
    void CloseRange() { m_Range.Close(); }
    // For the loading thread of the open range only, without the queue lock.
    bool IsInOpenRange(int32_t instanceID) const { return m_Range.CoversWhileOpen(instanceID); }
    // The IDs of a list other than 0 that IsInOpenRange does not answer true for.
    size_t CountOutsideOpenRange(const int32_t* instanceIDs, size_t count) const
    {
        return m_Range.CountNotCoveredWhileOpen(instanceIDs, count);
    }
    Object* FindObjectWithoutLock(int32_t instanceID) const { return m_Range.FindObjectWithoutLock(instanceID); }
    LoadingObjectTable::OpenRangeCompletion CompletionWhileOpen() const { return m_Range.CompletionWhileOpen(); }
    // The open range's table pages (slot = local identifier); none when it has none.
    LoadingTablePages OpenRangePages() const { return m_Range.IsOpen() ? m_Range.Pages() : LoadingTablePages{}; }
    // Pages of the table holding memory now.
    size_t RangePageCount() const { return m_Range.AllocatedPageCount(); }

private:
    using HashMap =
        google::dense_hash_map<int32_t, ThreadedActivationRecord, InstanceIDHash, std::equal_to<int32_t>,
                               FixedLabelStlAllocator<std::pair<const int32_t, ThreadedActivationRecord>, kMemSerialization>>;
    static HashMap MakeHashMap();
    std::pair<ThreadedActivationEntry, bool> InsertIntoMap(int32_t instanceID);

    HashMap m_Map;
    LoadingObjectTable m_Range;
};
