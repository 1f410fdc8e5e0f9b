#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/AfterLoadQueueGroup.h"
#include "Runtime/ObjectModel/PerClassCache.h"

class Object;

// Objects that became live together get Object::AfterLoad in dependency order: managers,
// assets, canvases, rect transforms, rigidbodies, 2D colliders, game objects with the other
// components, animators, scripts last.
class AfterLoadQueue
{
public:
    static constexpr int kGroupCount = 10;

    // The instance ID is the object's own, read from it when it was queued. The class only chooses
    // the group; the few that need it again ask the object.
    using Entry = AfterLoadEntry;

    explicit AfterLoadQueue(MemoryLabel label = kMemTempAlloc);

    void Init(MemoryLabel label);
    void Reserve(size_t objectCount);
    void Clear();
    void Add(Object* object);
    // The same, for a caller that knows the object's instance and class IDs already.
    void Add(Object* object, int32_t instanceID, int32_t classID)
    {
        const int group = m_GroupOfClass.Get(classID, GetGroupOfClass);
        EntryArray& entries = m_Groups[group];
        NoteAdded(group, entries.empty() ? nullptr : &entries.back(), instanceID, classID);
        entries.push_back(Entry{object, instanceID});
    }

    // Enters every queued object into the registry, under the registry lock, from what its entry
    // recorded: the objects themselves are first visited by their after-load calls.
    void RegisterAll();
    // Each group sorted by instance ID; after-load mode 3 (loaded from a file).
    void IntegrateByInstanceID();
    // Groups in the order objects were added, scripts by execution order then descending ID.
    void IntegrateInOrder(int mode);

    static int GetGroupOfClass(int classID);
    size_t GetGroupSize(int group) const { return m_Groups[group].size(); }
    size_t GetObjectCount() const;
    const Entry& GetEntry(int group, size_t index) const { return m_Groups[group][index]; }

private:
    using EntryArray = AfterLoadQueueGroup;

    // Judged as each entry is added, while the group's last entry is still in cache, so that
    // neither the registration nor the awakening of a scene walks its tens of thousands of entries
    // an extra time to find out.
    void NoteAdded(int group, const Entry* previous, int32_t instanceID, int32_t classID)
    {
        if (previous != nullptr && previous->instanceID > instanceID)
            m_GroupUnsorted |= uint16_t(1u << group);
        if (classID <= 0)
            m_GroupHasUnknownClass |= uint16_t(1u << group);
    }
    void IntegrateGroup(const EntryArray& group, int mode);
    bool AllStillRegistered() const;
    void ForgetGroupFacts();

    static constexpr size_t kNotRegistered = ~size_t(0);

    // Made with their label in place: activation makes a queue per game object it changes.
    template <size_t... Group>
    static std::array<EntryArray, kGroupCount> MakeGroups(MemoryLabel label, std::index_sequence<Group...>)
    {
        return {{(static_cast<void>(Group), EntryArray(label))...}};
    }

    std::array<EntryArray, kGroupCount> m_Groups;
    // A load adds tens of thousands of objects of a few classes: each class is judged once.
    PerClassCache<int> m_GroupOfClass;
    // One bit per group: some entry was added after one with a higher instance ID; some entry
    // came without its class.
    uint16_t m_GroupUnsorted = 0;
    uint16_t m_GroupHasUnknownClass = 0;
    // What RegisterAll saw, so that awakening can skip looking each object up again.
    size_t m_RegisteredObjectCount = kNotRegistered;
    uint64_t m_RemovalCountWhenRegistered = 0;
};

// The execution order of a script component's script (0 when it has none). The scripting side
// installs it; without it every script component has order 0.
using ScriptExecutionOrderFunction = int (*)(Object* scriptComponent);
void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
