/*
 * Tests parent and child links between transforms, and the messages and change masks that
 * accompany a move. Each test starts from a small tree, acts mostly through SetParent or
 * SetSiblingIndex, and reads back child names, parent links and the shared message record. Because
 * that record is global, it is cleared in SetUp and TearDown and again before an action whose
 * messages are compared. World placements are checked against separate reference matrix and
 * quaternion code. A derived fixture swaps in fake scene roots to follow transforms without a
 * parent as they join and leave scenes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/TransformReference.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// root
//  ├─ a
//  │   └─ a1
//  └─ b
class TransformHierarchyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        root = NewTransformObject("root");
        a = NewTransformObject("a", root);
        a1 = NewTransformObject("a1", a);
        b = NewTransformObject("b", root);
        HeardMessages().clear();
    }
    void TearDown() override
    {
        // Destroying the root covers whatever is still below it. Transforms a test has detached or
        // created apart from this tree are destroyed through extras.
        DestroyTransformObject(root);
        for (Transform* extra : extras)
            DestroyTransformObject(extra);
        HeardMessages().clear();
    }

    std::vector<std::string> NamesOfChildren(Transform& parent)
    {
        std::vector<std::string> names;
        for (int i = 0; i < parent.GetChildrenCount(); ++i)
            names.push_back(parent.GetChild(i).GetName());
        return names;
    }

    Transform* root = nullptr;
    Transform* a = nullptr;
    Transform* a1 = nullptr;
    Transform* b = nullptr;
    // Holds the transforms that end a test outside root's tree. One that is back under root must
    // not be listed here, or it would be destroyed twice.
    std::vector<Transform*> extras;
};

using TransformChildNames = std::vector<std::string>;
}

TEST_F(TransformHierarchyTest, ParentLinksChildOrderDepthAndAncestry)
{
    EXPECT_EQ(NamesOfChildren(*root), (TransformChildNames{"a", "b"}));
    EXPECT_EQ(a1->GetParent(), a);
    EXPECT_EQ(root->GetDepth(), 0);
    EXPECT_EQ(a1->GetDepth(), 2);
    EXPECT_TRUE(a1->IsChildOf(*root));
    // A transform counts as a child of itself, which is how a check for descendants can also cover
    // reparenting to itself.
    EXPECT_TRUE(a1->IsChildOf(*a1));
    EXPECT_FALSE(a1->IsChildOf(*b));
    EXPECT_FALSE(root->IsChildOf(*a));
    EXPECT_NE(root->FindChild(b), root->end());
    // FindChild looks at direct children only, so the grandchild a1 yields end().
    EXPECT_EQ(root->FindChild(a1), root->end());
}

// Either move would close a cycle, since a1 lies below a. The refusal returns false with no
// message and no log entry, so the caller has only the result to go by.
TEST_F(TransformHierarchyTest, ReparentingUnderOwnDescendantIsRefusedAndChangesNothing)
{
    AddListener(*a);
    LogCapture log;
    EXPECT_FALSE(a->SetParent(a1));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(NamesOfChildren(*a), (TransformChildNames{"a1"}));
    EXPECT_TRUE(HeardMessages().empty());
    EXPECT_EQ(log.Count(), 0u);
}

// This counts as success, yet a keeps its place among its siblings and no listener is told.
TEST_F(TransformHierarchyTest, ReparentingToTheCurrentParentSucceedsSilently)
{
    AddListener(*a);
    EXPECT_TRUE(a->SetParent(root));
    EXPECT_TRUE(HeardMessages().empty());
    EXPECT_EQ(NamesOfChildren(*root), (TransformChildNames{"a", "b"}));
}

TEST_F(TransformHierarchyTest, ReparentingAGameObjectBeingDestroyedIsRefused)
{
    Transform* other = NewTransformObject("other");
    extras.push_back(other);
    // Marks the object as going away without deleting it, so both directions can be tried: moving
    // under it, and moving it elsewhere.
    other->GetGameObject()->WillDestroyGameObject();
    EXPECT_FALSE(a->SetParent(other));
    EXPECT_FALSE(other->SetParent(a));
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(other->GetParent(), nullptr);
}

TEST_F(TransformHierarchyTest, ReparentingWhileTheParentIsBeingDeactivatedLogsAndIsRefused)
{
    TransformListener* listener = AddListener(*a1);
    // The callback captures nothing, so its target and result travel through statics. The result
    // starts as true, so on a first run a callback that never fires fails the check.
    static Transform* sTarget = nullptr;
    static bool sResult = true;
    sTarget = b;
    listener->onDeactivate = [](TransformListener& self) {
        sResult = static_cast<Transform*>(self.GetGameObject()->GetTransform())->SetParent(sTarget);
    };
    LogCapture log;
    // Deactivating a reaches a1, whose listener then tries to leave while its parent is still in
    // the middle of the change.
    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(sResult);
    EXPECT_EQ(a1->GetParent(), a);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                             kLogTypeError));
    // Cleared so that no later deactivation tries the move again.
    listener->onDeactivate = nullptr;
}

TEST_F(TransformHierarchyTest, ReparentingSendsTheHierarchyMessagesInOrder)
{
    HierarchyListener* onA = NewSceneGraphObject<HierarchyListener>();
    a->GetGameObject()->AddComponentInternal(onA);
    HierarchyListener* onA1 = NewSceneGraphObject<HierarchyListener>();
    a1->GetGameObject()->AddComponentInternal(onA1);
    HierarchyListener* onRoot = NewSceneGraphObject<HierarchyListener>();
    root->GetGameObject()->AddComponentInternal(onRoot);
    HierarchyListener* onB = NewSceneGraphObject<HierarchyListener>();
    b->GetGameObject()->AddComponentInternal(onB);
    // Drops whatever was recorded while the listeners were being added, so that the comparison
    // starts at SetParent.
    HeardMessages().clear();

    ASSERT_TRUE(a->SetParent(b));

    std::vector<std::pair<int, std::string>> heard;
    for (const HeardMessage& message : HeardMessages())
        heard.push_back({message.receiverID, message.message});
    // The moved subtree hears the "before" message and then the "after" one, parent before child
    // each time. The old parent follows, and the new parent comes last.
    const std::vector<std::pair<int, std::string>> expected = {
        {onA->GetInstanceID(), "OnBeforeTransformParentChanged"},
        {onA1->GetInstanceID(), "OnBeforeTransformParentChanged"},
        {onA->GetInstanceID(), "OnTransformParentChanged"},
        {onA1->GetInstanceID(), "OnTransformParentChanged"},
        {onRoot->GetInstanceID(), "OnTransformChildrenChanged"},
        {onB->GetInstanceID(), "OnTransformChildrenChanged"},
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(NamesOfChildren(*root), (TransformChildNames{"b"}));
    EXPECT_EQ(NamesOfChildren(*b), (TransformChildNames{"a"}));
    EXPECT_EQ(a->GetParent(), b);
}

TEST_F(TransformHierarchyTest, SilentReparentingSendsNothing)
{
    AddListener(*a);
    // The silent flag is combined with a placement flag, and it suppresses the messages but not
    // the move.
    ASSERT_TRUE(a->SetParent(b, kTransformKeepWorldPlacement | kTransformSetParentSilently));
    EXPECT_TRUE(HeardMessages().empty());
    EXPECT_EQ(a->GetParent(), b);
}

TEST_F(TransformHierarchyTest, KeepWorldReparentingKeepsWorldPositionRotationAndScale)
{
    // Uniform ancestor scales keep the world scale free of shear, so the diagonal is exact.
    root->SetLocalTRS(Vector3f(1, 2, 3), ReferenceAxisAngle(0, 0, 1, 0.5), Vector3f(2, 2, 2));
    a->SetLocalTRS(Vector3f(-4, 0.5f, 1), ReferenceAxisAngle(1, 0, 0, 0.3), Vector3f(1.5f, 1.5f, 1.5f));
    a1->SetLocalTRS(Vector3f(2, -1, 0.25f), ReferenceAxisAngle(0, 1, 0, 1.1), Vector3f(1, 2, 3));
    b->SetLocalTRS(Vector3f(7, -3, 2), ReferenceAxisAngle(1, 2, 3, -0.8), Vector3f(4, 4, 4));

    // The expected world values are taken before the move, while root and a are still the
    // ancestors of a1.
    const ReferenceMatrix world =
        ReferenceMatrix::TRS(root->GetLocalPosition(), root->GetLocalRotation(), root->GetLocalScale()) *
        ReferenceMatrix::TRS(a->GetLocalPosition(), a->GetLocalRotation(), a->GetLocalScale()) *
        ReferenceMatrix::TRS(a1->GetLocalPosition(), a1->GetLocalRotation(), a1->GetLocalScale());
    const Quaternionf worldRotation = ReferenceQuaternionProduct(
        ReferenceQuaternionProduct(root->GetLocalRotation(), a->GetLocalRotation()), a1->GetLocalRotation());
    TransformListener* listener = AddListener(*a1);
    HeardMessages().clear();

    ASSERT_TRUE(a1->SetParent(b, kTransformKeepWorldPlacement));

    EXPECT_VECTOR_NEAR(a1->GetPosition(), world.Position(), 1e-4);
    EXPECT_ROTATION_NEAR(a1->GetRotation(), worldRotation, 1e-5);
    // World scale 2 * 1.5 * (1, 2, 3) under b's world scale 2 * 4.
    EXPECT_VECTOR_NEAR(a1->GetLocalScale(), (ReferenceVector{0.375, 0.75, 1.125}), 1e-5);
    EXPECT_EQ(a1->GetScaleType(), kTransformNonUniformScale);
    // World placement did not change, so the listener is told only about the new parent and not
    // about position, rotation or scale.
    EXPECT_EQ(ChangeMasksOf(*listener), (std::vector<int>{int(kTransformParentChanged)}));
}

TEST_F(TransformHierarchyTest, KeepWorldReparentingToNoParentKeepsTheWorldValues)
{
    root->SetLocalTRS(Vector3f(5, 0, 0), ReferenceAxisAngle(1, 1, 0, 0.7), Vector3f(2, 2, 2));
    a->SetLocalTRS(Vector3f(0, 1, 0), ReferenceAxisAngle(0, 0, 1, 0.2), Vector3f(1, 2, 3));
    const ReferenceMatrix world =
        ReferenceMatrix::TRS(root->GetLocalPosition(), root->GetLocalRotation(), root->GetLocalScale()) *
        ReferenceMatrix::TRS(a->GetLocalPosition(), a->GetLocalRotation(), a->GetLocalScale());

    // Without a parent the local values are the world values, so root's scale of 2 turns (1, 2, 3)
    // into (2, 4, 6).
    ASSERT_TRUE(a->SetParent(nullptr, kTransformKeepWorldPlacement));

    EXPECT_VECTOR_NEAR(a->GetLocalPosition(), world.Position(), 1e-5);
    EXPECT_VECTOR_NEAR(a->GetLocalScale(), (ReferenceVector{2, 4, 6}), 1e-5);
    EXPECT_ROTATION_NEAR(a->GetLocalRotation(), ReferenceQuaternionProduct(ReferenceAxisAngle(1, 1, 0, 0.7),
                                                                           ReferenceAxisAngle(0, 0, 1, 0.2)),
                         1e-6);
    // a is no longer below root, so TearDown has to destroy it separately.
    extras.push_back(a);
}

TEST_F(TransformHierarchyTest, KeepLocalReparentingKeepsLocalValuesAndAnnouncesEverything)
{
    a->SetLocalTRS(Vector3f(1, 2, 3), ReferenceAxisAngle(0, 1, 0, 0.4), Vector3f(2, 1, 1));
    b->SetLocalPosition(Vector3f(10, 0, 0));
    TransformListener* listener = AddListener(*a);
    TransformListener* childListener = AddListener(*a1);
    HeardMessages().clear();

    ASSERT_TRUE(a->SetParent(b, kTransformKeepLocalValues));

    EXPECT_EQ(a->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(a->GetLocalScale(), Vector3f(2, 1, 1));
    // The local position is kept, so the world position moves with b: (10, 0, 0) + (1, 2, 3) =
    // (11, 2, 3).
    EXPECT_VECTOR_NEAR(a->GetPosition(), (ReferenceVector{11, 2, 3}), 1e-5);
    EXPECT_EQ(ChangeMasksOf(*listener), (std::vector<int>{0x2B}));
    // The child hears the same change through its ancestor.
    EXPECT_EQ(ChangeMasksOf(*childListener), (std::vector<int>{0x2B | 0x101}));
}

// Only the old parent's child list is updated here. The moved transform still names root as its
// parent until the caller clears or replaces that link.
TEST_F(TransformHierarchyTest, RemoveFromParentNotifiesAndLeavesTheParentLinkToTheCaller)
{
    HierarchyListener* onRoot = NewSceneGraphObject<HierarchyListener>();
    root->GetGameObject()->AddComponentInternal(onRoot);
    TransformListener* onA = AddListener(*a);
    HeardMessages().clear();

    a->RemoveFromParent(true);

    EXPECT_EQ(NamesOfChildren(*root), (TransformChildNames{"b"}));
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(CountMessages(*onA, "OnBeforeTransformParentChanged"), 1);
    EXPECT_EQ(CountMessages(*onA, "OnTransformParentChanged"), 1);
    EXPECT_EQ(ChangeMasksOf(*onA), (std::vector<int>{int(kTransformParentChanged)}));
    EXPECT_EQ(CountMessages(*onRoot, "OnTransformChildrenChanged"), 1);
    // Has to happen before TearDown, which destroys root first and would leave a with a link to a
    // destroyed parent.
    a->ClearParentLink();
    extras.push_back(a);
}

struct TransformSiblingCase
{
    int index;
    std::vector<std::string> expected;
    // False where the requested place is the current one, in which case no change message may be
    // sent.
    bool notified;
};

TEST_F(TransformHierarchyTest, SetSiblingIndexMovesWithinTheParent)
{
    Transform* c = NewTransformObject("c", root);
    (void)c;
    // The rows build on each other: each starts from the order the one before it left, beginning
    // with a, b, c. Reordering or removing a row changes the expected lists of the rows after it.
    const TransformSiblingCase kCases[] = {
        {-1, {"b", "c", "a"}, true},   // a negative index means the last place
        {0, {"a", "b", "c"}, true},
        {0, {"a", "b", "c"}, false},   // already there: nothing at all
        {1, {"b", "a", "c"}, true},
        {99, {"b", "c", "a"}, true},   // clamped to the last place
    };
    TransformListener* listener = AddListener(*a);
    for (const TransformSiblingCase& c : kCases)
    {
        HeardMessages().clear();
        // The index is the final position after the move: from a, b, c, index 1 gives b, a, c.
        a->SetSiblingIndex(c.index, true);
        EXPECT_EQ(NamesOfChildren(*root), c.expected) << c.index;
        EXPECT_EQ(CountMessages(*listener, "OnTransformChanged"), c.notified ? 1 : 0) << c.index;
        if (c.notified)
        {
            EXPECT_EQ(ChangeMasksOf(*listener), (std::vector<int>{int(kTransformSiblingOrderChanged)}));
            EXPECT_EQ(CountMessages(*listener, "OnTransformParentChanged"), 1);
        }
    }
    root->SetSiblingIndex(0, true);   // a root has no siblings: nothing happens
}

// A HierarchyListener does not make the transform count as having a change listener. The move
// still takes place, but even the parent-changed message, which the previous test hears, is left
// out.
TEST_F(TransformHierarchyTest, SiblingOrderChangeWithoutListenerSendsNoMessage)
{
    HierarchyListener* onA = NewSceneGraphObject<HierarchyListener>();
    a->GetGameObject()->AddComponentInternal(onA);
    ASSERT_FALSE(a->HasChangeListener());
    HeardMessages().clear();
    a->SetSiblingIndex(1, true);
    EXPECT_EQ(NamesOfChildren(*root), (TransformChildNames{"b", "a"}));
    EXPECT_TRUE(HeardMessages().empty());
}

TEST_F(TransformHierarchyTest, SendMessageToSubtreeVisitsDepthFirstInSiblingOrder)
{
    // a1 comes before b, because a child's whole subtree is visited before the next sibling.
    std::vector<Transform*> order = {root, a, a1, b};
    std::vector<int> expected;
    for (Transform* t : order)
    {
        HierarchyListener* listener = NewSceneGraphObject<HierarchyListener>();
        t->GetGameObject()->AddComponentInternal(listener);
        expected.push_back(listener->GetInstanceID());
    }
    HeardMessages().clear();
    MessageData none;
    root->SendMessageToSubtree(kOnTransformChildrenChanged, none);
    std::vector<int> heard;
    for (const HeardMessage& message : HeardMessages())
        heard.push_back(message.receiverID);
    EXPECT_EQ(heard, expected);
}

TEST_F(TransformHierarchyTest, ActivationFollowsTheNewParent)
{
    Transform* inactive = NewTransformObject("inactive");
    extras.push_back(inactive);
    inactive->GetGameObject()->SetActive(false);
    ASSERT_TRUE(a1->GetGameObject()->IsActiveInHierarchy());
    // a1 was never switched off itself; it becomes inactive because its new parent is.
    ASSERT_TRUE(a1->SetParent(inactive));
    EXPECT_FALSE(a1->GetGameObject()->IsActiveInHierarchy());
}

// ---- Scene roots ----

class TransformSceneRootTest : public TransformHierarchyTest
{
protected:
    void SetUp() override
    {
        // The tree is built before the fake is installed, so the fake's lists start out empty and
        // a test sees just the roots it makes.
        TransformHierarchyTest::SetUp();
        // The process's scene manager may be installed; it gets its seat back afterwards.
        m_PreviousRoots = GetTransformSceneRoots();
        SetTransformSceneRoots(&scenes);
        scenes.activeScene = scenes.Scene(0);
    }
    void TearDown() override
    {
        // The earlier roots go back before the tree is destroyed, and before the fake, a member of
        // this fixture, goes away.
        SetTransformSceneRoots(m_PreviousRoots);
        TransformHierarchyTest::TearDown();
    }
    FakeSceneRoots scenes;
    TransformSceneRoots* m_PreviousRoots = nullptr;
};

TEST_F(TransformSceneRootTest, RootsJoinAndLeaveTheSceneWhenReparented)
{
    ASSERT_TRUE(a->SetParent(nullptr));
    EXPECT_TRUE(a->IsLinkedAsSceneRoot());
    EXPECT_EQ(a->GetOwningScene(), scenes.Scene(0));
    EXPECT_EQ(scenes.lists[0].First(), a);

    // Gaining a parent removes a from the scene's list. It also puts a back under root, so it
    // needs no entry in extras.
    ASSERT_TRUE(a->SetParent(b));
    EXPECT_FALSE(a->IsLinkedAsSceneRoot());
    EXPECT_TRUE(scenes.lists[0].IsEmpty());
}

// Losing the parent would normally link a into the active scene, but the persistent flag keeps it
// out.
TEST_F(TransformSceneRootTest, PersistentTransformsNeverBecomeSceneRoots)
{
    a->SetIsPersistent(true);
    ASSERT_TRUE(a->SetParent(nullptr));
    EXPECT_FALSE(a->IsLinkedAsSceneRoot());
    a->SetIsPersistent(false);
    extras.push_back(a);
}

// A scene that is being loaded takes precedence over the active one; without one, the transform
// joins the active scene.
TEST_F(TransformSceneRootTest, AfterLoadLinksIntoTheLoadingSceneFirst)
{
    Transform* loaded = NewSceneGraphObject<Transform>();
    scenes.loadingScene = scenes.Scene(1);
    loaded->AfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(loaded->GetOwningScene(), scenes.Scene(1));
    EXPECT_EQ(scenes.lists[1].Count(), 1);

    scenes.loadingScene = nullptr;
    Transform* second = NewSceneGraphObject<Transform>();
    second->AfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(second->GetOwningScene(), scenes.Scene(0));

    // Deleting a linked root must also take it out of its scene's list, or the list would keep a
    // pointer to a deleted transform.
    DeleteObject(loaded);
    DeleteObject(second);
    EXPECT_TRUE(scenes.lists[1].IsEmpty());
    EXPECT_TRUE(scenes.lists[0].IsEmpty());
}

TEST(TransformDestruction, DeletingATransformCutsTheLinksThatPointToIt)
{
    Transform* parent = NewSceneGraphObject<Transform>();
    Transform* middle = NewSceneGraphObject<Transform>();
    Transform* child = NewSceneGraphObject<Transform>();
    ASSERT_TRUE(middle->SetParent(parent));
    ASSERT_TRUE(child->SetParent(middle));
    // Deletes the middle link alone. The child survives as a transform without a parent, so parent
    // and child each need their own delete below.
    DeleteObject(middle);
    EXPECT_EQ(parent->GetChildrenCount(), 0);
    EXPECT_EQ(child->GetParent(), nullptr);
    DeleteObject(parent);
    DeleteObject(child);
}
