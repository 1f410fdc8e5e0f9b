/*
 * Exercises game objects and their component lists: adding and finding components, activation
 * through a hierarchy, tags, layers, message masks, cloning and the repair of broken lists. The
 * test components write what they are told into the shared RecordedCalls(), and the tests compare
 * that list, order included, with one built by CallsOf. Most tests therefore set up their objects,
 * clear the recorded calls, act once and compare. Errors are checked through a LogCapture created
 * just before the step that should log. The fixture deletes what the tests register with it, and
 * puts back the faked transform count that outlives a test.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/GameObjectList.h"
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Owns the objects of one test. Game objects go with the components still in their lists; a
// component that ends a test outside those lists has to be put in m_Loose or freed by the test
// itself.
class GameObjectTest : public testing::Test
{
protected:
    // The recorded calls are shared by all tests, and deleting the previous test's objects may
    // have added some after its last check.
    void SetUp() override { RecordedCalls().clear(); }
    void TearDown() override
    {
        // CheckConsistencyReportsMultipleTransforms sets this global to 2. Left so, it would make
        // later consistency checks report transforms that do not exist.
        gFakeTransformCountForRepair = 1;
        for (GameObject* gameObject : m_GameObjects)
            DeleteGameObjectAndComponents(gameObject);
        for (Object* object : m_Loose)
            DeleteObject(object);
    }

    // The transform takes index 0 of the component list, so the first component a test adds lands
    // at index 1. The fixture deletes the result, so a test must not delete it too.
    GameObject* Make(const char* name, bool active, TestTransform** transform = nullptr)
    {
        GameObject* gameObject = NewGameObjectWithTransform(name, active, transform);
        m_GameObjects.push_back(gameObject);
        return gameObject;
    }

    // Goes through the regular way of adding, which sets the component's owner and tells it the
    // active state. Tests that need a broken or unprepared list call AppendComponentEntry instead.
    template <class T>
    T* AddTo(GameObject& gameObject)
    {
        T* component = NewTestObject<T>();
        gameObject.AddComponentInternal(component);
        return component;
    }

    std::vector<GameObject*> m_GameObjects;
    // Components that no game object's list holds at the end of the test, so that deleting the
    // game objects would not reach them.
    std::vector<Object*> m_Loose;
};

// Expected calls in the order given, all with the same code: CallsOf({a, b}, 8) gives {a's
// instance ID, 8}, {b's instance ID, 8}. As the vectors are compared whole, an extra, missing or
// reordered call fails the test.
std::vector<RecordedCall> CallsOf(std::initializer_list<const Object*> objects, int what)
{
    std::vector<RecordedCall> calls;
    for (const Object* object : objects)
        calls.push_back({object->GetInstanceID(), what});
    return calls;
}

bool ListContains(const GameObjectList* list, const GameObject* gameObject)
{
    for (GameObjectListNode* node = list->First(); node != nullptr; node = node->next)
        if (&node->Owner() == gameObject)
            return true;
    return false;
}

// Answers which classes conflict with the given one, or null when there is no rule. The vector is
// static because the caller gets a pointer to it and reads it after the return.
const std::vector<int>* CollidersConflictWithRigidbodies(int classID)
{
    static const std::vector<int> kColliders = {56};
    return classID == 54 ? &kColliders : nullptr;
}

// Used as an onDeactivate callback, so that the activation starts while the same game object is
// still being deactivated.
void ActivateOwnGameObject(RecordingComponent& component)
{
    component.GetGameObject()->Activate();
}
}

TEST_F(GameObjectTest, AddingAComponentSetsItUpAndTellsItTheActiveState)
{
    GameObject* inactive = Make("inactive", false);
    inactive->SetHideFlags(5);
    TestLight* light = AddTo<TestLight>(*inactive);
    EXPECT_EQ(light->GetGameObject(), inactive);
    EXPECT_EQ(light->GetHideFlags(), 5u);
    // The transform made with the game object holds index 0.
    EXPECT_EQ(inactive->GetComponentIndex(light), 1);
    EXPECT_EQ(inactive->GetComponentClassIDAtIndex(1), 108);

    GameObject* active = Make("active", true);
    TestLight* activeLight = AddTo<TestLight>(*active);
    EXPECT_EQ(RecordedCalls().back(), (RecordedCall{activeLight->GetInstanceID(), 8}));
    // Nothing was cleared since SetUp, so the calls of both lights are still in the list. The
    // light on the inactive game object must have been told 0 exactly once.
    EXPECT_EQ(std::count(RecordedCalls().begin(), RecordedCalls().end(), RecordedCall{light->GetInstanceID(), 0}), 1);

    // An attached component has no name of its own: reading gives the game object's name, and
    // setting renames the game object. ComponentQueries shows that a detached one answers with its
    // class name.
    EXPECT_STREQ(light->GetName(), "inactive");
    light->SetName("renamed");
    EXPECT_STREQ(inactive->GetName(), "renamed");
}

TEST_F(GameObjectTest, ComponentQueries)
{
    TestTransform* transform = nullptr;
    GameObject* gameObject = Make("queries", false, &transform);
    TestBoxCollider* collider = AddTo<TestBoxCollider>(*gameObject);
    TestMonoBehaviour* scriptA = AddTo<TestMonoBehaviour>(*gameObject);
    TestMonoBehaviour* scriptB = AddTo<TestMonoBehaviour>(*gameObject);

    EXPECT_EQ(gameObject->GetTransform(), transform);
    EXPECT_EQ(gameObject->FindComponentByExactClassID(65), collider);
    // The box collider is class 65, which derives from 56. The exact search for 56 therefore finds
    // nothing, while the derived search below finds the collider.
    EXPECT_EQ(gameObject->FindComponentByExactClassID(56), nullptr);
    EXPECT_EQ(gameObject->FindComponentDerivedFrom(56), collider);
    // Both scripts match; the one added first is returned.
    EXPECT_EQ(gameObject->FindComponentDerivedFrom(8), scriptA);
    EXPECT_EQ(gameObject->CountComponentsDerivedFrom(114), 2);
    // The transform, the collider and both scripts all derive from class 2, which makes 4.
    EXPECT_EQ(gameObject->CountComponentsDerivedFrom(2), 4);
    EXPECT_EQ(gameObject->GetComponentIndex(scriptB), 3);
    EXPECT_EQ(gameObject->GetComponentIndex(nullptr), -1);
    EXPECT_EQ(FindConflictingComponent(*gameObject, 65), nullptr);   // no component rules installed

    Component* detached = NewTestObject<TestLight>();
    m_Loose.push_back(detached);
    EXPECT_STREQ(detached->GetName(), "Light");
}

TEST_F(GameObjectTest, ActivatingAParentLeavesAnInactiveChildAlone)
{
    TestTransform *parentTransform, *activeChildTransform, *inactiveChildTransform;
    GameObject* parent = Make("parent", false, &parentTransform);
    GameObject* activeChild = Make("activeChild", false, &activeChildTransform);
    GameObject* inactiveChild = Make("inactiveChild", false, &inactiveChildTransform);
    parentTransform->AddChild(*activeChildTransform);
    parentTransform->AddChild(*inactiveChildTransform);
    activeChild->SetActive(true);   // parent inactive: stays inactive in hierarchy
    EXPECT_FALSE(activeChild->IsActiveInHierarchy());
    EXPECT_TRUE(activeChild->IsActive());
    // Drops what the setup recorded, so that the comparison below covers Activate alone.
    RecordedCalls().clear();

    parent->Activate();
    EXPECT_TRUE(parent->IsActiveInHierarchy());
    EXPECT_TRUE(activeChild->IsActiveInHierarchy());
    EXPECT_FALSE(inactiveChild->IsActiveInHierarchy());
    // The child is told before its parent. The inactive child's transform is not told at all,
    // since its own flag keeps it inactive under an active parent.
    EXPECT_EQ(RecordedCalls(), CallsOf({activeChildTransform, parentTransform}, 8));
    EXPECT_TRUE(ListContains(GetActiveUntaggedGameObjects(), parent));
    EXPECT_TRUE(ListContains(GetActiveUntaggedGameObjects(), activeChild));
    EXPECT_FALSE(ListContains(GetActiveUntaggedGameObjects(), inactiveChild));
}

TEST_F(GameObjectTest, DeactivatingAHierarchyTellsDescendantsFirstEachInListOrder)
{
    TestTransform *rootTransform, *childATransform, *childBTransform, *grandchildTransform;
    GameObject* root = Make("root", true, &rootTransform);
    GameObject* childA = Make("childA", true, &childATransform);
    GameObject* childB = Make("childB", true, &childBTransform);
    GameObject* grandchild = Make("grandchild", true, &grandchildTransform);
    rootTransform->AddChild(*childATransform);
    rootTransform->AddChild(*childBTransform);
    childATransform->AddChild(*grandchildTransform);
    TestLight* rootLight = AddTo<TestLight>(*root);
    TestLight* childALight = AddTo<TestLight>(*childA);
    for (GameObject* gameObject : {root, childA, childB, grandchild})
        gameObject->RefreshActivation();
    RecordedCalls().clear();

    root->Deactivate(3);
    // Depth first, children before their parent: grandchild, then childA with its transform before
    // its light, then childB, then root. The argument of Deactivate is added to the base code, so
    // each call carries base + 3.
    std::vector<RecordedCall> expected =
        CallsOf({grandchildTransform, childATransform, childALight, childBTransform, rootTransform, rootLight},
                kRecordedDeactivateBase + 3);
    EXPECT_EQ(RecordedCalls(), expected);
    for (GameObject* gameObject : {root, childA, childB, grandchild})
    {
        EXPECT_FALSE(gameObject->IsActiveInHierarchy());
        EXPECT_FALSE(ListContains(GetActiveUntaggedGameObjects(), gameObject));
    }
    // Deactivating the root changes only the state in the hierarchy; a descendant keeps its own
    // flag and can come back with its parent.
    EXPECT_TRUE(childA->IsActive());
}

TEST_F(GameObjectTest, ANeverComputedStateCountsAsChanged)
{
    TestTransform* transform = nullptr;
    GameObject* gameObject = NewTestObject<GameObject>();
    m_GameObjects.push_back(gameObject);
    transform = NewTestObject<TestTransform>();
    gameObject->AppendComponentEntry(transform);   // no after-load call, cache never computed
    gameObject->ActivateAwakeRecursively(0);
    // The game object comes out inactive, yet its transform is still told, because there was no
    // earlier state to compare equal with. The list was not cleared in this test, so producing the
    // objects and appending the entry must record nothing.
    EXPECT_EQ(RecordedCalls(), CallsOf({transform}, kRecordedDeactivateBase));
}

TEST_F(GameObjectTest, ReentrantActivationIsRefused)
{
    TestTransform* transform = nullptr;
    GameObject* gameObject = Make("reentrant", true, &transform);
    transform->onDeactivate = &ActivateOwnGameObject;
    LogCapture log;
    gameObject->Deactivate(0);
    EXPECT_EQ(log.CountOf("GameObject is already being activated or deactivated."), 1u);
    // Taken off before TearDown deletes the game object, so that no deactivation there can run the
    // callback again.
    transform->onDeactivate = nullptr;
}

// The transform is found first in the list, and anywhere else in a list not yet repaired; the first
// of two wins, and a game object without one has none.
TEST_F(GameObjectTest, TheTransformIsFoundWhereverItStandsInTheList)
{
    enum Kind
    {
        kCollider,
        kTransform,
        kRectTransform
    };
    struct Case
    {
        std::vector<Kind> components;
        // Index into components. In the last case a transform at 1 and a rect transform at 2 both
        // qualify, and 1 wins.
        int expectedIndex;   // -1: none
    };
    const Case cases[] = {
        {{}, -1},
        {{kCollider}, -1},
        {{kTransform}, 0},
        {{kRectTransform, kCollider}, 0},
        {{kCollider, kTransform}, 1},
        {{kCollider, kCollider, kRectTransform}, 2},
        {{kCollider, kTransform, kRectTransform}, 1},
    };
    for (const Case& c : cases)
    {
        // Made without a transform, unlike Make, so that the list holds just what the case names.
        GameObject* gameObject = NewTestGameObject("Listed", false);
        m_GameObjects.push_back(gameObject);
        std::vector<Component*> added;
        for (Kind kind : c.components)
        {
            Component* component = kind == kCollider    ? static_cast<Component*>(NewTestObject<TestBoxCollider>())
                                   : kind == kTransform ? static_cast<Component*>(NewTestObject<TestTransform>())
                                                        : static_cast<Component*>(NewTestObject<TestRectTransform>());
            gameObject->AppendComponentEntry(component);
            added.push_back(component);
        }
        // added runs parallel to c.components. The -1 has to be caught before the cast, as
        // size_t(-1) would index far past the end.
        Component* expected = c.expectedIndex < 0 ? nullptr : added[size_t(c.expectedIndex)];
        EXPECT_EQ(gameObject->GetTransform(), expected) << c.components.size() << " components";
    }
}

TEST_F(GameObjectTest, PrefabGameObjectsAreNeverActive)
{
    GameObject* prefab = NewTestObject<GameObject>();
    m_GameObjects.push_back(prefab);
    prefab->SetIsPersistent(true);
    prefab->SetActive(true);
    // The own flag is stored as for any game object; being persistent only keeps it from counting
    // in the hierarchy.
    EXPECT_TRUE(prefab->IsActive());
    EXPECT_FALSE(prefab->IsActiveInHierarchy());
    prefab->SetIsPersistent(false);
}

TEST_F(GameObjectTest, TagsMoveGameObjectsBetweenTheActiveLists)
{
    GameObject* gameObject = Make("tagged", true);
    EXPECT_TRUE(ListContains(GetActiveUntaggedGameObjects(), gameObject));
    // A tag other than 0 moves an active game object to the tagged list at once, without a new
    // activation.
    gameObject->SetTag(3);
    EXPECT_TRUE(ListContains(GetActiveTaggedGameObjects(), gameObject));
    EXPECT_FALSE(ListContains(GetActiveUntaggedGameObjects(), gameObject));
    gameObject->SetActive(false);
    EXPECT_FALSE(ListContains(GetActiveTaggedGameObjects(), gameObject));

    // Deleting an active game object takes it off its list.
    GameObject* doomed = NewGameObjectWithTransform("doomed", true);
    int before = GetActiveUntaggedGameObjects()->Count();
    // doomed was not made through Make: m_GameObjects would keep its pointer and TearDown would
    // delete it a second time.
    DeleteGameObjectAndComponents(doomed);
    EXPECT_EQ(GetActiveUntaggedGameObjects()->Count(), before - 1);
}

TEST_F(GameObjectTest, LayersOutsideTheRangeAreRefused)
{
    GameObject* gameObject = Make("layers", false);
    TestBoxCollider* collider = AddTo<TestBoxCollider>(*gameObject);
    gameObject->SetLayer(4);
    // SetLayer(4) is a valid change and tells the components too; its calls must not hide one made
    // by the refused layer 32.
    RecordedCalls().clear();
    LogCapture log;
    gameObject->SetLayer(32);
    EXPECT_EQ(gameObject->GetLayer(), 4u);
    // An ASSERT, so that the test stops here instead of reading the first entry of an empty log.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    EXPECT_TRUE(RecordedCalls().empty());

    gameObject->SetLayer(31);
    EXPECT_EQ(gameObject->GetLayer(), 31u);
    // "OnLayersChanged" is message 45; the transform and the collider (through Collider) handle it.
    EXPECT_EQ(RecordedCalls(), CallsOf({gameObject->GetTransform(), collider}, kRecordedMessageBase + 45));
}

TEST_F(GameObjectTest, SupportedMessagesAreTheUnionAndStayZeroWhileDestroying)
{
    TestTransform* transform = nullptr;
    GameObject* gameObject = Make("mask", false, &transform);
    TestLight* light = AddTo<TestLight>(*gameObject);
    // Setting the fields tells the game object nothing; its mask is computed anew by
    // SetSupportedMessagesDirty. 8 | 2 gives 10, and both components are told the whole mask, not
    // their own part.
    transform->supportedMessages = 8;
    light->supportedMessages = 2;
    RecordedCalls().clear();
    gameObject->SetSupportedMessagesDirty();
    EXPECT_EQ(gameObject->GetSupportedMessages(), 10u);
    EXPECT_EQ(RecordedCalls(), CallsOf({transform, light}, kRecordedSupportedChangedBase + 10));

    RecordedCalls().clear();
    gameObject->SetSupportedMessagesDirty();   // unchanged: nobody is told
    EXPECT_TRUE(RecordedCalls().empty());

    gameObject->WillDestroyGameObject();
    EXPECT_EQ(RecordedCalls(), CallsOf({transform, light}, kRecordedWillDestroy));
    // The components still ask for 8 and 2, but once destruction has begun a new computation must
    // leave the mask at 0.
    gameObject->SetSupportedMessagesDirty();
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0u);
}

TEST_F(GameObjectTest, CopyValuesForCloneTakesTheSharedFieldsOnly)
{
    GameObject* source = Make("source", true);
    source->SetLayer(7);
    source->SetTag(2);
    GameObject* clone = NewTestObject<GameObject>();
    m_GameObjects.push_back(clone);
    source->CopyValuesForClone(*clone);
    EXPECT_STREQ(clone->GetName(), "source");
    EXPECT_EQ(clone->GetLayer(), 7u);
    EXPECT_EQ(clone->GetTag(), 2);
    EXPECT_TRUE(clone->IsActive());
    // The source's transform is not copied, so the clone starts with an empty component list.
    EXPECT_EQ(clone->GetComponentCount(), 0);
    clone->Reset();
    EXPECT_EQ(clone->GetLayer(), 0u);
    EXPECT_EQ(clone->GetTag(), 0);
}

TEST_F(GameObjectTest, CheckConsistencyRepairsTheComponentListWithItsMessages)
{
    TestTransform* transform = nullptr;
    GameObject* gameObject = Make("broken", false, &transform);
    GameObject* otherOwner = Make("other", false);
    TestLight* duplicated = AddTo<TestLight>(*gameObject);
    // A second entry for the same component. One of the two must survive the repair.
    gameObject->AppendComponentEntry(duplicated);
    TestLight* orphan = AddTo<TestLight>(*gameObject);
    orphan->SetGameObjectInternal(nullptr);
    TestLight* stolen = AddTo<TestLight>(*gameObject);
    stolen->SetGameObjectInternal(otherOwner);
    // The repair takes this light off gameObject's list, and otherOwner's list never held it, so
    // neither game object would delete it.
    m_Loose.push_back(stolen);
    // Stands for a component that could not be loaded. The repair drops its entry without freeing
    // the object, which is why the test frees it at the end.
    TestLight* unloaded =
        static_cast<TestLight*>(Object::Produce(108, 7000, kMemBaseObject, kCreateObjectFromNonMainThread));
    gameObject->AppendComponentEntry(unloaded);
    TestBoxCollider* healthy = AddTo<TestBoxCollider>(*gameObject);

    LogCapture log;
    gameObject->CheckConsistency();
    std::vector<std::string> messages;
    for (const CapturedLog& entry : log.Entries())
    {
        messages.push_back(entry.message);
        EXPECT_EQ(entry.type, kLogTypeError);
    }
    // The messages do not follow the list: the unloaded light stands after the orphan and the
    // stolen one but is reported before them. Duplicates and unloaded entries are dealt with
    // first, the owner references afterwards.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Object GameObject (named 'broken') has multiple entries of the same Light component. "
                            "Removing it!",
                            "Component Light could not be loaded when loading game object. Cleaning up!",
                            "Component (Light) has a broken GameObject reference. Fixing!",
                            "Failed to load component (Light)! Removing it!",
                        }));
    std::vector<Component*> left;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        left.push_back(gameObject->GetComponentAtIndex(i));
    // The survivors keep their relative order. The orphan stays because an empty owner can be
    // filled in; the stolen light goes because it names another game object.
    EXPECT_EQ(left, (std::vector<Component*>{transform, duplicated, orphan, healthy}));
    EXPECT_EQ(orphan->GetGameObject(), gameObject);
    EXPECT_EQ(stolen->GetHideFlags(), 61u);
    EXPECT_EQ(stolen->GetGameObject(), otherOwner);
    Object::DestroyAndFree(unloaded);
}

TEST_F(GameObjectTest, CheckConsistencyReportsMultipleTransforms)
{
    GameObject* scene = Make("scene", false);
    GameObject* prefab = Make("prefab", false);
    prefab->SetIsPersistent(true);
    // Makes the repair see two transforms although each game object really has one.
    gFakeTransformCountForRepair = 2;
    LogCapture log;
    scene->CheckConsistency();
    // The same finding on a persistent game object is only reported, with no merge.
    prefab->CheckConsistency();
    prefab->SetIsPersistent(false);
    ASSERT_EQ(log.Count(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "GameObject has multiple Transform components! Merged into single one.");
    EXPECT_EQ(log.Entries()[1].message,
              "Prefab has multiple Transform components! Removing them automatically would not be safe.");
}

// A load checks components before their game objects: the game object is repaired before the
// missing component joins it and is told so, so that its AfterLoad finds the list whole.
TEST_F(GameObjectTest, AComponentAddedBackFindsItsGameObjectRepaired)
{
    TestTransform* transform = nullptr;
    GameObject* gameObject = Make("half loaded", true, &transform);
    TestBoxCollider* duplicated = AddTo<TestBoxCollider>(*gameObject);
    gameObject->AppendComponentEntry(duplicated);
    TestLight* unloaded =
        static_cast<TestLight*>(Object::Produce(108, 7001, kMemBaseObject, kCreateObjectFromNonMainThread));
    gameObject->AppendComponentEntry(unloaded);
    TestLight* light = NewTestObject<TestLight>();
    // The light names its owner but is not in the owner's list, the reverse of a broken entry.
    light->SetGameObjectInternal(gameObject);
    RecordedCalls().clear();
    LogCapture log;
    // Only the light is checked, yet the game object's own repair messages follow the light's,
    // since adding it back repairs the list first.
    light->CheckConsistency();
    std::vector<std::string> messages;
    for (const CapturedLog& entry : log.Entries())
        messages.push_back(entry.message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "CheckConsistency: GameObject does not reference component Light. Fixing.",
                            "Object GameObject (named 'half loaded') has multiple entries of the same BoxCollider "
                            "component. Removing it!",
                            "Component Light could not be loaded when loading game object. Cleaning up!",
                        }));
    std::vector<Component*> left;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        left.push_back(gameObject->GetComponentAtIndex(i));
    // The light joins at the end, after the second collider entry and the unloaded light are gone,
    // which puts it at index 2.
    EXPECT_EQ(left, (std::vector<Component*>{transform, duplicated, light}));
    EXPECT_EQ(RecordedCalls().back(), (RecordedCall{light->GetInstanceID(), 8}));
    Object::DestroyAndFree(unloaded);
}

TEST_F(GameObjectTest, AComponentMissingFromItsGameObjectsListIsAddedBack)
{
    GameObject* gameObject = Make("owner", true);
    TestLight* light = NewTestObject<TestLight>();
    light->SetGameObjectInternal(gameObject);
    LogCapture log;
    light->CheckConsistency();
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "CheckConsistency: GameObject does not reference component Light. Fixing.");
    EXPECT_EQ(gameObject->GetComponentIndex(light), 1);
    EXPECT_EQ(RecordedCalls().back(), (RecordedCall{light->GetInstanceID(), 8}));

    log.Clear();
    // The first check put the light in the list, so a second one has nothing to fix and must stay
    // silent.
    light->CheckConsistency();
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(GameObjectTest, ConflictingComponentsFollowTheInstalledRules)
{
    GameObject* gameObject = Make("conflicts", false);
    TestLight* light = AddTo<TestLight>(*gameObject);
    SetConflictingClassesFunction(&CollidersConflictWithRigidbodies);
    EXPECT_EQ(FindConflictingComponent(*gameObject, 54), nullptr);
    TestBoxCollider* collider = AddTo<TestBoxCollider>(*gameObject);
    // The rule names 56 and the collider is 65, so a component of a derived class conflicts as
    // well. The light was there before and did not.
    EXPECT_EQ(FindConflictingComponent(*gameObject, 54), collider);
    EXPECT_EQ(FindConflictingComponent(*gameObject, 108), nullptr);   // no rule for lights
    // The rule function is global. Removing it keeps later tests, such as the check in
    // ComponentQueries, free of rules.
    SetConflictingClassesFunction(nullptr);
    EXPECT_EQ(FindConflictingComponent(*gameObject, 54), nullptr);
    (void)light;
}
