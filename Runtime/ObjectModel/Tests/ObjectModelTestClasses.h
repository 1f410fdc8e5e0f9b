#pragma once

#include <vector>

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"

class AfterLoadQueue;

// Order of calls the fakes saw, as (instance ID, what) pairs; `what` is an after-load mode or one
// of the codes below.
struct RecordedCall
{
    int instanceID;
    int what;
    bool operator==(const RecordedCall& other) const { return instanceID == other.instanceID && what == other.what; }
};
std::vector<RecordedCall>& RecordedCalls();
constexpr int kRecordedCleanupBeforeDestroy = 1000;
constexpr int kRecordedDeactivateBase = 2000;       // + the deactivation mode
constexpr int kRecordedWillDestroy = 3000;
constexpr int kRecordedMessageBase = 4000;          // + the message index
constexpr int kRecordedSupportedChangedBase = 5000; // + the new mask

// Stand-ins for classes of later subsystems, bound to their real class IDs for this test binary.
class TestNamedAsset : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(TestNamedAsset, Object, 28)   // registered as "Texture2D"
public:
    TestNamedAsset(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
};

class TestTimeManager : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(TestTimeManager, Object, 5)   // registered as "TimeManager"
public:
    TestTimeManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void AfterLoad(int mode) override;

    // Deleted by this manager's after-load call, when set.
    Object* deleteOnAfterLoad = nullptr;
    // Added to the queue by this manager's after-load call, when set (once).
    AfterLoadQueue* addToQueueOnAfterLoad = nullptr;
    std::vector<Object*> objectsToAdd;
};

// Records what the game object tells it.
class RecordingComponent : public Component
{
public:
    RecordingComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    void AfterLoad(int mode) override;
    void Deactivate(int mode) override;
    void WillDestroyComponent() override;
    uint32_t GetSupportedMessages() override { return supportedMessages; }
    void SupportedMessagesChanged(uint32_t mask) override;

    uint32_t supportedMessages = 0;
    // Called from Deactivate, when set (re-entrant activation).
    void (*onDeactivate)(RecordingComponent& self) = nullptr;
};

#define ORVEX_TEST_COMPONENT_CLASS(ClassName, BaseName, ClassIDValue)                  \
    class ClassName : public BaseName                                                  \
    {                                                                                  \
        ORVEX_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue)                 \
    public:                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {} \
        template <class TransferFunction>                                              \
        void Transfer(TransferFunction& transfer)                                      \
        {                                                                              \
            Super::Transfer(transfer);                                                 \
        }                                                                              \
    };

class TestTransform : public RecordingComponent
{
    ORVEX_DECLARE_OBJECT_CLASS(TestTransform, Component, 4)
public:
    TestTransform(MemoryLabel label, ObjectCreationMode mode) : RecordingComponent(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void AddChild(TestTransform& child);

    TestTransform* parent = nullptr;
    std::vector<TestTransform*> children;
};

ORVEX_TEST_COMPONENT_CLASS(TestRectTransform, TestTransform, 224)
ORVEX_TEST_COMPONENT_CLASS(TestRigidbody, RecordingComponent, 54)
ORVEX_TEST_COMPONENT_CLASS(TestBoxCollider, RecordingComponent, 65)
ORVEX_TEST_COMPONENT_CLASS(TestBoxCollider2D, RecordingComponent, 61)
ORVEX_TEST_COMPONENT_CLASS(TestAnimator, RecordingComponent, 95)
ORVEX_TEST_COMPONENT_CLASS(TestCanvas, RecordingComponent, 223)
ORVEX_TEST_COMPONENT_CLASS(TestLight, RecordingComponent, 108)
// Its "OnDidModifyMesh" handler removes the last component of its game object.
ORVEX_TEST_COMPONENT_CLASS(TestMeshFilter, RecordingComponent, 33)

class TestMonoBehaviour : public RecordingComponent
{
    ORVEX_DECLARE_OBJECT_CLASS(TestMonoBehaviour, Component, 114)
public:
    TestMonoBehaviour(MemoryLabel label, ObjectCreationMode mode) : RecordingComponent(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    int executionOrder = 0;
};

// Creation helpers: registered objects with run-time IDs unless an ID is given.
template <class T>
T* NewTestObject(int instanceID = 0)
{
    return static_cast<T*>(Object::Produce(T::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
}
GameObject* NewTestGameObject(const char* name, bool active);
// A game object with a TestTransform, activated through its after-load call when `active`.
GameObject* NewGameObjectWithTransform(const char* name, bool active, TestTransform** transform = nullptr);
void DeleteGameObjectAndComponents(GameObject* gameObject);

void BindObjectModelTestClasses();
// After the class registry exists: installs the fake transform hierarchy and script order.
void InstallObjectModelTestServices();

// Instance IDs of the first two objects created in this process, recorded before any test ran.
extern int gFirstRunTimeInstanceIDs[2];
// Bucket count of the object registry before any object was created.
extern size_t gInitialInstanceIDMapBuckets;
// The count the fake transform repair reports, so tests can provoke the repair messages.
extern int gFakeTransformCountForRepair;
