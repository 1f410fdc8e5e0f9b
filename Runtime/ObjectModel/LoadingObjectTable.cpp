#include "Runtime/ObjectModel/LoadingObjectTable.h"

#include <atomic>

namespace
{
// A file whose identifiers are spread far wider than its objects gets no table: a slot per
// identifier would cost more memory than the queue's probes cost time.
constexpr int64_t kMostSlotsPerObject = 4;
constexpr int64_t kSlotsAlwaysAllowed = 1024;

void StoreObject(ThreadedActivationEntry& entry, Object* object)
{
    std::atomic_ref<Object*>(entry.object).store(object, std::memory_order_release);
}

// The object pointer is left to StoreObject: a lock-free reader may be reading it.
void EmptyEntry(ThreadedActivationEntry& entry)
{
    StoreObject(entry, nullptr);
    entry.storedTypeTree = nullptr;
    entry.classID = 0;
    entry.usedCheckedReader = false;
    entry.SetCompleted(false);
    entry.readRequested = false;
}
}

LoadingObjectTable::LoadingObjectTable() : m_Slots(kMemSerialization) {}

bool LoadingObjectTable::Open(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount)
{
    if (m_Count != 0 || m_Open)
        return false;
    const int64_t slotCount = largestLocalIdentifier + 1;
    if (largestLocalIdentifier < 0 || slotCount > int64_t(objectCount) * kMostSlotsPerObject + kSlotsAlwaysAllowed)
        return false;
    m_Slots.clear();
    m_Slots.resize(size_t(slotCount));
    if (m_Slots.size() != size_t(slotCount))
    {
        FreeIfUnused();
        return false;
    }
    m_FirstInstanceID = firstInstanceID;
    m_EndInstanceID = int32_t(int64_t(firstInstanceID) + slotCount * 2);
    m_Open = true;
    return true;
}

void LoadingObjectTable::Close()
{
    m_Open = false;
    FreeIfUnused();
}

void LoadingObjectTable::FreeIfUnused()
{
    if (m_Open || m_Count != 0)
        return;
    m_FirstInstanceID = 0;
    m_EndInstanceID = 0;
    m_Slots = dynamic_array<ThreadedActivationEntry>(m_Slots.label());
}

ThreadedActivationEntry* LoadingObjectTable::Find(int32_t instanceID)
{
    ThreadedActivationEntry& entry = m_Slots[SlotOf(instanceID)];
    return entry.object != nullptr ? &entry : nullptr;
}

void LoadingObjectTable::SetObject(ThreadedActivationEntry& entry, Object* object)
{
    if (entry.object == nullptr && object != nullptr)
        ++m_Count;
    StoreObject(entry, object);
}

void LoadingObjectTable::Erase(ThreadedActivationEntry& entry)
{
    if (entry.object == nullptr)
        return;
    EmptyEntry(entry);
    --m_Count;
    FreeIfUnused();
}

void LoadingObjectTable::Clear()
{
    if (m_Count != 0)
    {
        for (ThreadedActivationEntry& entry : m_Slots)
            EmptyEntry(entry);
        m_Count = 0;
    }
    FreeIfUnused();
}

Object* LoadingObjectTable::FindObjectWithoutLock(int32_t instanceID) const
{
    Object*& object = const_cast<Object*&>(m_Slots[SlotOf(instanceID)].object);
    return std::atomic_ref<Object*>(object).load(std::memory_order_acquire);
}

bool LoadingObjectTable::CompleteWithoutLock(int32_t instanceID, const Object& object, const TypeTree* storedTypeTree,
                                             bool usedCheckedReader)
{
    ThreadedActivationEntry& entry = m_Slots[SlotOf(instanceID)];
    if (std::atomic_ref<Object*>(entry.object).load(std::memory_order_relaxed) != &object)
        return false;
    entry.storedTypeTree = storedTypeTree;
    entry.usedCheckedReader = usedCheckedReader;
    entry.SetCompleted(true);
    return true;
}
