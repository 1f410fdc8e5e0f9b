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

    class Appender;

    // Enters every queued object into the registry, under the registry lock, from what its entry
    // recorded: the objects themselves are first visited by their after-load calls.
    void RegisterAll();
    // Every queued object that still exists repairs what it read (`Object::CheckConsistency`),
    // before any of them is integrated: a repair may delete other queued objects.
    void CheckConsistencyOfAll();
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

    friend class Appender;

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

// Adds objects to a queue one after the other, as Add does, for a load that extracts a whole
// scene: the group in use, where its next entry goes and the instance ID last added to it stay
// here between adds, and a change of group or a full chunk is the only time the queue itself is
// written. The queue takes in what was added when the appender goes, and must not be used
// otherwise meanwhile.
class AfterLoadQueue::Appender
{
public:
    explicit Appender(AfterLoadQueue& queue) : m_Queue(queue) {}
    ~Appender() { Settle(m_Queue, m_Run); }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    void Add(Object* object, int32_t instanceID, int32_t classID)
    {
        Lent lent = Lend();
        if (TryAdd(lent, object, instanceID, classID))
            m_Run = lent.run;
        else
            m_Run = AddSlowly(m_Queue, m_Run, object, instanceID, classID);
    }

    // The group in use and where its next entry goes.
    struct Run
    {
        Entry* next = nullptr;
        int32_t lastInstanceID = INT32_MIN;
        uint16_t room = 0;    // free places in the group's last chunk from next on
        int8_t group = -1;
        uint8_t facts = 0;    // 1: added out of instance-ID order; 2: added without a class
    };
    // A loop adding many objects borrows the run, with the queue's judged classes, into a variable
    // of its own, which stays in registers, and gives it back before any other add.
    struct Lent
    {
        Run run;
        const PerClassCache<int>* groupOfClass;
    };
    Lent Lend() const { return Lent{m_Run, &m_Queue.m_GroupOfClass}; }
    void GiveBack(const Lent& lent) { m_Run = lent.run; }
    // Add to a lent run when the class was judged before, falls in the run's group and that
    // group's chunk has room, which is nearly always; false, with nothing done, otherwise. For a
    // loop that keeps the calls of the other case out of it.
    static bool TryAdd(Lent& lent, Object* object, int32_t instanceID, int32_t classID)
    {
        Run& run = lent.run;
        const int* const group = lent.groupOfClass->Find(classID);
        if (group == nullptr || *group != run.group || run.room == 0 || classID <= 0)
            return false;
        Put(run, object, instanceID, classID);
        return true;
    }

private:
    // Writes the entry at the run's next place, which has room, noting an entry out of
    // instance-ID order or without a class.
    static void Put(Run& run, Object* object, int32_t instanceID, int32_t classID)
    {
        run.facts |= uint8_t((run.lastInstanceID > instanceID ? 1 : 0) | (classID <= 0 ? 2 : 0));
        run.lastInstanceID = instanceID;
        *run.next++ = Entry{object, instanceID};
        --run.room;
    }

    static_assert(AfterLoadQueueGroup::kChunkEntries <= UINT16_MAX, "a chunk's room is counted in 16 bits");

    static Run AddSlowly(AfterLoadQueue& queue, Run run, Object* object, int32_t instanceID, int32_t classID);
    // Settles the run and starts one in the group given, with room in its last chunk; a run
    // without places (the entry is then dropped, as Add drops it) when no memory could be had.
    static Run Reach(AfterLoadQueue& queue, Run run, int group);
    static void Settle(AfterLoadQueue& queue, Run run);

    AfterLoadQueue& m_Queue;
    Run m_Run;
};

// The execution order of a script component's script (0 when it has none). The scripting side
// installs it; without it every script component has order 0.
using ScriptExecutionOrderFunction = int (*)(Object* scriptComponent);
void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
