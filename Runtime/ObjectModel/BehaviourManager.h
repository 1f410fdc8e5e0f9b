#pragma once

#include <cstdint>
#include <map>

class Behaviour;

// The two links of a circular, doubly linked update list. A list's sentinel is bare links
// whose empty state points to itself.
struct BehaviourListLinks
{
    BehaviourListLinks* previous = nullptr;
    BehaviourListLinks* next = nullptr;

    bool IsInList() const { return previous != nullptr; }
    // Joins the neighbours and nulls the links; a node in no list is left as it is.
    void RemoveFromList();
    // Links this before `position` (at the end of the list whose sentinel is `position`).
    void InsertBefore(BehaviourListLinks& position);
    void MakeEmptyList() { previous = next = this; }
    bool IsEmptyList() const { return next == this; }
};

// One membership of a behaviour: a subclass embeds one per list it can join.
struct BehaviourListNode : BehaviourListLinks
{
    explicit BehaviourListNode(Behaviour* owner = nullptr) : behaviour(owner) {}
    Behaviour* behaviour;
};

// An update list ordered by execution order. A behaviour may remove itself or any other
// behaviour while the list runs; additions wait for the next run.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // Frees the lists only; the behaviours' nodes are not touched.
    virtual ~BaseBehaviourManager() = default;

    // The per-frame run of this manager.
    virtual void Update() = 0;

    // Links the node at the end of the pending list of `executionOrder`, moving it out of any
    // list it is in.
    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    // Moves every pending list to the end of its active list.
    void IntegrateLists();

protected:
    using BehaviourCall = void (Behaviour::*)();
    void UpdateAll(BehaviourCall call);

private:
    // Map nodes never move, so the sentinels embedded here keep their addresses.
    struct Lists
    {
        BehaviourListLinks active;
        BehaviourListLinks pending;
    };
    std::map<int32_t, Lists> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Run every frame; no component joins it today.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
// False before Behaviour's class start-up and after its clean-up.
bool BehaviourManagersExist();

// Behaviour's class start-up and clean-up.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
