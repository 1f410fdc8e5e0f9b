/*
 * Gives tests fake objects, components and services that write the calls they receive into one
 * shared list, so a test can compare the exact order of events. Overridden callbacks and
 * registered message handlers both end in Record, which appends an (instance ID, code) pair to
 * RecordedCalls. Start-up first binds the classes, handing over the message handler registration
 * with them, and later installs the fake hierarchy and script order. Nothing here empties the
 * list, so a test clears it before the part it checks.
 */
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/AfterLoadQueue.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/TransformHierarchyAccess.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(TestNamedAsset)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestTimeManager)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestTransform)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestRectTransform)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestRigidbody)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestBoxCollider)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestBoxCollider2D)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestAnimator)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestCanvas)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestLight)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestMeshFilter)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestMonoBehaviour)

int gFirstRunTimeInstanceIDs[2];
// Stays 0 when no registry map exists at the time the test environment reads it.
size_t gInitialInstanceIDMapBuckets;
int gFakeTransformCountForRepair = 1;

std::vector<RecordedCall>& RecordedCalls()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static std::vector<RecordedCall> calls;
    return calls;
}

namespace
{
void Record(const Object& object, int what)
{
    RecordedCalls().push_back({object.GetInstanceID(), what});
}

void RecordMessage(Object* receiver, int messageIndex, MessageData&)
{
    Record(*receiver, kRecordedMessageBase + messageIndex);
}

// RectTransform's own handler for "OnTransformChanged" is told apart by a second record.
void RecordRectTransformMessage(Object* receiver, int messageIndex, MessageData&)
{
    // Message index 3, for example, leaves 4003 and then 5003, where a plain RecordMessage leaves
    // 4003 alone.
    Record(*receiver, kRecordedMessageBase + messageIndex);
    Record(*receiver, kRecordedMessageBase + 1000 + messageIndex);
}

// "OnDidRemoveComponent" handler that records the removed component from the payload too.
void RecordRemovedComponent(Object* receiver, int messageIndex, MessageData& data)
{
    Record(*receiver, kRecordedMessageBase + messageIndex);
    // The payload is read as an object pointer only when its type tag says 2, the same tag this
    // handler is registered with. Index 7 gives 4007 for the receiver, then 4507 under the removed
    // component's own ID.
    if (data.parameterType == 2)
        Record(*data.Get<Object*>(), kRecordedMessageBase + 500 + messageIndex);
}

// Changes the component list while a message is being delivered. The last component can be the
// receiver itself, so the record is written before the removal.
void RemoveLastComponentOfOwner(Object* receiver, int messageIndex, MessageData&)
{
    Record(*receiver, kRecordedMessageBase + messageIndex);
    GameObject* owner = static_cast<Component*>(receiver)->GetGameObject();
    owner->RemoveComponentAtIndex(owner->GetComponentCount() - 1);
}

// Registers the handlers for all the test classes in one go, though it is handed over with
// TestTransform alone. It has to run before the handler tables are built.
void RegisterTestMessageHandlers()
{
    RegisterMessageCallback(TestMeshFilter::kClassID, kOnDidModifyMesh, &RemoveLastComponentOfOwner, 0);
    RegisterMessageCallback(TestTransform::kClassID, kOnTransformChanged, &RecordMessage, 100000);
    RegisterMessageCallback(TestTransform::kClassID, kOnLayersChanged, &RecordMessage, 0);
    RegisterMessageCallback(TestRectTransform::kClassID, kOnTransformChanged, &RecordRectTransformMessage, 100000);
    RegisterMessageCallback(56, kOnLayersChanged, &RecordMessage, 0);   // Collider, base of BoxCollider
    RegisterMessageCallback(53, kOnDidRemoveComponent, &RecordRemovedComponent, 2);   // Collider2D
}

// Answers from the parent and children fields that AddChild fills. The casts are unchecked, so
// every component passed in must be a TestTransform or derive from it.
class FakeTransformHierarchy : public TransformHierarchyAccess
{
public:
    Component* GetParent(Component& transform) override { return static_cast<TestTransform&>(transform).parent; }
    int GetChildCount(Component& transform) override
    {
        return int(static_cast<TestTransform&>(transform).children.size());
    }
    Component* GetChild(Component& transform, int index) override
    {
        // The index must lie between 0 and GetChildCount - 1.
        return static_cast<TestTransform&>(transform).children[index];
    }
    int EnsureUniqueTransform(GameObject&, bool, bool) override { return gFakeTransformCountForRepair; }
};

// A null pointer or a component of another class fails the cast and counts as order 0, the same as
// a script that leaves executionOrder alone.
int TestScriptExecutionOrder(Object* scriptComponent)
{
    TestMonoBehaviour* behaviour = dynamic_cast<TestMonoBehaviour*>(scriptComponent);
    return behaviour ? behaviour->executionOrder : 0;
}
}

void TestNamedAsset::CleanupBeforeDestroy()
{
    Record(*this, kRecordedCleanupBeforeDestroy);
}

void TestNamedAsset::AfterLoad(int mode)
{
    Record(*this, mode);
}

void TestTimeManager::AfterLoad(int mode)
{
    Record(*this, mode);
    if (deleteOnAfterLoad != nullptr)
        DeleteObject(deleteOnAfterLoad);
    if (AfterLoadQueue* queue = addToQueueOnAfterLoad)
    {
        // Cleared before the objects are added, so a further after-load call on this manager does
        // not queue them again.
        addToQueueOnAfterLoad = nullptr;
        for (Object* object : objectsToAdd)
            queue->Add(object);
    }
}

void RecordingComponent::AfterLoad(int mode)
{
    Record(*this, mode);
}

void RecordingComponent::Deactivate(int mode)
{
    // Recorded before the hook runs, so whatever the hook triggers appears later in the list. Mode
    // 2 is stored as 2002.
    Record(*this, kRecordedDeactivateBase + mode);
    if (onDeactivate != nullptr)
        onDeactivate(*this);
}

void RecordingComponent::WillDestroyComponent()
{
    Record(*this, kRecordedWillDestroy);
}

void RecordingComponent::SupportedMessagesChanged(uint32_t mask)
{
    Record(*this, kRecordedSupportedChangedBase + int(mask));
}

// Sets both directions because the fake hierarchy reads parent for one query and children for the
// other. Neither side owns the other, and earlier links are not undone, so call it once per child.
void TestTransform::AddChild(TestTransform& child)
{
    child.parent = this;
    children.push_back(&child);
}

GameObject* NewTestGameObject(const char* name, bool active)
{
    GameObject* gameObject = NewTestObject<GameObject>();
    gameObject->SetName(name);
    if (active)
        gameObject->SetActive(true);
    return gameObject;
}

GameObject* NewGameObjectWithTransform(const char* name, bool active, TestTransform** transform)
{
    GameObject* gameObject = NewTestObject<GameObject>();
    gameObject->SetName(name);
    TestTransform* created = NewTestObject<TestTransform>();
    // Attached before activation, so the transform is already part of the game object when
    // SetActive runs.
    gameObject->AddComponentInternal(created);
    if (active)
        gameObject->SetActive(true);
    if (transform != nullptr)
        *transform = created;
    return gameObject;
}

// Takes components off from the end, so with three of them the indices are 2, 1, 0 and none
// shifts. Each pointer is fetched before its removal and deleted after it, which means the game
// object no longer lists a component that is being destroyed.
void DeleteGameObjectAndComponents(GameObject* gameObject)
{
    while (gameObject->GetComponentCount() > 0)
    {
        Component* component = gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
        gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
        DeleteObject(component);
    }
    DeleteObject(gameObject);
}

void BindObjectModelTestClasses()
{
    RegisterNativeClass<TestNamedAsset>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestTimeManager>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestTransform>(&RegisterTestMessageHandlers, nullptr, nullptr);
    RegisterNativeClass<TestRectTransform>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestRigidbody>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestBoxCollider>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestBoxCollider2D>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestAnimator>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestCanvas>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestLight>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestMonoBehaviour>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestMeshFilter>(nullptr, nullptr, nullptr);
}

void InstallObjectModelTestServices()
{
    // Static because only its address is handed over, and it must outlive this call.
    static FakeTransformHierarchy hierarchy;
    SetTransformHierarchyAccess(&hierarchy);
    SetScriptExecutionOrderFunction(&TestScriptExecutionOrder);
}
