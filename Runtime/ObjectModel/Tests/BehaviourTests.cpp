/*
 * Checks when behaviours enter and leave the update and late-update lists, and in which order a
 * run calls them. The fixture creates script-like behaviours on test game objects, and their
 * update calls append a name to one shared log that the tests compare with an expected list.
 * Registration is driven through AfterLoad, SetEnabled, SetActive or a direct AddBehaviour call.
 * Because the log and the managers outlive a single test, the log is cleared in SetUp and the
 * behaviours are unhooked and deleted in TearDown.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
// The static lives inside the function, so it is built on first use. Behaviours and tests get a
// reference to the same vector.
std::vector<std::string>& BehaviourCallLog()
{
    static std::vector<std::string> log;
    return log;
}

// A script-like behaviour: joins the update and late-update lists with its execution order
// and records every call. Uses a class row no other test class binds.
class ScriptedBehaviour : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(ScriptedBehaviour, Behaviour, 180)
public:
    ScriptedBehaviour(MemoryLabel label, ObjectCreationMode mode)
        : Behaviour(label, mode), updateNode(this), lateUpdateNode(this)
    {
    }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void Update() override
    {
        // The name is logged before the callback runs, so a behaviour that disables itself in
        // onUpdate still appears in that run's log.
        BehaviourCallLog().push_back(name);
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { BehaviourCallLog().push_back("late " + name); }
    void AddToManager() override
    {
        ++addCount;
        // The order is read only at this moment. Changing executionOrder afterwards moves nothing
        // until the behaviour is added again, which is why NewBehaviour sets it before AfterLoad.
        GetBehaviourManager().AddBehaviour(updateNode, executionOrder);
        GetLateBehaviourManager().AddBehaviour(lateUpdateNode, executionOrder);
    }
    void RemoveFromManager() override
    {
        // Both nodes have to leave their lists here. They are members of this object, so a node
        // left linked would point into freed memory once the behaviour is deleted.
        ++removeCount;
        updateNode.RemoveFromList();
        lateUpdateNode.RemoveFromList();
    }

    std::string name;
    int executionOrder = 0;
    // Counts calls rather than state, so a test can tell a repeated registration from a single
    // one.
    int addCount = 0;
    int removeCount = 0;
    std::function<void()> onUpdate;
    BehaviourListNode updateNode;
    BehaviourListNode lateUpdateNode;
};

}

ORVEX_IMPLEMENT_OBJECT_CLASS(ScriptedBehaviour)

namespace
{
class BehaviourTest : public testing::Test
{
protected:
    void SetUp() override { BehaviourCallLog().clear(); }
    void TearDown() override
    {
        // Behaviours go first: deactivated, then taken out of the game object's component list,
        // then deleted. The game objects deleted afterwards therefore no longer list a freed
        // component.
        for (ScriptedBehaviour* behaviour : behaviours)
        {
            behaviour->Deactivate(0);
            if (GameObject* gameObject = behaviour->GetGameObject())
                gameObject->RemoveComponentAtIndex(gameObject->GetComponentIndex(behaviour));
            DeleteObject(behaviour);
        }
        for (GameObject* gameObject : gameObjects)
            DeleteObject(gameObject);
    }

    GameObject* NewGameObject(bool active)
    {
        GameObject* gameObject = NewTestGameObject("holder", active);
        // The fixture owns what it hands out; tests must not delete it, or TearDown would delete
        // it twice.
        gameObjects.push_back(gameObject);
        return gameObject;
    }

    // A behaviour on an active game object, registered by its after-load call.
    ScriptedBehaviour* NewBehaviour(const std::string& name, int executionOrder = 0, GameObject* gameObject = nullptr)
    {
        auto* behaviour = static_cast<ScriptedBehaviour*>(ScriptedBehaviour::CreateInstance(kMemBaseObject, kCreateObjectDefault));
        Object::AssignNewInstanceID(behaviour);
        behaviour->name = name;
        behaviour->executionOrder = executionOrder;
        if (gameObject == nullptr)
            gameObject = NewGameObject(true);
        // The component must be attached before AfterLoad, because registration needs an active
        // game object. With an inactive one the same steps leave the behaviour out of the lists.
        gameObject->AddComponentInternal(behaviour);
        behaviour->AfterLoad(kAfterLoadCreatedOrCloned);
        behaviours.push_back(behaviour);
        return behaviour;
    }

    // Runs the update manager once and returns a copy of the log, holding the calls of that run
    // alone. The late manager is not touched.
    std::vector<std::string> RunFrame()
    {
        BehaviourCallLog().clear();
        GetBehaviourManager().Update();
        return BehaviourCallLog();
    }

    std::vector<ScriptedBehaviour*> behaviours;
    std::vector<GameObject*> gameObjects;
};

using Calls = std::vector<std::string>;

TEST_F(BehaviourTest, ListsRunInExecutionOrderThenInOrderOfAddition)
{
    // Grouped by order this gives -100 with b and e, 0 with a and c, and 50 with d. Inside a group
    // the order of creation stays.
    NewBehaviour("a", 0);
    NewBehaviour("b", -100);
    NewBehaviour("c", 0);
    NewBehaviour("d", 50);
    NewBehaviour("e", -100);
    EXPECT_EQ(RunFrame(), (Calls{"b", "e", "a", "c", "d"}));
    // The second run shows that running a list neither drops nor reorders its nodes.
    EXPECT_EQ(RunFrame(), (Calls{"b", "e", "a", "c", "d"}));

    BehaviourCallLog().clear();
    GetLateBehaviourManager().Update();
    EXPECT_EQ(BehaviourCallLog(), (Calls{"late b", "late e", "late a", "late c", "late d"}));
}

TEST_F(BehaviourTest, ABehaviourAddedDuringARunWaitsForTheNextRun)
{
    ScriptedBehaviour* first = NewBehaviour("first", 0);
    ScriptedBehaviour* added = nullptr;
    first->onUpdate = [&] {
        // Without this check the second RunFrame would create another pair.
        if (added == nullptr)
        {
            added = NewBehaviour("added-same-order", 0);
            NewBehaviour("added-later-order", 10);
        }
    };
    // Order 10 lies after the order being run, yet that behaviour is not called either. Waiting
    // applies to new nodes whatever their order.
    EXPECT_EQ(RunFrame(), (Calls{"first"}));
    EXPECT_EQ(RunFrame(), (Calls{"first", "added-same-order", "added-later-order"}));
}

TEST_F(BehaviourTest, DisablingALaterBehaviourDuringTheRunPreventsItsCall)
{
    ScriptedBehaviour* a = NewBehaviour("a");
    ScriptedBehaviour* b = NewBehaviour("b");
    ScriptedBehaviour* c = NewBehaviour("c", 5);
    b->onUpdate = [&] {
        a->SetEnabled(false);   // already ran: no effect on this run
        c->SetEnabled(false);
    };
    EXPECT_EQ(RunFrame(), (Calls{"a", "b"}));
    EXPECT_EQ(RunFrame(), (Calls{"b"}));
    // c is enabled before a but still runs last, as its order is 5. a joins order 0 anew and so
    // lands behind b.
    c->SetEnabled(true);
    a->SetEnabled(true);
    // With the callback still set, b would run first and disable a and c again, leaving only b in
    // the log.
    b->onUpdate = nullptr;
    EXPECT_EQ(RunFrame(), (Calls{"b", "a", "c"}));
}

TEST_F(BehaviourTest, SelfAndMutualRemovalDuringTheRunAreSafe)
{
    ScriptedBehaviour* a = NewBehaviour("a");
    ScriptedBehaviour* b = NewBehaviour("b");
    ScriptedBehaviour* c = NewBehaviour("c");
    ScriptedBehaviour* d = NewBehaviour("d");
    // a unlinks its own node while its call is still in progress, and the run must still go on to
    // b.
    a->onUpdate = [&] { a->SetEnabled(false); };
    b->onUpdate = [&] {
        // c is the node due next. With both c and b gone from the list, the run must still reach
        // d.
        c->SetEnabled(false);
        b->SetEnabled(false);
    };
    // Removing the last two while the third is running leaves the cursor empty.
    c->onUpdate = nullptr;
    EXPECT_EQ(RunFrame(), (Calls{"a", "b", "d"}));
    EXPECT_EQ(RunFrame(), (Calls{"d"}));

    // If the node went straight back into the list being run, this callback would fire again on
    // each visit and the run would never end.
    d->onUpdate = [&] {
        d->SetEnabled(false);
        d->SetEnabled(true);   // back to the pending list: not called again in this run
    };
    EXPECT_EQ(RunFrame(), (Calls{"d"}));
    d->onUpdate = nullptr;
    EXPECT_EQ(RunFrame(), (Calls{"d"}));
}

TEST_F(BehaviourTest, RegistrationFollowsEnableStateAndGameObjectActivity)
{
    GameObject* inactive = NewGameObject(false);
    ScriptedBehaviour* behaviour = NewBehaviour("x", 0, inactive);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->addCount, 0);

    behaviour->SetEnabled(true);   // already enabled: nothing happens
    EXPECT_EQ(behaviour->addCount, 0);
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);   // stored, but the game object is inactive
    EXPECT_FALSE(behaviour->IsAddedToManager());
    EXPECT_EQ(RunFrame(), Calls{});

    // The enabled flag was kept while the game object was inactive, so activation alone registers
    // the behaviour, and just once.
    inactive->SetActive(true);
    EXPECT_TRUE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->addCount, 1);
    EXPECT_EQ(RunFrame(), (Calls{"x"}));

    inactive->SetActive(false);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    // A count of 1 also shows that the earlier SetEnabled(false), made while unregistered, did not
    // call RemoveFromManager.
    EXPECT_EQ(behaviour->removeCount, 1);
    EXPECT_EQ(RunFrame(), Calls{});
}

TEST_F(BehaviourTest, ABehaviourWithoutGameObjectNeverRegisters)
{
    // Built by hand because NewBehaviour would supply a game object. It is not in the fixture's
    // list, so the test deletes it itself.
    auto* behaviour = static_cast<ScriptedBehaviour*>(ScriptedBehaviour::CreateInstance(kMemBaseObject, kCreateObjectDefault));
    Object::AssignNewInstanceID(behaviour);
    behaviour->AfterLoad(kAfterLoadCreatedOrCloned);
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->addCount, 0);
    DeleteObject(behaviour);
}

TEST_F(BehaviourTest, AddingALinkedNodeMovesItToTheEndOfTheNewOrdersPendingList)
{
    ScriptedBehaviour* a = NewBehaviour("a", 0);
    NewBehaviour("b", 5);
    NewBehaviour("c", 5);
    EXPECT_EQ(RunFrame(), (Calls{"a", "b", "c"}));
    // The node is still linked under order 0 and is not removed first. Adding it must move it: a
    // node present under both orders would have a called twice.
    GetBehaviourManager().AddBehaviour(a->updateNode, 5);
    EXPECT_EQ(RunFrame(), (Calls{"b", "c", "a"}));
}

TEST_F(BehaviourTest, EnabledFlagIsStoredAsOneAlignedByte)
{
    ScriptedBehaviour* behaviour = NewBehaviour("stored");
    behaviour->SetEnabled(false);
    // Transfer only forwards to the base class, so name, executionOrder and the counters never
    // reach the stream.
    std::vector<uint8_t> bytes = WriteTransferBytes(*behaviour);
    ASSERT_EQ(bytes.size(), 12u + 4u);   // the game object reference, then the byte and padding
    EXPECT_EQ(bytes[12], 0);

    TypeTree tree;
    GenerateTypeTree(*behaviour, "Behaviour", tree, 0);
    TypeTreeIterator enabled = tree.Root().FirstChild().NextSibling();
    ASSERT_TRUE(enabled);
    EXPECT_STREQ(enabled.GetName(), "m_Enabled");
    EXPECT_STREQ(enabled.GetType(), "UInt8");
    EXPECT_EQ(enabled.GetNode().m_ByteSize, 1);
    EXPECT_EQ(enabled.GetNode().m_MetaFlag, 0x101u | kMetaFlagAlignBytes);   // the align after it marks the node

    bytes[12] = 1;
    auto* copy = static_cast<ScriptedBehaviour*>(ScriptedBehaviour::CreateInstance(kMemBaseObject, kCreateObjectDefault));
    // The reader has to consume the padding as well, so the count is 16 and not 13.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    EXPECT_TRUE(copy->GetEnabled());
    EXPECT_FALSE(copy->IsAddedToManager());   // registration waits for the after-load call
    // The bytes carried the original's game object reference, but that game object never had the
    // copy added as a component. The reference is cleared before the copy is deleted.
    copy->SetGameObjectInternal(nullptr);
    DeleteObject(copy);
}
}
