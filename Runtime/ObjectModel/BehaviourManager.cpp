/*
 * Runs behaviours in ascending execution order, using intrusive circular lists that need no
 * allocation per behaviour. AddBehaviour puts a node on the pending list of its order; UpdateAll
 * first merges pending into active, then calls one member function on each active node. Four
 * global managers share this code and differ in the function they pass. They must be created
 * before the getters are used.
 */
#include "Runtime/ObjectModel/BehaviourManager.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/Behaviour.h"

namespace
{
BehaviourManager* gBehaviourManager = nullptr;
FixedBehaviourManager* gFixedBehaviourManager = nullptr;
LateBehaviourManager* gLateBehaviourManager = nullptr;
UpdateManager* gUpdateManager = nullptr;

template <class Manager>
void DestroyBehaviourManager(Manager*& manager)
{
    if (manager != nullptr)
        DeleteLabeled(manager, kMemBaseObject);
    // Left null rather than dangling, so a late caller fails plainly.
    manager = nullptr;
}
}

void BehaviourListLinks::RemoveFromList()
{
    if (!IsInList())
        return;
    previous->next = next;
    next->previous = previous;
    // Null links are what IsInList tests, so a second removal does nothing.
    previous = next = nullptr;
}

void BehaviourListLinks::InsertBefore(BehaviourListLinks& position)
{
    // Overwrites this node's links without joining its old neighbours, so the node must be in no
    // list. Given a sentinel, position.previous is the last node, or the sentinel itself when the
    // list is empty.
    previous = position.previous;
    next = &position;
    position.previous->next = this;
    position.previous = this;
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    auto [entry, inserted] = m_Lists.try_emplace(executionOrder);
    Lists& lists = entry->second;
    // A new map entry has null links, which InsertBefore would dereference; both sentinels must
    // first point to themselves.
    if (inserted)
    {
        lists.active.MakeEmptyList();
        lists.pending.MakeEmptyList();
    }
    if (&node == &lists.pending)
        return;
    node.RemoveFromList();
    node.InsertBefore(lists.pending);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& [order, lists] : m_Lists)
    {
        if (lists.pending.IsEmptyList())
            continue;
        // Splices the whole chain in constant time: active A, B and pending C, D become A, B, C,
        // D. The order of nodes added is kept, and only the ends are relinked.
        BehaviourListLinks* first = lists.pending.next;
        BehaviourListLinks* last = lists.pending.previous;
        first->previous = lists.active.previous;
        lists.active.previous->next = first;
        last->next = &lists.active;
        lists.active.previous = last;
        // Comes last, since it overwrites the links that first and last were read from.
        lists.pending.MakeEmptyList();
    }
}

void BaseBehaviourManager::UpdateAll(BehaviourCall call)
{
    IntegrateLists();
    // Entries added during the run are visited when they sort after the current one.
    for (auto entry = m_Lists.begin(); entry != m_Lists.end(); ++entry)
    {
        BehaviourListLinks& active = entry->second.active;
        // Needed for more than speed: with an empty list the cursor would take the sentinel's own
        // address as its first node, and the loop would cast that sentinel to a BehaviourListNode.
        if (active.IsEmptyList())
            continue;

        // The cursor takes over the whole list; each node moves back to the real list just
        // before it runs. A node removed meanwhile leaves whichever list holds it, so it is
        // never reached again in this run, and the cursor needs no allocation.
        BehaviourListLinks cursor;
        cursor.next = active.next;
        cursor.previous = active.previous;
        cursor.next->previous = &cursor;
        cursor.previous->next = &cursor;
        active.MakeEmptyList();

        while (!cursor.IsEmptyList())
        {
            BehaviourListNode* node = static_cast<BehaviourListNode*>(cursor.next);
            node->RemoveFromList();
            // Moving the node before the call lets the behaviour unlink itself during it; the node
            // is not read again afterwards. Nodes it adds go to pending, which this run does not
            // merge again.
            node->InsertBefore(active);
            (node->behaviour->*call)();
        }
        cursor.previous = cursor.next = nullptr;
    }
}

void BehaviourManager::Update()
{
    // The pointer names a virtual function, so the call reaches the subclass's override.
    UpdateAll(&Behaviour::Update);
}

void FixedBehaviourManager::Update()
{
    UpdateAll(&Behaviour::FixedUpdate);
}

void LateBehaviourManager::Update()
{
    UpdateAll(&Behaviour::LateUpdate);
}

void UpdateManager::Update()
{
    // Calls the same function as BehaviourManager, so a behaviour linked into both would be
    // updated by each.
    UpdateAll(&Behaviour::Update);
}

bool BehaviourManagersExist()
{
    // Stands for all four managers, which are created and destroyed together.
    return gBehaviourManager != nullptr;
}

BehaviourManager& GetBehaviourManager()
{
    return *gBehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *gFixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *gLateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *gUpdateManager;
}

void CreateBehaviourManagers()
{
    // The pointers are overwritten without a check, so a second call needs
    // DestroyBehaviourManagers in between.
    gBehaviourManager = NewLabeled<BehaviourManager>(kMemBaseObject);
    gFixedBehaviourManager = NewLabeled<FixedBehaviourManager>(kMemBaseObject);
    gLateBehaviourManager = NewLabeled<LateBehaviourManager>(kMemBaseObject);
    gUpdateManager = NewLabeled<UpdateManager>(kMemBaseObject);
}

void DestroyBehaviourManagers()
{
    DestroyBehaviourManager(gBehaviourManager);
    DestroyBehaviourManager(gFixedBehaviourManager);
    DestroyBehaviourManager(gLateBehaviourManager);
    DestroyBehaviourManager(gUpdateManager);
}
