#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"

namespace
{
constexpr uint16_t kQueryMainCameraTag = 5;

bool CameraStandInIsEnabled(Component& camera)
{
    return static_cast<CameraStandIn&>(camera).enabled;
}

class GameObjectQueryTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SetCameraEnabledFunction(nullptr);
        for (Transform* root : roots)
            DestroyTransformObject(root);
    }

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

    EXPECT_EQ(CalculateTransformPath(*c, a), "B/C");
    EXPECT_EQ(CalculateTransformPath(*a, a), "");
    Transform* elsewhere = Root("Elsewhere");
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
    EXPECT_EQ(FindMainCamera(), nullptr);
    second->GetGameObject()->SetTag(kQueryMainCameraTag);
    EXPECT_EQ(FindMainCamera(), enabled);

    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(kQueryMainCameraTag, tagged);
    EXPECT_EQ(tagged.size(), 2u);
    EXPECT_NE(FindGameObjectWithTag(kQueryMainCameraTag), nullptr);
    EXPECT_EQ(FindGameObjectWithTag(7), nullptr);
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
    EXPECT_EQ(found, (std::vector<Component*>{root, active}));

    found.clear();
    GetComponentsInChildren(*root->GetGameObject(), true, Transform::kClassID, found);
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
    EXPECT_EQ(FindComponentOfType(*root->GetGameObject(), 8), camera);
}

TEST_F(GameObjectQueryTest, RelativePathLookup)
{
    Transform* root = Root("Root");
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
    NewTransformObject("Twin", root);
    Transform* secondTwin = NewTransformObject("Twin", root);
    Transform* leaf = NewTransformObject("Leaf", secondTwin);
    EXPECT_EQ(FindTransformByPath(*root, "Twin/Leaf", false), leaf);

    secondTwin->GetGameObject()->SetActive(false);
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
    Transform* found = FindGameObjectByPath("Gun");
    EXPECT_TRUE(found == gun || found == nestedGun);
    EXPECT_EQ(FindTransformByPath(*nested, "/Player/Gun", false), gun);
}

TEST_F(GameObjectQueryTest, InstanceIDLookupAndScriptCast)
{
    Transform* root = Root("Root");
    EXPECT_EQ(FindOrLoadObjectByInstanceID(0), nullptr);
    EXPECT_EQ(FindOrLoadObjectByInstanceID(root->GetInstanceID()), root);
    EXPECT_EQ(CastToMonoBehaviour(root), nullptr);
    EXPECT_EQ(CastToMonoBehaviour(nullptr), nullptr);
}
}
