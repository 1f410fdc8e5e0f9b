/*
 * Feeds transforms and game objects broken states, as loaded data might hold them, and checks how
 * they are repaired. One group damages values or the links between parent and child and calls
 * CheckConsistency on the transform. The other gives a game object no transform or several, and
 * runs the merge through CheckConsistency, EnsureUniqueTransform or MergeTransform. Log capture
 * starts after the damage is set up, so it counts only messages of the repair. Game objects filled
 * by hand are taken apart by a helper of their own.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/MergeTransform.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/TransformReference.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr float kTransformTestNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTransformTestInfinity = std::numeric_limits<float>::infinity();

// A game object whose component list is filled by hand, as a loaded one may arrive.
GameObject* NewBareTransformTestGameObject(const char* name)
{
    GameObject* gameObject = NewSceneGraphObject<GameObject>();
    gameObject->SetName(name);
    return gameObject;
}

// The entry goes straight to the end of the list, so a second transform can stand beside the first
// until a repair runs. Reset gives the new transform identity values before it is listed.
template <class T>
T* AppendTransformComponent(GameObject& gameObject)
{
    T* transform = NewSceneGraphObject<T>();
    transform->Reset();
    gameObject.AppendComponentEntry(transform);
    return transform;
}

// Takes the components off from the last to the first. Children of a removed transform are cut
// loose and not deleted, so a test that hung one there must destroy it itself.
void DeleteBareTransformTestGameObject(GameObject* gameObject)
{
    while (gameObject->GetComponentCount() > 0)
    {
        // The pointer has to be read before the entry is removed, as afterwards nothing in the
        // list leads to it.
        Component* component = gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
        gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
        if (Transform* transform = dynamic_cast<Transform*>(component))
        {
            // Index 0 is taken again and again because each removal shortens the list. The child
            // leaves the parent's list first and loses its own link second, so neither side keeps
            // a pointer to the other.
            while (transform->GetChildrenCount() > 0)
            {
                Transform& child = transform->GetChild(0);
                child.RemoveFromParent(false);
                child.ClearParentLink();
            }
            // The same two steps free the transform from its own parent before it is deleted, so
            // that parent's list holds no dead entry.
            transform->RemoveFromParent(false);
            transform->ClearParentLink();
        }
        DeleteObject(component);
    }
    DeleteObject(gameObject);
}
}

// ---- Consistency after loading ----

TEST(TransformConsistency, NonFiniteLocalValuesAreZeroedAndTheRotationNormalised)
{
    Transform* transform = NewSceneGraphObject<Transform>();
    transform->Reset();
    // These setters let non-finite numbers through, which is what puts the damage in place.
    transform->SetLocalRotation(Quaternionf(kTransformTestNaN, kTransformTestNaN, kTransformTestNaN, kTransformTestNaN));
    transform->SetLocalPosition(Vector3f(kTransformTestNaN, 2, -kTransformTestInfinity));
    transform->SetLocalScale(Vector3f(1, kTransformTestInfinity, 1));
    transform->CheckConsistency();
    // Four zeroed components have no direction, so the rotation ends as the identity. Position and
    // scale are repaired one component at a time: the 2 survives, and an infinite scale becomes 0,
    // not 1.
    EXPECT_EQ(transform->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(transform->GetLocalPosition(), Vector3f(0, 2, 0));
    EXPECT_EQ(transform->GetLocalScale(), Vector3f(1, 0, 1));

    // Zeroing has to come before normalising. The NaN turns into 0, which leaves (0, 0, 2, 0), and
    // dividing by its length of 2 gives (0, 0, 1, 0).
    transform->SetLocalRotation(Quaternionf(0, 0, 2, kTransformTestNaN));
    transform->CheckConsistency();
    EXPECT_EQ(transform->GetLocalRotation(), Quaternionf(0, 0, 1, 0));
    DeleteObject(transform);
}

TEST(TransformConsistency, BrokenChildLinksAreRepairedWithTheirMessages)
{
    Transform* parent = NewTransformObject("parent");
    Transform* proper = NewTransformObject("proper", parent);
    Transform* stranger = NewTransformObject("stranger");
    Transform* other = NewTransformObject("other");
    // Gives the stranger a real parent, so its entry in the other list contradicts its own link.
    ASSERT_TRUE(stranger->SetParent(other));

    // The stored list names a missing child, a child of another parent and the proper child three times.
    Transform::TransformList& children = const_cast<Transform::TransformList&>(parent->GetChildren());
    children.clear();
    children.push_back(nullptr);
    children.push_back(stranger);
    children.push_back(proper);
    children.push_back(proper);
    children.push_back(proper);

    LogCapture log;
    parent->CheckConsistency();

    // Five entries shrink to one. The two surplus links to the proper child share a single
    // message, so three are logged in total.
    ASSERT_EQ(parent->GetChildrenCount(), 1);
    EXPECT_EQ(&parent->GetChild(0), proper);
    ASSERT_EQ(log.Count(), 3u);
    EXPECT_EQ(log.Entries()[0].message, "CheckConsistency: Transform child can't be loaded");
    EXPECT_EQ(log.Entries()[1].message, "CheckConsistency: Transform child has another parent");
    EXPECT_EQ(log.Entries()[2].message,
              "CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent");
    EXPECT_EQ(log.Entries()[2].type, kLogTypeError);

    DestroyTransformObject(parent);
    DestroyTransformObject(other);
}

TEST(TransformConsistency, AStoredParentLoopIsBrokenAtTheCheckedTransform)
{
    Transform* a = NewTransformObject("a");
    Transform* b = NewTransformObject("b", a);
    // Stored data of a that names its own child b as its father and lists no children.
    std::vector<uint8_t> bytes;
    // Appends the raw bytes of a value with no padding, so the casts at the calls decide how wide
    // each stored field is.
    auto add = [&bytes](const auto& value) {
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(value));
    };
    // An object reference is written as a 32-bit instance id followed by a 64-bit zero. The ten
    // floats are rotation, position and scale at identity, and the next zero is the number of
    // children.
    add(int32_t(a->GetGameObject()->GetInstanceID()));
    add(int64_t(0));
    for (float value : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f})
        add(value);
    add(int32_t(0));
    add(int32_t(b->GetInstanceID()));
    add(int64_t(0));
    ReadTransferBytes<StreamReadTransfer>(*a, bytes);
    // Now a and b name each other as parent, while the child list of a is empty.
    ASSERT_EQ(a->GetParent(), b);

    LogCapture log;
    // The order matters for the outcome: a is checked first, finds itself among its ancestors and
    // becomes the root. When b is checked the loop is gone, so b keeps its parent and is only put
    // back into that parent's child list.
    a->CheckConsistency();
    b->CheckConsistency();

    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
    ASSERT_EQ(a->GetChildrenCount(), 1);
    EXPECT_EQ(&a->GetChild(0), b);
    EXPECT_EQ(b->GetChildrenCount(), 0);
    EXPECT_EQ(log.CountOf("CheckConsistency: Transform is its own ancestor; detached from its parent"), 1u);
    // A world position is built from the parents up to the root, so asking for it also shows that
    // the chain ends.
    EXPECT_VECTOR_NEAR(b->GetPosition(), (Vector3f(0, 0, 0)), 0);
    DestroyTransformObject(a);
}

// The child's own parent link is the one believed here: checking the child, not the parent,
// restores the missing entry.
TEST(TransformConsistency, AChildMissingFromItsParentsListIsAppended)
{
    Transform* parent = NewTransformObject("parent");
    Transform* child = NewTransformObject("child", parent);
    const_cast<Transform::TransformList&>(parent->GetChildren()).clear();
    child->CheckConsistency();
    ASSERT_EQ(parent->GetChildrenCount(), 1);
    EXPECT_EQ(&parent->GetChild(0), child);
    DestroyTransformObject(parent);
}

// ---- One transform per game object ----

TEST(TransformUniqueness, ARectTransformWinsOverATransformWhenLoaded)
{
    Transform* parent = NewTransformObject("parent");
    Transform* sibling = NewTransformObject("sibling", parent);
    GameObject* gameObject = NewBareTransformTestGameObject("loaded");
    HierarchyListener* other = NewSceneGraphObject<HierarchyListener>();
    // Placed ahead of both transforms, so the check must also move the surviving transform to
    // index 0.
    gameObject->AppendComponentEntry(other);
    Transform* plain = AppendTransformComponent<Transform>(*gameObject);
    RectTransform* rect = AppendTransformComponent<RectTransform>(*gameObject);
    Transform* child = NewTransformObject("child");
    // The plain transform holds the place in the hierarchy, as stored data had it.
    ASSERT_TRUE(plain->SetParent(parent, kTransformKeepLocalValues | kTransformSetParentSilently));
    ASSERT_TRUE(child->SetParent(plain, kTransformKeepLocalValues | kTransformSetParentSilently));
    // Moves the sibling behind the plain transform. Were it still in front, a rect transform
    // simply appended at the end would pass unnoticed.
    sibling->SetSiblingIndex(1, false);
    plain->SetLocalPosition(Vector3f(3, 4, 5));

    LogCapture log;
    gameObject->CheckConsistency();

    EXPECT_EQ(log.CountOf("GameObject has multiple Transform components! Merged into single one."), 1u);
    ASSERT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(gameObject->GetComponentAtIndex(0), rect);
    EXPECT_EQ(gameObject->GetComponentAtIndex(1), other);
    EXPECT_EQ(rect->GetParent(), parent);
    // The rect transform takes the plain one's place among the siblings.
    ASSERT_EQ(parent->GetChildrenCount(), 2);
    EXPECT_EQ(&parent->GetChild(0), rect);
    ASSERT_EQ(rect->GetChildrenCount(), 1);
    EXPECT_EQ(&rect->GetChild(0), child);
    EXPECT_EQ(child->GetParent(), rect);
    // Of the position (3, 4, 5) the z part stays in the local position, while x and y arrive as
    // the anchored position.
    EXPECT_EQ(rect->GetLocalPosition().z, 5.0f);
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(3, 4));

    // The rect transform must leave the parent and let go of the child before those two are
    // destroyed on their own.
    DeleteBareTransformTestGameObject(gameObject);
    DestroyTransformObject(parent);
    DestroyTransformObject(child);
}

TEST(TransformUniqueness, TheAddedKindWinsWhenAComponentIsAdded)
{
    GameObject* gameObject = NewBareTransformTestGameObject("adding");
    RectTransform* rect = AppendTransformComponent<RectTransform>(*gameObject);
    Transform* added = AppendTransformComponent<Transform>(*gameObject);
    rect->SetLocalScale(Vector3f(2, 2, 2));

    // Returns how many transforms were found, not how many remain. The survivor here is the plain
    // transform added last, and it takes over the scale of the rect transform it replaces.
    EXPECT_EQ(EnsureUniqueTransform(*gameObject, true, true), 2);
    ASSERT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetComponentAtIndex(0), added);
    EXPECT_EQ(added->GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(added->GetPendingChangeMask() & 0x0Bu, 0x0Bu);
    DeleteBareTransformTestGameObject(gameObject);
}

// The child hangs on the second of three transforms, so the merge has to hand it over to the first
// before the second goes.
TEST(TransformUniqueness, SeveralTransformsOfOneKindMergeIntoTheFirst)
{
    GameObject* gameObject = NewBareTransformTestGameObject("triple");
    Transform* first = AppendTransformComponent<Transform>(*gameObject);
    Transform* second = AppendTransformComponent<Transform>(*gameObject);
    AppendTransformComponent<Transform>(*gameObject);
    Transform* child = NewTransformObject("child");
    ASSERT_TRUE(child->SetParent(second, kTransformKeepLocalValues | kTransformSetParentSilently));

    EXPECT_EQ(EnsureUniqueTransform(*gameObject, false, false), 3);
    ASSERT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetComponentAtIndex(0), first);
    EXPECT_EQ(child->GetParent(), first);
    DeleteBareTransformTestGameObject(gameObject);
    DestroyTransformObject(child);
}

TEST(TransformUniqueness, APrefabWithTwoTransformsIsLeftAlone)
{
    GameObject* gameObject = NewBareTransformTestGameObject("prefab");
    // A persistent object is only reported: both transforms stay in the list. The flag is taken
    // back before the object is deleted.
    gameObject->SetIsPersistent(true);
    AppendTransformComponent<Transform>(*gameObject);
    AppendTransformComponent<RectTransform>(*gameObject);
    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(log.CountOf("Prefab has multiple Transform components! Removing them automatically would not be safe."),
              1u);
    gameObject->SetIsPersistent(false);
    DeleteBareTransformTestGameObject(gameObject);
}

TEST(TransformUniqueness, AMissingTransformIsAddedFirst)
{
    GameObject* gameObject = NewBareTransformTestGameObject("bare");
    HierarchyListener* other = NewSceneGraphObject<HierarchyListener>();
    gameObject->AppendComponentEntry(other);
    LogCapture log;
    gameObject->CheckConsistency();
    // The single message shows that adding the transform does not also set off the merge report.
    // The new one goes in front of the component already there.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("Transform component could not be found on game object. Adding one!", kLogTypeError));
    ASSERT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(gameObject->GetComponentAtIndex(0)->GetClassID(), Transform::kClassID);
    EXPECT_EQ(gameObject->GetComponentAtIndex(1), other);
    DeleteBareTransformTestGameObject(gameObject);
}

TEST(TransformUniqueness, MergingIntoATargetWithAParentDropsTheSourcesPlace)
{
    Transform* parentA = NewTransformObject("parentA");
    Transform* parentB = NewTransformObject("parentB");
    Transform* source = NewTransformObject("source", parentA);
    Transform* target = NewTransformObject("target", parentB);
    MergeTransform(*source, *target, false);
    EXPECT_EQ(source->GetParent(), nullptr);
    EXPECT_EQ(parentA->GetChildrenCount(), 0);
    EXPECT_EQ(target->GetParent(), parentB);
    DestroyTransformObject(parentA);
    DestroyTransformObject(parentB);
    // The source no longer hangs under any parent, so destroying the two parents would not reach
    // it.
    DestroyTransformObject(source);
}
