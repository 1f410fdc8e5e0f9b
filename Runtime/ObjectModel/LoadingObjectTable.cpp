#include "Runtime/ObjectModel/LoadingObjectTable.h"

#include <atomic>

namespace
{
// A file whose identifiers are spread far wider than its objects gets no table: a slot per
// identifier would cost more memory than the queue's probes cost time.
constexpr int64_t kMostSlotsPerObject = 4;
constexpr int64_t kSlotsAlwaysAllowed = 1024;
}

LoadingObjectTable::LoadingObjectTable() : m_Slots(kMemSerialization) {}

bool LoadingObjectTable::Start(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount)
{
    Stop();
    const int64_t slotCount = largestLocalIdentifier + 1;
    if (largestLocalIdentifier < 0 || slotCount > int64_t(objectCount) * kMostSlotsPerObject + kSlotsAlwaysAllowed)
        return false;
    m_Slots.resize(size_t(slotCount));
    for (Object*& slot : m_Slots)
        slot = nullptr;
    m_FirstInstanceID = firstInstanceID;
    m_EndInstanceID = int32_t(int64_t(firstInstanceID) + slotCount * 2);
    return true;
}

void LoadingObjectTable::Stop()
{
    m_FirstInstanceID = 0;
    m_EndInstanceID = 0;
    m_Slots = dynamic_array<Object*>(m_Slots.label());
}

Object* LoadingObjectTable::Find(int32_t instanceID) const
{
    Object*& slot = const_cast<Object*&>(m_Slots[SlotOf(instanceID)]);
    return std::atomic_ref<Object*>(slot).load(std::memory_order_acquire);
}

void LoadingObjectTable::Remember(int32_t instanceID, Object* object)
{
    if (Covers(instanceID))
        std::atomic_ref<Object*>(m_Slots[SlotOf(instanceID)]).store(object, std::memory_order_release);
}

void LoadingObjectTable::Forget(int32_t instanceID)
{
    if (Covers(instanceID))
        std::atomic_ref<Object*>(m_Slots[SlotOf(instanceID)]).store(nullptr, std::memory_order_release);
}

void LoadingObjectTable::ForgetAll()
{
    for (Object*& slot : m_Slots)
        std::atomic_ref<Object*>(slot).store(nullptr, std::memory_order_release);
}
