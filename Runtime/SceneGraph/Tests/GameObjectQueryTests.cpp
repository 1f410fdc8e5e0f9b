#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/GameObjectList.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"

namespace
{
constexpr uint16_t kQueryMainCameraTag = 5;

// Installed as the callback that tells FindMainCamera whether a camera is enabled. The cast is
// unchecked, so every camera alive while it is installed has to be a CameraStandIn.
bool CameraStandInIsEnabled(Component& camera)
{
    return static_cast<CameraStandIn&>(camera).enabled;
}

class GameObjectQueryTest : public testing::Test
{
protected:
    // The callback is global and would otherwise outlive the test. A test that destroys a root
    // itself must also take it out of roots, or it would be destroyed a second time here.
    void TearDown() override
    {
        SetCameraEnabledFunction(nullptr);
        for (Transform* root : roots)
            DestroyTransformObject(root);
    }

    // Registers the transform for TearDown. Children are made with NewTransformObject directly and
    // need no entry, since they go with their parent.
    Transform* Root(const char* name)
    {
        Transform* root = NewTransformObject(name);
        roots.push_back(root);
        return root;
    }

    std::vector<Transform*> roots;
};

TEST_F(GameObjectQueryTest, DescriptionsNameTheObjectAndItsType)
{
    Transform* main = Root("Main");
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(*main->GetGameObject());
    EXPECT_EQ(GetObjectDescription(camera), "Main (OrvexEngine.Camera)");
    EXPECT_EQ(GetObjectDescription(main->GetGameObject()), "Main (OrvexEngine.GameObject)");
    // A null object is described by the word "null", whereas the hierarchy path functions below
    // answer null with an empty string.
    EXPECT_EQ(GetObjectDescription(nullptr), "null");
}

TEST_F(GameObjectQueryTest, HierarchyPathRunsFromTheRoot)
{
    Transform* a = Root("A");
    Transform* b = NewTransformObject("B", a);
    Transform* c = NewTransformObject("C", b);
    EXPECT_EQ(GetHierarchyPath(c), "A/B/C");
    EXPECT_EQ(GetHierarchyPath(c->GetGameObject()), "A/B/C");
    EXPECT_EQ(GetHierarchyPath(a), "A");
    EXPECT_EQ(GetHierarchyPath(nullptr), "");
    EXPECT_EQ(GetHierarchyPathDescription(c), "Scene hierarchy path \"A/B/C\"");
    EXPECT_EQ(GetHierarchyPathDescription(nullptr), "");

    // The path leaves out the name of the transform it is relative to, so a transform relative to
    // itself has an empty path.
    EXPECT_EQ(CalculateTransformPath(*c, a), "B/C");
    EXPECT_EQ(CalculateTransformPath(*a, a), "");
    Transform* elsewhere = Root("Elsewhere");
    // "Elsewhere" is not an ancestor of C, so the walk upwards never meets it and the path runs
    // from C's own root.
    EXPECT_EQ(CalculateTransformPath(*c, elsewhere), "A/B/C");
}

TEST_F(GameObjectQueryTest, MainCameraSkipsDisabledCameras)
{
    SetCameraEnabledFunction(&CameraStandInIsEnabled);
    Transform* first = Root("First");
    Transform* second = Root("Second");
    CameraStandIn* disabled = AttachStandIn<CameraStandIn>(*first->GetGameObject());
    CameraStandIn* enabled = AttachStandIn<CameraStandIn>(*second->GetGameObject());
    disabled->enabled = false;
    first->GetGameObject()->SetTag(kQueryMainCameraTag);
    // The one tagged camera is disabled and the enabled one has no tag yet, so neither qualifies.
    EXPECT_EQ(FindMainCamera(), nullptr);
    second->GetGameObject()->SetTag(kQueryMainCameraTag);
    EXPECT_EQ(FindMainCamera(), enabled);

    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(kQueryMainCameraTag, tagged);
    // The tag query looks at game objects alone: the one whose camera is disabled counts as well.
    EXPECT_EQ(tagged.size(), 2u);
    EXPECT_NE(FindGameObjectWithTag(kQueryMainCameraTag), nullptr);
    EXPECT_EQ(FindGameObjectWithTag(7), nullptr);
}

// The rule a look-up by tag keeps: the active tagged game objects, newest activated or tagged
// first, filtered by the tag.
std::vector<GameObject*> WalkTheTaggedList(int tag)
{
    std::vector<GameObject*> found;
    // The list holds active objects of all tags, so filtering it gives a slow but simple reference
    // answer for the tag look-ups.
    for (GameObjectListNode* node = GetActiveTaggedGameObjects()->First(); node != nullptr; node = node->next)
        if (node->Owner().GetTag() == tag)
            found.push_back(&node->Owner());
    return found;
}

TEST_F(GameObjectQueryTest, TagLookUpsFindTheNewestActiveGameObjectThroughActivationTagChangesAndDestruction)
{
    constexpr uint16_t kEnemy = 7;
    constexpr uint16_t kPlayer = 9;
    GameObject* a = Root("A")->GetGameObject();
    Transform* bRoot = Root("B");
    GameObject* b = bRoot->GetGameObject();
    Transform* parent = Root("Parent");
    GameObject* child = NewTransformObject("Child", parent)->GetGameObject();
    GameObject* c = Root("C")->GetGameObject();
    auto all = [](int tag) {
        std::vector<GameObject*> found;
        FindGameObjectsWithTag(tag, found);
        return found;
    };
    using List = std::vector<GameObject*>;
    // Checks each state three ways: the full look-up against the written-out list, the same
    // look-up against the plain walk, and the single look-up against the first entry, or null when
    // there is none.
    auto expect = [&](int tag, const List& expected, const char* when) {
        EXPECT_EQ(all(tag), expected) << when << ", tag " << tag;
        EXPECT_EQ(all(tag), WalkTheTaggedList(tag)) << when << ", tag " << tag;
        EXPECT_EQ(FindGameObjectWithTag(tag), expected.empty() ? nullptr : expected.front()) << when << ", tag " << tag;
    };

    a->SetTag(kEnemy);
    b->SetTag(kEnemy);
    c->SetTag(kPlayer);
    // b was tagged after a and so comes first.
    expect(kEnemy, {b, a}, "tagged in turn");
    expect(kPlayer, {c}, "tagged in turn");
    // 0x10000 + 7 is 65543, which cut down to the 16 bits of a tag would be 7. It must find
    // nothing and not the enemies.
    for (int untaggedOrOutOfRange : {0, -1, 0x10000 + kEnemy})
        expect(untaggedOrOutOfRange, {}, "no list");

    b->SetActive(false);
    expect(kEnemy, {a}, "the newest deactivated");
    // Reactivation puts an object at the front: b's return gives {b, a}, and switching a off and
    // on then gives {a, b}.
    b->SetActive(true);
    a->SetActive(false);
    a->SetActive(true);
    expect(kEnemy, {a, b}, "both activated again, the oldest last");

    // Tagged while its parent is inactive: not found until the parent is activated.
    parent->GetGameObject()->SetActive(false);
    child->SetTag(kEnemy);
    expect(kEnemy, {a, b}, "tagged under an inactive parent");
    parent->GetGameObject()->SetActive(true);
    // The child was tagged earlier, but its place is set by when it became active in the
    // hierarchy, so it is the newest.
    expect(kEnemy, {child, a, b}, "its parent activated");

    // Re-tagging moves a game object to the front of its new tag's list, and untagging takes it out.
    a->SetTag(kPlayer);
    expect(kEnemy, {child, b}, "re-tagged away");
    expect(kPlayer, {a, c}, "re-tagged in");
    // Setting the same tag again still counts as newest. That cannot be seen on a, which is
    // already in front, but it moves c from second place to first below.
    a->SetTag(kPlayer);
    expect(kPlayer, {a, c}, "the same tag set again");
    c->SetTag(kPlayer);
    expect(kPlayer, {c, a}, "the same tag set again on the older");
    c->SetTag(0);
    expect(kPlayer, {a}, "untagged");

    // Destruction, of a root and of a child with its parent.
    DestroyTransformObject(bRoot);
    // The root is already destroyed, so its pointer must leave the list before TearDown walks it.
    roots.erase(std::find(roots.begin(), roots.end(), bRoot));
    expect(kEnemy, {child}, "the oldest destroyed");
    DestroyTransformObject(parent);
    roots.erase(std::find(roots.begin(), roots.end(), parent));
    expect(kEnemy, {}, "the last destroyed with its parent");
    expect(kPlayer, {a}, "others destroyed");
}

TEST_F(GameObjectQueryTest, ComponentsInChildrenRespectActivityInHierarchy)
{
    Transform* root = Root("Root");
    Transform* inactive = NewTransformObject("Inactive", root);
    Transform* below = NewTransformObject("Below", inactive);
    Transform* active = NewTransformObject("Active", root);
    inactive->GetGameObject()->SetActive(false);

    std::vector<Component*> found;
    GetComponentsInChildren(*root->GetGameObject(), false, Transform::kClassID, found);
    // "Below" is active itself, but it hangs under an inactive object, so the whole branch is left
    // out.
    EXPECT_EQ(found, (std::vector<Component*>{root, active}));

    found.clear();
    GetComponentsInChildren(*root->GetGameObject(), true, Transform::kClassID, found);
    // With inactive objects included the order is depth first: "Below" comes before "Active", its
    // parent's sibling.
    EXPECT_EQ(found, (std::vector<Component*>{root, inactive, below, active}));
}

TEST_F(GameObjectQueryTest, ComponentInParentsMatchesExactClassOnly)
{
    Transform* root = Root("Root");
    Transform* child = NewTransformObject("Child", root);
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(*root->GetGameObject());
    EXPECT_EQ(FindComponentInParents(*child->GetGameObject(), CameraStandIn::kClassID), camera);
    // Camera derives from Behaviour, but only exact classes match here.
    EXPECT_EQ(FindComponentInParents(*child->GetGameObject(), 8), nullptr);
    // Unlike the search through parents, this one accepts derived classes, so the same ID 8 finds
    // the camera.
    EXPECT_EQ(FindComponentOfType(*root->GetGameObject(), 8), camera);
}

TEST_F(GameObjectQueryTest, RelativePathLookup)
{
    Transform* root = Root("Root");
    // "Player2" is created before "Player" on purpose: a search that compared just the first
    // letters would enter the wrong child first and miss the gun.
    Transform* playerLong = NewTransformObject("Player2", root);
    Transform* player = NewTransformObject("Player", root);
    Transform* gun = NewTransformObject("Gun", player);

    struct Case { Transform* from; const char* path; Transform* expected; };
    const Case kCases[] = {
        {root, "", root},
        {root, "Player/Gun", gun},
        {root, "Player2", playerLong},
        {root, "Play", nullptr},          // a prefix of a child's name is no match
        {root, "Player2/Gun", nullptr},   // Gun lives under Player, not Player2
        {gun, "..", player},
        {gun, "../../Player2", playerLong},
        {root, "../Player", nullptr},     // a root has no parent
        {root, "..", nullptr},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FindTransformByPath(*c.from, c.path, false), c.expected) << c.path;
}

TEST_F(GameObjectQueryTest, RelativeLookupContinuesAfterADeadEndAndSkipsInactive)
{
    Transform* root = Root("Root");
    // The first "Twin" has no children. The search has to back out of it and try the next sibling
    // of the same name.
    NewTransformObject("Twin", root);
    Transform* secondTwin = NewTransformObject("Twin", root);
    Transform* leaf = NewTransformObject("Leaf", secondTwin);
    EXPECT_EQ(FindTransformByPath(*root, "Twin/Leaf", false), leaf);

    secondTwin->GetGameObject()->SetActive(false);
    // The last argument makes the search skip inactive objects, which leaves the childless twin
    // and so no "Leaf".
    EXPECT_EQ(FindTransformByPath(*root, "Twin/Leaf", true), nullptr);
    EXPECT_EQ(FindTransformByPath(*root, "Twin/Leaf", false), leaf);
}

TEST_F(GameObjectQueryTest, RelativeLookupStopsAtDepthLimit)
{
    Transform* root = Root("Deep");
    Transform* current = root;
    std::string path;
    for (int depth = 0; depth < 2001; ++depth)
    {
        current = NewTransformObject("n", current);
        path += depth == 0 ? "n" : "/n";
        // At depth 1998 the path has 1999 names and must still resolve. After the loop it has 2001
        // and must not, although the transform exists. The exact limit between the two is not
        // pinned down.
        if (depth == 1998)
        {
            EXPECT_EQ(FindTransformByPath(*root, path, false), current);
        }
    }
    EXPECT_EQ(FindTransformByPath(*root, path, false), nullptr);
}

TEST_F(GameObjectQueryTest, ScenePathMatchesWholeNamesOnly)
{
    Transform* player = Root("Player");
    Transform* gun = NewTransformObject("Gun", player);
    Transform* other = Root("Other");
    Transform* nested = NewTransformObject("Player", other);
    Transform* nestedGun = NewTransformObject("Gun", nested);

    EXPECT_EQ(FindGameObjectByPath("Player2/Gun"), nullptr);
    EXPECT_EQ(FindGameObjectByPath("/Player/Gun"), gun);
    EXPECT_EQ(FindGameObjectByPath("/Other/Player/Gun"), nestedGun);
    EXPECT_EQ(FindGameObjectByPath("/Gun"), nullptr);   // absolute paths start at a root
    EXPECT_EQ(FindGameObjectByPath("/"), nullptr);
    EXPECT_EQ(FindGameObjectByPath(""), nullptr);
    // Without a leading slash the path may start at any depth, so both guns match. Which one is
    // returned is left open.
    Transform* found = FindGameObjectByPath("Gun");
    EXPECT_TRUE(found == gun || found == nestedGun);
    // A leading slash makes the search start at the scene roots and ignore the transform it was
    // given: the result is the gun under the root "Player", not the one under nested.
    EXPECT_EQ(FindTransformByPath(*nested, "/Player/Gun", false), gun);
}

TEST_F(GameObjectQueryTest, InstanceIDLookupAndScriptCast)
{
    Transform* root = Root("Root");
    // ID 0 stands for no object and gives null.
    EXPECT_EQ(FindOrLoadObjectByInstanceID(0), nullptr);
    EXPECT_EQ(FindOrLoadObjectByInstanceID(root->GetInstanceID()), root);
    // A Transform is an object of the wrong class, so the cast gives null instead of an unchecked
    // pointer.
    EXPECT_EQ(CastToMonoBehaviour(root), nullptr);
    EXPECT_EQ(CastToMonoBehaviour(nullptr), nullptr);
}
}
