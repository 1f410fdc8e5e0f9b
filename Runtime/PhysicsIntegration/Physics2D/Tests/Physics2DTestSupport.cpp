/*
 * Implements the fixture, the message recorder and the start and stop of the world that the 2D
 * physics tests share. The fixture builds game objects and components, Step advances the manager,
 * and contact messages sent to a recorder pass through Record into one shared list that MessagesTo
 * filters. The settings object, the clock override and that list are global state, so the fixture
 * sets them up before each test and restores them afterwards. StartPhysics2DTestWorld must have
 * run before a fixture is constructed.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTime.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DScriptingTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(MessageRecorder2D)

namespace
{
// Owned here, made by StartPhysics2DTestWorld and deleted by StopPhysics2DTestWorld. The fixture
// binds a reference to it, so it must stay the same object while tests run.
Physics2DSettings* gSettings = nullptr;

// Runtime start-up (before main) creates the process file system, which stored data is read
// through.
struct FileSystemHooksBeforeMain
{
    FileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gFileSystemHooks;

void Record(Object* receiver, int messageIndex, MessageData& data)
{
    // The cast holds because Record is registered for the recorder's own class ID.
    auto& recorder = *static_cast<MessageRecorder2D*>(receiver);
    RecordedMessage2D entry;
    entry.message = GetMessageHandler().GetMessageName(messageIndex);
    entry.receiver = recorder.GetGameObject()->GetName();
    // The parameter type tells how to read the payload. A collision record is copied by value, so
    // the entry does not depend on the sender's record after delivery.
    if (data.parameterType == 100007)
        entry.record = *data.Get<ContactRecord2D*>();
    else
        entry.other = static_cast<Collider2D*>(data.Get<Component*>());
    RecordedMessages2D().push_back(entry);
    if (recorder.reaction)
    {
        // The reaction is moved out and cleared before it runs, so a message it triggers cannot
        // run it again, and it may install a new one. It gets the local entry rather than the
        // stored one, so clearing or growing the shared list inside it is harmless to its
        // argument.
        auto reaction = std::move(recorder.reaction);
        recorder.reaction = nullptr;
        reaction(entry);
    }
}


const Physics2DClock kTestClock{0.02f, 0.0f, 50.0f};
}  // namespace

void MessageRecorder2D::InitializeClass()
{
    for (MessageIdentifier* message : {&kOnCollisionEnter2D, &kOnCollisionStay2D, &kOnCollisionExit2D, &kOnTriggerEnter2D,
                                       &kOnTriggerStay2D, &kOnTriggerExit2D})
        RegisterMessageCallback(kClassID, *message, &Record, message->parameterClassID);
}

std::vector<RecordedMessage2D>& RecordedMessages2D()
{
    // Made on first use and shared by the recorders of a test, so the order of entries is the
    // order of delivery across game objects.
    static std::vector<RecordedMessage2D> sMessages;
    return sMessages;
}

Physics2DSettings& GetTestPhysics2DSettings()
{
    return *gSettings;
}

Physics2DTest::Physics2DTest()
    : settings(*gSettings), manager(*static_cast<Physics2DManager*>(GetPhysics2DInterface())), world(*GetWorld2D())
{
    settings.Reset();
    settings.AfterLoad(0);
    SetPhysics2DClockOverride(&kTestClock);
    RecordedMessages2D().clear();
}

Physics2DTest::~Physics2DTest()
{
    // A child is made after its parent, so going backwards destroys it first and no pointer here
    // is used after a parent took its child along. A test that destroys an object itself must also
    // remove it from this list.
    for (auto gameObject = gameObjects.rbegin(); gameObject != gameObjects.rend(); ++gameObject)
        DestroyObjectImmediate(*gameObject, true);
    SetPhysics2DClockOverride(nullptr);
    settings.Reset();
    settings.AfterLoad(0);
    RecordedMessages2D().clear();
}

GameObject& Physics2DTest::MakeGameObject(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name);
    gameObjects.push_back(gameObject);
    Transform& transform = TransformOf(*gameObject);
    if (parent != nullptr)
        transform.SetParent(parent);
    // Set after parenting, so the position is in world space whatever the parent: a child made at
    // x = 5 under a parent at x = 3 ends up at 5, not 8.
    transform.SetPosition(position);
    return *gameObject;
}

Transform& Physics2DTest::TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.GetTransform());
}

namespace
{
template <class T>
T& AddTo(GameObject& gameObject)
{
    std::string error;
    auto* component = static_cast<T*>(AddComponent(gameObject, T::kClassID, &error));
    EXPECT_NE(component, nullptr) << error;
    return *component;
}
}  // namespace

Rigidbody2D& Physics2DTest::AddRigidbody(GameObject& gameObject)
{
    return AddTo<Rigidbody2D>(gameObject);
}

BoxCollider2D& Physics2DTest::AddBox(GameObject& gameObject, const Vector2f& size)
{
    BoxCollider2D& box = AddTo<BoxCollider2D>(gameObject);
    box.SetSize(size);
    return box;
}

CircleCollider2D& Physics2DTest::AddCircle(GameObject& gameObject, float radius)
{
    CircleCollider2D& circle = AddTo<CircleCollider2D>(gameObject);
    circle.SetRadius(radius);
    return circle;
}

MessageRecorder2D& Physics2DTest::AddRecorder(GameObject& gameObject)
{
    return AddTo<MessageRecorder2D>(gameObject);
}

void Physics2DTest::Step(int count)
{
    for (int i = 0; i < count; ++i)
        manager.StepWorld2D();
}

// A null message name matches every message to that receiver. The result is a copy, so it stays
// valid when the shared list is cleared.
std::vector<RecordedMessage2D> Physics2DTest::MessagesTo(const char* receiver, const char* message) const
{
    std::vector<RecordedMessage2D> result;
    for (const RecordedMessage2D& entry : RecordedMessages2D())
        if (entry.receiver == receiver && (message == nullptr || entry.message == message))
            result.push_back(entry);
    return result;
}

void RegisterPhysics2DTestClasses()
{
    RegisterPhysics2DClasses();
    RegisterNativeClass<MessageRecorder2D>(&MessageRecorder2D::InitializeClass, nullptr, nullptr);
    RegisterPhysics2DTestScriptingClasses();
}

void StartPhysics2DTestWorld()
{
    StartPhysics2DTestScripting();
    CreatePersistentManager();
    gSettings = static_cast<Physics2DSettings*>(
        Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gSettings->Reset();
    SetManagerInContext(kPhysics2DSettings, gSettings);
}

void StopPhysics2DTestWorld()
{
    // The context lets go of the settings before they are deleted, so a lookup cannot return a
    // dead object.
    SetManagerInContext(kPhysics2DSettings, nullptr);
    DeleteObject(gSettings);
    DestroyPersistentManager();
}
