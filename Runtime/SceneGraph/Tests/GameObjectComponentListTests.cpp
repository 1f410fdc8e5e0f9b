/*
 * Drives a game object's component list through growth, reordering, removal, copying and
 * destruction, and compares it with the expected class IDs after each stage. ClassIDsOf takes the
 * list as plain numbers, while ExpectComponentsBelongTo checks that owner pointers and indices
 * still agree with it. The two are used together because a list can hold the right classes in the
 * right order and still contain components that point at another object. Objects are created by
 * hand here, so each test also destroys what it made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/ObjectCloning.h"
#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"

// A game object keeps its first components inside itself and moves the list to the heap when
// it grows past them; these follow the list's users over that boundary in both directions.
namespace
{
std::vector<int> ClassIDsOf(const GameObject& gameObject)
{
    std::vector<int> classIDs;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        classIDs.push_back(gameObject.GetComponentClassIDAtIndex(i));
    return classIDs;
}

// Every listed component points back at the game object and sits at the index it reports.
void ExpectComponentsBelongTo(const GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // A failed ASSERT leaves this helper and not the calling test; it is here so that the
        // lines below do not dereference null.
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->GetGameObject(), &gameObject) << "entry " << i;
        EXPECT_EQ(gameObject.GetComponentIndex(component), i);
        EXPECT_EQ(component->GetClassID(), gameObject.GetComponentClassIDAtIndex(i));
    }
}

// Transform, then four more: past the inline room of any short list.
GameObject* NewGameObjectWithFiveComponents()
{
    GameObject* gameObject = NewGameObjectWithTransform("Crowded");
    AttachStandIn<MeshFilterStandIn>(*gameObject);
    AttachStandIn<MeshRendererStandIn>(*gameObject);
    AttachStandIn<LightStandIn>(*gameObject);
    AttachStandIn<FlareLayerStandIn>(*gameObject);
    return gameObject;
}
}

TEST(GameObjectComponentList, AddingRemovingAndReorderingAcrossTheInlineRoomKeepsOrderAndOwners)
{
    GameObject* gameObject = NewGameObjectWithTransform("Growing");
    // Class IDs in attach order. The Transform made with the object is entry 0, so attach[k]
    // supplies expected[k + 1].
    const std::vector<int> expected = {4, 33, 23, 108, 124};
    // The explicit Component* return type gives the lambdas one signature, and having no captures
    // lets them convert to plain function pointers.
    Component* (*const attach[])(GameObject&) = {
        [](GameObject& owner) -> Component* { return AttachStandIn<MeshFilterStandIn>(owner); },
        [](GameObject& owner) -> Component* { return AttachStandIn<MeshRendererStandIn>(owner); },
        [](GameObject& owner) -> Component* { return AttachStandIn<LightStandIn>(owner); },
        [](GameObject& owner) -> Component* { return AttachStandIn<FlareLayerStandIn>(owner); },
    };
    // Starts at 1 because the Transform is already there. With count = 2 the mesh renderer is
    // attached, must report index 2, and the list must read {4, 33, 23}. Checking after each step
    // shows at which size a move of the list goes wrong.
    for (size_t count = 1; count < expected.size(); ++count)
    {
        Component* added = attach[count - 1](*gameObject);
        EXPECT_EQ(gameObject->GetComponentIndex(added), int(count));
        EXPECT_EQ(ClassIDsOf(*gameObject), std::vector<int>(expected.begin(), expected.begin() + count + 1));
        ExpectComponentsBelongTo(*gameObject);
    }
    EXPECT_EQ(gameObject->FindComponentByExactClassID(124), gameObject->GetComponentAtIndex(4));

    // The last entry to the front and back again, on the heap side.
    gameObject->MoveComponentEntryToFront(4);
    EXPECT_EQ(ClassIDsOf(*gameObject), (std::vector<int>{124, 4, 33, 23, 108}));
    // Entry 1 is now the Transform. Bringing it back does not restore the first order: 124 stays
    // at index 1, since a move shifts just the entries ahead of the one moved.
    gameObject->MoveComponentEntryToFront(1);
    EXPECT_EQ(ClassIDsOf(*gameObject), (std::vector<int>{4, 124, 33, 23, 108}));
    ExpectComponentsBelongTo(*gameObject);

    // Removing down to within the inline room, from the middle and the end.
    Component* removed = gameObject->GetComponentAtIndex(2);
    // Removal detaches the component without destroying it, so the pointer has to be fetched first
    // and the component destroyed separately afterwards.
    gameObject->RemoveComponentAtIndex(2);
    EXPECT_EQ(removed->GetGameObject(), nullptr);
    DestroyObjectImmediate(removed, true);
    // After 33 is gone the list is {4, 124, 23, 108}. Going from the end down takes 108 and then
    // 23 without shifting an index still to be visited.
    for (int last = gameObject->GetComponentCount() - 1; last >= 2; --last)
    {
        Component* tail = gameObject->GetComponentAtIndex(last);
        gameObject->RemoveComponentAtIndex(last);
        DestroyObjectImmediate(tail, true);
    }
    EXPECT_EQ(ClassIDsOf(*gameObject), (std::vector<int>{4, 124}));
    ExpectComponentsBelongTo(*gameObject);

    // Growing again after shrinking.
    AttachStandIn<CanvasGroupStandIn>(*gameObject);
    AttachStandIn<LightStandIn>(*gameObject);
    EXPECT_EQ(ClassIDsOf(*gameObject), (std::vector<int>{4, 124, 225, 108}));
    ExpectComponentsBelongTo(*gameObject);
    DestroyObjectImmediate(gameObject, true);
}

TEST(GameObjectComponentList, CloningAndInstantiatingAManyComponentObjectCopiesEveryEntry)
{
    GameObject* source = NewGameObjectWithFiveComponents();
    const std::vector<int> expected = ClassIDsOf(*source);

    Object* clone = CloneObject(*source);
    ASSERT_NE(clone, nullptr);
    GameObject& cloneObject = *static_cast<GameObject*>(clone);
    EXPECT_EQ(ClassIDsOf(cloneObject), expected);
    ExpectComponentsBelongTo(cloneObject);
    // Equal class IDs would also result from sharing the source's components, so the pointers must
    // differ too.
    for (int i = 0; i < source->GetComponentCount(); ++i)
        EXPECT_NE(cloneObject.GetComponentAtIndex(i), source->GetComponentAtIndex(i));

    // The clone is the one instantiated, not the source, so this also proves that a copied list
    // can itself be copied.
    Object* instance = InstantiateObject(cloneObject, Vector3f(1.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(instance, nullptr);
    GameObject& instanceObject = *static_cast<GameObject*>(instance);
    EXPECT_EQ(ClassIDsOf(instanceObject), expected);
    ExpectComponentsBelongTo(instanceObject);

    // The source is untouched by being copied.
    EXPECT_EQ(ClassIDsOf(*source), expected);
    ExpectComponentsBelongTo(*source);

    // Each of the three owns its own components; destroying them one after another relies on
    // nothing being shared.
    for (GameObject* gameObject : {source, &cloneObject, &instanceObject})
        DestroyObjectImmediate(gameObject, true);
}

TEST(GameObjectComponentList, DestroyingShortAndLongListsDestroysEveryComponent)
{
    for (bool crowded : {false, true})
    {
        GameObject* gameObject = crowded ? NewGameObjectWithFiveComponents() : NewGameObjectWithTransform("Plain");
        // Instance IDs are noted beforehand because the pointers dangle once the object is
        // destroyed. An ID can still be looked up then, and must give null.
        std::vector<int> componentIDs;
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            componentIDs.push_back(gameObject->GetComponentAtIndex(i)->GetInstanceID());
        const int gameObjectID = gameObject->GetInstanceID();

        DestroyObjectImmediate(gameObject, true);
        EXPECT_EQ(Object::IDToPointer(gameObjectID), nullptr);
        for (int id : componentIDs)
            EXPECT_EQ(Object::IDToPointer(id), nullptr) << "crowded " << crowded;
    }
}
