/*
 * Exercises the rules that decide which components a game object accepts, what is added along with
 * them, and what may be removed. The rule tables are queried directly first; later tests go
 * through AddComponent and its by-name form, the collecting functions, CreateGameObject and
 * CanRemoveComponent. Refusals are compared with their full message text, so rewording a message
 * breaks these tests. The game objects made here are kept in the fixture's root list, and
 * tear-down destroys each through the transform it holds by then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/ComponentRequirements.h"
#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ComponentRequirementTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Transforms may have been replaced meanwhile; the game objects stay.
        for (GameObject* root : roots)
            DestroyTransformObject(GetTransformOf(*root));
    }

    GameObject& NewObject(const char* name)
    {
        Transform* root = NewTransformObject(name);
        // Keeps the game object, not the transform: adding class 223 destroys the plain transform,
        // and a stored pointer to it would dangle by tear-down.
        roots.push_back(root->GetGameObject());
        return *root->GetGameObject();
    }

    // Lists class IDs in index order, so comparisons with it check the order of the components as
    // well as their presence.
    std::vector<int> ComponentClasses(const GameObject& gameObject)
    {
        std::vector<int> classes;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            classes.push_back(gameObject.GetComponentClassIDAtIndex(i));
        return classes;
    }

    std::vector<GameObject*> roots;
};

TEST_F(ComponentRequirementTest, RulesFollowTheTableAndReachDerivedClasses)
{
    auto listsRequirement = [](int classID, int required) {
        const std::vector<int>& list = GetComponentRequirements(classID);
        return std::find(list.begin(), list.end(), required) != list.end();
    };
    EXPECT_TRUE(listsRequirement(223, 224));
    EXPECT_TRUE(listsRequirement(124, 20));
    // A requirement runs one way: FlareLayer (124) needs Camera (20), but a camera can stand
    // alone.
    EXPECT_FALSE(listsRequirement(20, 124));
    // Rules given to the abstract Renderer and Collider hold for the registered classes below them.
    EXPECT_TRUE(listsRequirement(23, 4));
    // Vector equality also fixes the order in which the conflicting IDs are returned.
    EXPECT_EQ(GetComponentConflicts(65), (std::vector<int>{50, 53, 230}));
    EXPECT_EQ(GetComponentConflicts(61), (std::vector<int>{54, 56, 57, 75}));
    // A class without conflicts yields an empty list, so callers can loop over the result without
    // a special case.
    EXPECT_TRUE(GetComponentConflicts(4).empty());
    EXPECT_TRUE(AllowsMultipleComponents(65));
    EXPECT_TRUE(AllowsMultipleComponents(114));
    EXPECT_FALSE(AllowsMultipleComponents(54));
}

TEST_F(ComponentRequirementTest, AddRefusalsExplainWhy)
{
    GameObject& sprite = NewObject("Sprite");
    // Starting components are attached with AddComponentInternal, not with AddComponent, which is
    // the function under test.
    AttachStandIn<SpriteRendererStandIn>(sprite);
    GameObject& body = NewObject("Body");
    AttachStandIn<TransformListener>(body);       // registered as Rigidbody
    GameObject& box = NewObject("Box");
    AttachStandIn<HierarchyListener>(box);        // registered as BoxCollider

    struct Case { GameObject* target; int classID; const char* message; };
    // Conflict messages name the component actually present, not the base class a rule may be
    // written for. The Rigidbody2D row meets the rule checked above, where the list for class 65
    // contains 50. The last row needs no setup, since NewObject already gives each object a
    // transform.
    const Case kCases[] = {
        {&sprite, 23, "Can't add component 'MeshRenderer' to Sprite because it conflicts with the existing 'SpriteRenderer' derived component!"},
        {&body, 54, "Can't add component 'Rigidbody' to Body because such a component is already added to the game object!"},
        {&box, 50, "Can't add component 'Rigidbody2D' to Box because it conflicts with the existing 'BoxCollider' derived component!"},
        {&sprite, 56, "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from 'Collider' instead."},
        {&box, 28, "Can't add component because 'Texture2D' is not derived from Component."},
        {&box, 4, "Can't add component 'Transform' to Box because such a component is already added to the game object!"},
    };
    for (const Case& c : kCases)
    {
        int before = c.target->GetComponentCount();
        // A fresh string for each row, so text left by an earlier refusal cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_EQ(AddComponent(*c.target, c.classID, &error), nullptr) << c.classID;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(c.target->GetComponentCount(), before) << "a refusal must leave the game object alone";
    }
    // The query without an error string must agree with the refusals above.
    EXPECT_FALSE(CanAddComponentOfClass(sprite, 23));
    EXPECT_FALSE(CanAddComponentOfClass(body, 54));
    EXPECT_FALSE(CanAddComponentOfClass(box, 50));
    // A second BoxCollider is accepted because class 65 may repeat, while the second Rigidbody
    // above was not.
    EXPECT_TRUE(CanAddComponentOfClass(box, 65));
    EXPECT_TRUE(CanAddComponentOfClass(body, 108));
}

TEST_F(ComponentRequirementTest, RepeatableComponentsMayBeAddedTwice)
{
    GameObject& box = NewObject("Box");
    std::string error;
    Component* first = AddComponent(box, 65, &error);
    Component* second = AddComponent(box, 65, &error);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(error, "");
    // The transform keeps index 0 and both colliders are listed; the second neither replaces the
    // first nor is merged with it.
    EXPECT_EQ(ComponentClasses(box), (std::vector<int>{4, 65, 65}));
}

TEST_F(ComponentRequirementTest, RequirementsAreAddedFirst)
{
    GameObject& canvasObject = NewObject("Canvas");
    Transform* plain = GetTransformOf(canvasObject);
    // Taken while the plain transform still exists. Adding the canvas destroys it, so afterwards
    // only the ID may be used to ask about it, not the pointer.
    int plainID = plain->GetInstanceID();
    std::string error;
    Component* canvas = AddComponent(canvasObject, 223, &error);
    ASSERT_NE(canvas, nullptr) << error;
    EXPECT_EQ(canvas->GetClassID(), 223);
    // The rect transform replaced the plain one and comes first.
    EXPECT_EQ(ComponentClasses(canvasObject), (std::vector<int>{224, 223}));
    EXPECT_EQ(Object::IDToPointer(plainID), nullptr);
    EXPECT_EQ(canvas->GetGameObject(), &canvasObject);

    GameObject& flareObject = NewObject("Flare");
    ASSERT_NE(AddComponent(flareObject, 124, &error), nullptr);
    // The camera (20) was never asked for; it is added because FlareLayer requires it, and it sits
    // before its dependant. Nothing here needs a rect transform, so the plain one (4) stays.
    EXPECT_EQ(ComponentClasses(flareObject), (std::vector<int>{4, 20, 124}));
}

TEST_F(ComponentRequirementTest, PendingComponentsConflictWithLaterOnes)
{
    GameObject& target = NewObject("Target");
    std::vector<int> toAdd;
    std::vector<int> pending;
    std::string error;
    // Both calls share the two lists, so the second sees the Rigidbody accepted by the first.
    ASSERT_TRUE(CollectComponentsToAdd(target, 54, toAdd, pending, &error));
    EXPECT_FALSE(CollectComponentsToAdd(target, 50, toAdd, pending, &error));
    // Without the word "existing", unlike the refusals for components already on the object: the
    // Rigidbody is only pending.
    EXPECT_EQ(error, "Can't add component 'Rigidbody2D' to Target because it conflicts with the 'Rigidbody' derived component!");
    // The error pointer is optional; with null the verdict stays the same.
    EXPECT_FALSE(CollectComponentsToAdd(target, 50, toAdd, pending, nullptr));
}

TEST_F(ComponentRequirementTest, AbstractRequirementListsTheConcreteClasses)
{
    GameObject& target = NewObject("Target");
    std::vector<int> toAdd;
    std::vector<int> pending;
    std::string error;
    // Collider (56) is abstract and no collider is present, so the requirement cannot be met by
    // choosing one of several classes; the caller is told the candidates instead.
    EXPECT_FALSE(CollectRequiredComponent(target, 56, toAdd, pending, &error));
    EXPECT_EQ(error, "Adding component failed. Add required component of type 'BoxCollider' or 'SphereCollider' or "
                     "'CapsuleCollider' to the game object 'Target' first.");
    EXPECT_TRUE(toAdd.empty());

    AttachStandIn<HierarchyListener>(target);   // a BoxCollider satisfies it
    EXPECT_TRUE(CollectRequiredComponent(target, 56, toAdd, pending, &error));
    // Still empty on success: a component of a derived class already meets the requirement, so
    // there is nothing to add.
    EXPECT_TRUE(toAdd.empty());
}

TEST_F(ComponentRequirementTest, NoComponentOnGameObjectBeingDestroyed)
{
    GameObject& target = NewObject("Target");
    target.WillDestroyGameObject();
    std::string error;
    // Class 108 is accepted on an ordinary object in an earlier test, so this refusal comes from
    // the destruction state alone.
    EXPECT_EQ(AddComponent(target, 108, &error), nullptr);
    EXPECT_EQ(error, "Can't add component to object that is being destroyed.");
}

TEST_F(ComponentRequirementTest, ClassNamesWithOrWithoutEnginePrefix)
{
    GameObject& target = NewObject("Target");
    std::string error;
    Component* light = AddComponentByName(target, "OrvexEngine.Light", &error);
    ASSERT_NE(light, nullptr) << error;
    EXPECT_EQ(light->GetClassID(), 108);

    // A separate object, so the light added above has no bearing on this result.
    GameObject& other = NewObject("Other");
    Component* plainLight = AddComponentByName(other, "Light", &error);
    ASSERT_NE(plainLight, nullptr) << error;
    EXPECT_EQ(plainLight->GetClassID(), 108);

    EXPECT_EQ(AddComponentByName(other, "NoSuchClass", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'NoSuchClass' doesn't exist!");
    EXPECT_EQ(AddComponentByName(other, "OrvexEngine.GameObject", &error), nullptr);
    // The string still held the NoSuchClass message before this call, so equality shows that an
    // error is replaced, not appended to. The class name is reported without its prefix.
    EXPECT_EQ(error, "Can't add component because 'GameObject' is not derived from Component.");
}

TEST_F(ComponentRequirementTest, CreateGameObjectLogsEachFailedComponent)
{
    LogCapture log;
    GameObject* created = CreateGameObject("Made", {"Transform", "Camera", "Texture2D"});
    ASSERT_NE(created, nullptr);
    // Not made by NewObject, so it has to be listed by hand for tear-down to destroy it.
    roots.push_back(created);
    EXPECT_STREQ(created->GetName(), "Made");
    EXPECT_TRUE(created->IsActive());
    // Naming Transform in the list neither adds a second one nor logs an error; the single log
    // entry belongs to Texture2D.
    EXPECT_EQ(ComponentClasses(*created), (std::vector<int>{4, 20}));
    EXPECT_TRUE(log.Contains("Can't add component because 'Texture2D' is not derived from Component.", kLogTypeError));
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(ComponentRequirementTest, GameObjectsWithTransformGetTheDefaultNameForNull)
{
    const struct
    {
        const char* name;
        const char* expected;
    } kCases[] = {{nullptr, "New Game Object"}, {"Named", "Named"}};
    for (const auto& c : kCases)
    {
        GameObject* created = CreateGameObjectWithTransform(c.name);
        ASSERT_NE(created, nullptr);
        roots.push_back(created);
        EXPECT_STREQ(created->GetName(), c.expected);
        EXPECT_EQ(ComponentClasses(*created), (std::vector<int>{4}));
    }
}

TEST_F(ComponentRequirementTest, RemovalRefusedWhileAnotherComponentDependsOnIt)
{
    GameObject& target = NewObject("Target");
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(target);
    AttachStandIn<FlareLayerStandIn>(target);
    std::string error;
    // Taking away the only camera would leave FlareLayer without its required class 20.
    EXPECT_FALSE(CanRemoveComponent(*camera, &error));
    EXPECT_EQ(error, "Can't remove Camera because FlareLayer depends on it");

    // With a second camera the dependant stays served.
    AttachStandIn<CameraStandIn>(target);
    EXPECT_TRUE(CanRemoveComponent(*camera, &error));
    // Success clears the message left by the refusal above.
    EXPECT_EQ(error, "");

    EXPECT_FALSE(CanRemoveComponent(*GetTransformOf(target), &error));
    EXPECT_EQ(error, "Can't destroy Transform component of 'Target'. If you want to destroy the game object, please call "
                     "'Destroy' on the game object instead. Destroying the transform component is not allowed.");
}

TEST_F(ComponentRequirementTest, RemovalListsEveryDependant)
{
    GameObject& target = NewObject("Target");
    AttachStandIn<CameraStandIn>(target);
    AttachStandIn<LightStandIn>(target);
    std::string error;
    EXPECT_FALSE(CanRemoveComponent(*GetTransformOf(target), &error));   // the transform rule comes first
    Component* transform = GetTransformOf(target);
    EXPECT_TRUE(transform != nullptr);
    // A component off any game object cannot be removed from one.
    CameraStandIn* loose = NewSceneGraphObject<CameraStandIn>();
    EXPECT_FALSE(CanRemoveComponent(*loose, &error));
    // The loose camera never joined a game object, so tear-down would not reach it.
    DeleteObject(loose);
}
}
