#include "Runtime/ObjectModel/AfterLoadQueue.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/Object.h"

namespace
{
constexpr int kAfterLoadScriptGroup = 9;

ScriptExecutionOrderFunction gScriptExecutionOrderFunction = nullptr;

// A scene's objects were written by the loading thread and are far apart in memory: asking for
// the next objects' first bytes early overlaps their cache misses with the current object's
// work. A prefetch never faults, so an object destroyed meanwhile is harmless.
constexpr size_t kPrefetchDistance = 8;
// An object's after-load call reads past its first cache line (a game object's active state and
// list links): its second line is asked for too. Counted as an address, not a pointer into the
// object, since a small object ends before it.
inline void PrefetchObject(const Object* object)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(object);
    __builtin_prefetch(reinterpret_cast<const void*>(start));
    __builtin_prefetch(reinterpret_cast<const void*>(start + 64));
}

// Walks queue entries as the registry's (instance ID, object) pairs, so that a run of a group is
// inserted at once: the table then checks for room once per run instead of once per object.
class RegistryPairIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<const int32_t, Object*>;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = value_type;

    explicit RegistryPairIterator(const AfterLoadQueue::Entry* entry) : m_Entry(entry) {}
    // The fields are copied out first: the packed entry's object pointer may sit off its alignment.
    value_type operator*() const
    {
        const int32_t instanceID = m_Entry->instanceID;
        Object* const object = m_Entry->object;
        return value_type(instanceID, object);
    }
    RegistryPairIterator& operator++()
    {
        ++m_Entry;
        return *this;
    }
    RegistryPairIterator operator++(int)
    {
        RegistryPairIterator previous = *this;
        ++m_Entry;
        return previous;
    }
    bool operator==(const RegistryPairIterator& other) const { return m_Entry == other.m_Entry; }
    bool operator!=(const RegistryPairIterator& other) const { return m_Entry != other.m_Entry; }

private:
    const AfterLoadQueue::Entry* m_Entry;
};

int ScriptExecutionOrderOf(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr || gScriptExecutionOrderFunction == nullptr ||
        !Object::IsDerivedFrom(object->GetClassID(), kClassIDMonoBehaviour))
        return 0;
    return gScriptExecutionOrderFunction(object);
}
}

void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function)
{
    gScriptExecutionOrderFunction = function;
}

AfterLoadQueue::AfterLoadQueue(MemoryLabel label) : m_Groups(MakeGroups(label, std::make_index_sequence<kGroupCount>()))
{
}

void AfterLoadQueue::Init(MemoryLabel label)
{
    for (EntryArray& group : m_Groups)
        group = EntryArray(label);
    m_GroupOfClass = {};
    m_RegisteredObjectCount = kNotRegistered;
    ForgetGroupFacts();
}

void AfterLoadQueue::ForgetGroupFacts()
{
    m_GroupUnsorted = 0;
    m_GroupHasUnknownClass = 0;
}

// Most objects of a load are game objects and components. Only the first of the group's chunks
// is taken ahead: the others come as the objects do.
void AfterLoadQueue::Reserve(size_t objectCount)
{
    m_Groups[7].reserve(objectCount);
}

void AfterLoadQueue::Clear()
{
    for (EntryArray& group : m_Groups)
        group = EntryArray(group.label());
    m_GroupOfClass = {};
    m_RegisteredObjectCount = kNotRegistered;
    ForgetGroupFacts();
}

int AfterLoadQueue::GetGroupOfClass(int classID)
{
    if (classID == kClassIDAnimator)
        return 8;
    if (classID == kClassIDMonoBehaviour)
        return kAfterLoadScriptGroup;
    if (classID == kClassIDUnregisteredManager156)
        return 1;
    if (classID == kClassIDRigidbody2D || classID == kClassIDRigidbody)
        return 5;
    if (Object::IsDerivedFrom(classID, kClassIDCollider2D))
        return 6;
    if (classID == kClassIDGameObject)
        return 7;
    if (classID == kClassIDCanvas)
        return 3;
    if (classID == kClassIDRectTransform)
        return 4;
    if (Object::IsDerivedFrom(classID, kClassIDComponent))
        return 7;
    if (Object::IsDerivedFrom(classID, kClassIDGameManager))
        return 0;
    return 2;
}

void AfterLoadQueue::Add(Object* object)
{
    Add(object, object->GetInstanceID(), object->GetClassID());
}

void AfterLoadQueue::Appender::Settle(AfterLoadQueue& queue, Run run)
{
    if (run.group < 0)
        return;
    queue.m_Groups[size_t(run.group)].Appended(run.next);
    if ((run.facts & 1) != 0)
        queue.m_GroupUnsorted |= uint16_t(1u << run.group);
    if ((run.facts & 2) != 0)
        queue.m_GroupHasUnknownClass |= uint16_t(1u << run.group);
}

AfterLoadQueue::Appender::Run AfterLoadQueue::Appender::Reach(AfterLoadQueue& queue, Run run, int group)
{
    Settle(queue, run);
    EntryArray& entries = queue.m_Groups[size_t(group)];
    Run reached;
    // Before the room is made: a new chunk has no entry before its first place.
    reached.lastInstanceID = entries.empty() ? INT32_MIN : entries.back().instanceID;
    if (!entries.MakeRoom())
        return Run{};
    reached.group = int8_t(group);
    reached.next = entries.NextPlace();
    reached.room = uint16_t(entries.ChunkEnd() - entries.NextPlace());
    return reached;
}

AfterLoadQueue::Appender::Run AfterLoadQueue::Appender::AddSlowly(AfterLoadQueue& queue, Run run, Object* object,
                                                                  int32_t instanceID, int32_t classID)
{
    const int group = queue.m_GroupOfClass.Get(classID, GetGroupOfClass);
    if (group != run.group || run.room == 0)
    {
        run = Reach(queue, run, group);
        if (run.next == nullptr)
            return run;
    }
    Put(run, object, instanceID, classID);
    return run;
}

void AfterLoadQueue::RegisterAll()
{
    LockObjectRegistry();
    // One rehash for the whole batch at most, none when the room was reserved beforehand.
    ReserveObjectRegistryLocked(GetObjectCount());
    InstanceIDMap* registry = GetInstanceIDMap();
    for (int groupIndex = 0; groupIndex < kGroupCount; ++groupIndex)
    {
        const EntryArray& group = m_Groups[groupIndex];
        // An entry without a class has its object visited for it, one by one.
        if (registry == nullptr || (m_GroupHasUnknownClass & (1u << groupIndex)) != 0)
        {
            for (const Entry& entry : group)
                Object::RegisterLoadedObjectKnown(entry.object, entry.instanceID, entry.object->GetClassID());
            continue;
        }
        group.ForEachRun([registry](const Entry* entries, size_t count) {
            registry->insert(RegistryPairIterator(entries), RegistryPairIterator(entries + count));
        });
    }
    m_RegisteredObjectCount = GetObjectCount();
    m_RemovalCountWhenRegistered = GetObjectRegistryRemovalCount();
    UnlockObjectRegistry();
}

// True while every queued object is known to be alive: all of them were registered together
// and nothing has left the registry since.
// A queue that was never registered (activation, cloning) answers without counting its groups,
// which it would otherwise do for every one of them.
bool AfterLoadQueue::AllStillRegistered() const
{
    return m_RegisteredObjectCount != kNotRegistered && m_RegisteredObjectCount == GetObjectCount() &&
           m_RemovalCountWhenRegistered == GetObjectRegistryRemovalCount();
}

size_t AfterLoadQueue::GetObjectCount() const
{
    size_t count = 0;
    for (const EntryArray& group : m_Groups)
        count += group.size();
    return count;
}

// Each object is looked up again just before its call, since an earlier call may have destroyed
// it, unless all were registered together and no object at all has been deleted since. Entries
// added meanwhile were not registered with the others and are always looked up.
// A chunk's run of entries is walked with a pointer. A call that adds to the group may move its
// first chunk, so the run ends there and the walk goes on from the group's index.
void AfterLoadQueue::IntegrateGroup(const EntryArray& group, int mode)
{
    if (group.empty())
        return;
    const size_t registeredEntries = AllStillRegistered() ? group.size() : 0;
    const uint64_t removalCountWhenRegistered = m_RemovalCountWhenRegistered;
    size_t index = 0;
    for (size_t size = group.size(); index < size; size = group.size())
    {
        const size_t runEnd = std::min(size, (index | (EntryArray::kChunkEntries - 1)) + 1);
        const Entry* entry = &group[index];
        const Entry* const end = entry + (runEnd - index);
        for (; entry != end; ++entry)
        {
            if (size_t(end - entry) > kPrefetchDistance)
                PrefetchObject(entry[kPrefetchDistance].object);
            const Entry current = *entry;
            const bool stillRegistered =
                index < registeredEntries && GetObjectRegistryRemovalCount() == removalCountWhenRegistered;
            ++index;
            Object* object = stillRegistered ? current.object : PPtrDereference(current.instanceID);
            if (object != nullptr)
                object->AfterLoad(mode);
            if (group.size() != size)
                break;
        }
    }
}

void AfterLoadQueue::CheckConsistencyOfAll()
{
    const uint64_t removalCountAtStart = GetObjectRegistryRemovalCount();
    for (const EntryArray& group : m_Groups)
        for (size_t i = 0; i < group.size(); ++i)
        {
            const Entry current = group[i];
            const bool nothingRemoved = GetObjectRegistryRemovalCount() == removalCountAtStart;
            Object* object = nothingRemoved ? current.object : Object::IDToPointer(current.instanceID);
            if (object != nullptr)
                object->CheckConsistency();
        }
}

void AfterLoadQueue::IntegrateByInstanceID()
{
    const auto byInstanceID = [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; };
    for (int groupIndex = 0; groupIndex < kGroupCount; ++groupIndex)
    {
        EntryArray& group = m_Groups[groupIndex];
        // A scene's objects usually arrive in instance ID order already, which Add noted.
        if ((m_GroupUnsorted & (1u << groupIndex)) != 0)
        {
            std::sort(group.begin(), group.end(), byInstanceID);
            m_GroupUnsorted &= uint16_t(~(1u << groupIndex));
        }
        IntegrateGroup(group, kAfterLoadFromFile);
    }
}

void AfterLoadQueue::IntegrateInOrder(int mode)
{
    for (int groupIndex = 0; groupIndex < kGroupCount; ++groupIndex)
    {
        EntryArray& group = m_Groups[groupIndex];
        if (groupIndex == kAfterLoadScriptGroup && group.size() > 1)
        {
            struct Keyed
            {
                int order;
                Entry entry;
            };
            dynamic_array<Keyed> keyed(kMemTempAlloc);
            keyed.reserve(group.size());
            for (const Entry& entry : group)
                keyed.push_back(Keyed{ScriptExecutionOrderOf(entry.instanceID), entry});
            std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
                return a.order != b.order ? a.order < b.order : a.entry.instanceID > b.entry.instanceID;
            });
            for (size_t i = 0; i < keyed.size(); ++i)
                group[i] = keyed[i].entry;
            m_GroupUnsorted |= uint16_t(1u << groupIndex);
        }
        IntegrateGroup(group, mode);
    }
}
