#include "Runtime/ObjectModel/ThreadedActivationQueue.h"

namespace
{
constexpr size_t kHashMapInitialBuckets = 32;
constexpr float kHashMapMaxLoad = 0.7f;
}

ThreadedActivationQueue::HashMap ThreadedActivationQueue::MakeHashMap()
{
    HashMap map(kHashMapInitialBuckets);
    map.set_empty_key(kInstanceIDMapEmptyKey);
    map.set_deleted_key(kInstanceIDMapDeletedKey);
    // Fuller than the default half: a scene's worth of entries takes half the memory, and
    // the lookups of one load stay short since its instance IDs are neighbours.
    map.max_load_factor(kHashMapMaxLoad);
    return map;
}

ThreadedActivationQueue::ThreadedActivationQueue() : m_Map(MakeHashMap()) {}

std::pair<ThreadedActivationEntry, bool> ThreadedActivationQueue::InsertIntoMap(int32_t instanceID)
{
    // One probe finds the entry or the place for it.
    auto [found, inserted] = m_Map.insert(std::make_pair(instanceID, ThreadedActivationRecord{}));
    return {ThreadedActivationEntry(found->second), inserted};
}

void ThreadedActivationQueue::Erase(int32_t instanceID, ThreadedActivationEntry entry)
{
    if (m_Range.Covers(instanceID))
        m_Range.Erase(instanceID, entry);
    else
        m_Map.erase(instanceID);
}

void ThreadedActivationQueue::Clear()
{
    // A map sized for a whole scene would otherwise stay that large until the next clear.
    HashMap fresh = MakeHashMap();
    m_Map.swap(fresh);
    m_Range.Clear();
}

void ThreadedActivationQueue::ReserveOutsideRange(size_t additionalEntries)
{
    if (additionalEntries != 0)
        m_Map.resize(m_Map.size() + additionalEntries);
}

bool ThreadedActivationQueue::OpenRange(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount)
{
    if (m_Range.Size() != 0)
    {
        // The table keeps no stored type tree: the moved entries have none.
        m_Range.ForEach([this](int32_t instanceID, const ThreadedActivationEntry& entry) {
            ThreadedActivationRecord& record = m_Map[instanceID];
            record.object = entry.GetObject();
            record.state = entry.GetState();
            record.storedTypeTree = nullptr;
        });
        m_Range.Clear();
    }
    return m_Range.Open(firstInstanceID, largestLocalIdentifier, objectCount);
}
