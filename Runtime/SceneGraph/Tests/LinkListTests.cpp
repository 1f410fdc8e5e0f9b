#include <gtest/gtest.h>

#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"

TEST(TwoWayLinkListTest, NodesKnowTheirIndexAndRemovalSwapsTheLastIntoPlace)
{
    TwoWayLinkList list;
    TwoWayLinkNode first, second, third;
    list.AddNode(first);
    list.AddNode(second);
    list.AddNode(third);
    EXPECT_EQ(third.GetIndex(), 2);

    // Removing the last entry moves nothing.
    third.Clear();
    EXPECT_FALSE(third.IsLinked());
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(first.GetIndex(), 0);
    EXPECT_EQ(second.GetIndex(), 1);

    list.AddNode(third);
    // Removing the first of three moves the third into its place and tells it so.
    first.Clear();
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(third.GetIndex(), 0);
    EXPECT_EQ(list[0].other, &third);
    EXPECT_EQ(second.GetIndex(), 1);
}

TEST(TwoWayLinkListTest, AddingALinkedNodeMovesItToTheNewList)
{
    TwoWayLinkList a, b;
    TwoWayLinkNode node;
    a.AddNode(node);
    b.AddNode(node);
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_EQ(b.Count(), 1u);
    EXPECT_EQ(node.GetList(), &b);
}

TEST(TwoWayLinkListTest, LinkedListsKeepTheirBackEntriesInStepThroughRemovals)
{
    TwoWayLinkList hub, x, y, z;
    hub.AddList(x);
    hub.AddList(y);
    hub.AddList(z);
    ASSERT_EQ(hub.Count(), 3u);
    EXPECT_EQ(z[0].other, &hub);
    EXPECT_EQ(z[0].index, 2);

    // Clearing one of two linked lists leaves the other without the back-entry.
    x.Clear();
    EXPECT_EQ(x.Count(), 0u);
    ASSERT_EQ(hub.Count(), 2u);
    // z's entry moved to slot 0 of the hub; z's back-index follows.
    EXPECT_EQ(hub[0].other, &z);
    EXPECT_EQ(z[0].index, 0);
    EXPECT_EQ(hub[1].other, &y);
    EXPECT_EQ(y[0].index, 1);

    hub.Clear();
    EXPECT_EQ(y.Count(), 0u);
    EXPECT_EQ(z.Count(), 0u);
}

TEST(TwoWayLinkListTest, ClearingAListUnlinksItsNodesAndDestructionUnlinksBothSides)
{
    TwoWayLinkNode node;
    TwoWayLinkList other;
    {
        TwoWayLinkList list;
        list.AddNode(node);
        list.AddList(other);
        list.Clear();
        EXPECT_FALSE(node.IsLinked());
        EXPECT_EQ(other.Count(), 0u);

        list.AddNode(node);
        list.AddList(other);
    }
    // The destroyed list left nothing pointing at it.
    EXPECT_FALSE(node.IsLinked());
    EXPECT_EQ(other.Count(), 0u);
}

TEST(TwoWayLinkListTest, GrowthKeepsEveryBackReference)
{
    TwoWayLinkList hub;
    TwoWayLinkList spokes[40];
    for (TwoWayLinkList& spoke : spokes)
        hub.AddList(spoke);
    for (size_t i = 0; i < 40; i += 2)
        spokes[i].Clear();
    ASSERT_EQ(hub.Count(), 20u);
    for (size_t i = 0; i < hub.Count(); ++i)
    {
        const TwoWayLinkList* spoke = static_cast<const TwoWayLinkList*>(hub[i].other);
        EXPECT_EQ((*spoke)[size_t(hub[i].index)].index, int32_t(i));
    }
}

TEST(TwoWayLinkListTest, MessagesReachTheOwnersOfTheOtherSidesFromTheLastEntry)
{
    HeardMessages().clear();
    TransformListener* first = NewSceneGraphObject<TransformListener>();
    TransformListener* second = NewSceneGraphObject<TransformListener>();
    TransformListener* third = NewSceneGraphObject<TransformListener>();
    TwoWayLinkList hub;
    TwoWayLinkNode unowned;
    TwoWayLinkNode firstNode;
    TwoWayLinkList secondList;
    TwoWayLinkNode thirdNode;
    firstNode.SetOwner(first);
    secondList.SetOwner(second);
    thirdNode.SetOwner(third);
    hub.AddNode(firstNode);
    hub.AddNode(unowned);
    hub.AddList(secondList);
    hub.AddNode(thirdNode);

    MessageData none;
    hub.SendMessage(kOnTransformParentChanged, none);
    std::vector<int> order;
    for (const HeardMessage& heard : HeardMessages())
        order.push_back(heard.receiverID);
    EXPECT_EQ(order, (std::vector<int>{third->GetInstanceID(), second->GetInstanceID(), first->GetInstanceID()}));

    HeardMessages().clear();
    thirdNode.Clear();
    firstNode.Clear();
    hub.SendMessage(kOnTransformParentChanged, none);
    ASSERT_EQ(HeardMessages().size(), 1u);
    EXPECT_EQ(HeardMessages()[0].receiverID, second->GetInstanceID());
    hub.Clear();
    for (TransformListener* listener : {first, second, third})
        DeleteObject(listener);
}
