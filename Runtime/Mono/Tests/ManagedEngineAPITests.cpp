// The managed engine API over the real scene graph and scripting bridge: managed code calls the
// classes directly, as compiled game code does, and their internal calls reach the engine.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/SetupCoroutine.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/AssetBundleLoading/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/AssetBundleLoading/AssetBundleRequestOperation.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/EngineAsyncOperationInternalCalls.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingShellSeam.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Tests/Support/ManagedThreadThatEnds.h"
#include "Tests/Support/RaisedManagedException.h"
#include "Platform/Host/View.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
using ManagedGameObject = OrvexEngine::GameObject;
using ManagedTransform = OrvexEngine::Transform;
using OrvexEngine::Quaternion;
using OrvexEngine::Space;
using OrvexEngine::Vector3;

// Rotations leave small rounding errors, so a component that should be 0 may come out slightly
// off. Each component may differ by up to 0.0001.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Shared helpers for the tests below. Names with a leading :: are the native classes, while the
// Managed aliases are the script-side classes of the same name.
class ManagedEngineAPITest : public MonoBehaviourTest
{
protected:
    // Coroutine records that dropped handles point at go with the handles.
    void TearDown() override
    {
        MonoBehaviourTest::TearDown();
        // Collecting after the base teardown takes in what that teardown let go of, and the
        // finalizers come last because it is the collection that makes them due.
        ScriptingGCCollect();
        xelcor::RunPendingFinalizers();
    }
    // Only a change of static type: the wrapper is the one the engine keeps for the object, so
    // pointers from separate calls can be compared.
    static ManagedGameObject* Managed(::GameObject& gameObject)
    {
        return reinterpret_cast<ManagedGameObject*>(GetOrCreateManagedWrapper(&gameObject));
    }
    static ManagedTransform* ManagedTransformOf(::GameObject& gameObject)
    {
        return reinterpret_cast<ManagedTransform*>(GetOrCreateManagedWrapper(GetTransformOf(gameObject)));
    }
    ::GameObject& MakeChild(const char* name, ::GameObject& parent)
    {
        ::GameObject& child = MakeGameObject(name);
        GetTransformOf(child)->SetParent(GetTransformOf(parent));
        return child;
    }
};

TEST_F(ManagedEngineAPITest, TypedSingleQueryFindsByEngineOrScriptTypeAndAnswersNullWithout)
{
    ::GameObject& host = MakeGameObject("Host");
    MonoBehaviour* script = AddScript(host, "Recorder");
    ::GameObject& bare = MakeGameObject("Bare");

    ManagedGameObject* managedHost = Managed(host);
    // Comparing with the script's instance shows that the query returns the existing managed
    // object and not a new wrapper.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(managedHost->GetComponent<MonoFixture::Recorder>()), script->GetInstance());
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(managedHost->GetComponent<ManagedTransform>()),
              GetOrCreateManagedWrapper(GetTransformOf(host)));
    EXPECT_EQ(Managed(bare)->GetComponent<MonoFixture::Recorder>(), nullptr);

    // The component form asks the component's game object.
    ManagedTransform* transform = ManagedTransformOf(host);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(transform->GetComponent<MonoFixture::Recorder>()), script->GetInstance());
    EXPECT_EQ(ManagedTransformOf(bare)->GetComponent<MonoFixture::Recorder>(), nullptr);
}

TEST_F(ManagedEngineAPITest, TypedQueriesOnANullOrDestroyedReceiverRaiseNullReference)
{
    // This form takes the receiver as an argument, so a null one can be passed without calling a
    // C++ member function on a null pointer.
    EXPECT_EQ(RaisedBy([] { ManagedGameObject::GetComponent<ManagedTransform>(nullptr); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { OrvexEngine::Component::GetComponent<ManagedTransform>(nullptr); }).className, "NullReferenceException");

    ::GameObject& doomed = MakeGameObject("Doomed");
    // The wrapper is fetched while the object still exists. Destroying the native side leaves the
    // managed object in memory, and using it must raise just as null does.
    ManagedGameObject* wrapper = Managed(doomed);
    DestroyObjectImmediate(&doomed, false);
    EXPECT_EQ(RaisedBy([&] { wrapper->GetComponent<ManagedTransform>(); }).className, "NullReferenceException");
}

TEST_F(ManagedEngineAPITest, ListQueriesReuseALargeEnoughListAndReplaceASmallOne)
{
    ::GameObject& root = MakeGameObject("Root");
    ::GameObject& child = MakeChild("Child", root);
    AddScript(root, "Recorder");
    AddScript(root, "Recorder");
    AddScript(child, "Recorder");

    using RecorderList = System::Collections::Generic::List<MonoFixture::Recorder*>;
    // Room for 8 entries against 2 hits, so the backing array has to stay the same one.
    RecorderList* roomy = xelcor::New<RecorderList>(8);
    auto* roomyItems = roomy->_items;
    roomy->_size = 5;  // stale entries beyond the hits are cleared
    const int32_t version = roomy->_version;
    Managed(root)->GetComponents<MonoFixture::Recorder>(roomy);
    EXPECT_EQ(roomy->_items, roomyItems);
    EXPECT_EQ(roomy->get_Count(), 2);
    // List enumerators use the version to notice changes, so it must move even though the array
    // was reused.
    EXPECT_NE(roomy->_version, version);
    for (int32_t index = 2; index < roomyItems->Length(); ++index)
        EXPECT_EQ(roomyItems->Get(index), nullptr);

    // Room for 1 against 3 hits: two on the root and one on the child, since the search includes
    // the starting object. The new array has exactly 3 places.
    RecorderList* small = xelcor::New<RecorderList>(1);
    auto* smallItems = small->_items;
    Managed(root)->GetComponentsInChildren<MonoFixture::Recorder>(small);
    EXPECT_NE(small->_items, smallItems);
    EXPECT_EQ(small->get_Count(), 3);
    EXPECT_EQ(small->_items->Length(), 3);

    // The component's own list form, and the array forms typed by the searched class.
    RecorderList* fromComponent = xelcor::New<RecorderList>();
    ManagedTransformOf(child)->GetComponents<MonoFixture::Recorder>(fromComponent);
    EXPECT_EQ(fromComponent->get_Count(), 1);
    System::SZArray<MonoFixture::Recorder*>* typed = Managed(root)->GetComponentsInChildren<MonoFixture::Recorder>();
    EXPECT_EQ(typed->Length(), 3);
    // The array's own class is checked too: it must be an array of Recorder and not of some base
    // class, or later type checks on it would go wrong.
    EXPECT_EQ(typed->klass, System::SZArray<MonoFixture::Recorder*>::Class());
}

TEST_F(ManagedEngineAPITest, ComponentsOfAnInactiveObjectCountForGetComponentsButNotForChildSearches)
{
    ::GameObject& root = MakeGameObject("Root");
    ::GameObject& hidden = MakeChild("Hidden", root);
    AddScript(hidden, "Recorder");
    hidden.SetActive(false);
    System::Type* recorder = System::Type::Of<MonoFixture::Recorder>();

    // Asking the object itself ignores whether it is active.
    EXPECT_EQ(Managed(hidden)->GetComponents(recorder)->Length(), 1);
    // The child searches start at the active root and skip the inactive child, which leaves an
    // empty array here and null for the single form below.
    EXPECT_EQ(ManagedTransformOf(root)->GetComponentsInChildren(recorder)->Length(), 0);
    EXPECT_EQ(ManagedTransformOf(root)->GetComponentInChildren(recorder), nullptr);
    // The second argument includes inactive objects, so the same child is now found.
    EXPECT_EQ(Managed(root)->GetComponentsInChildren(recorder, true)->Length(), 1);
}

TEST_F(ManagedEngineAPITest, ForwardingMembersOfAComponentWithoutGameObjectRaise)
{
    // A wrapper of no native object stands for a component whose game object is gone.
    auto* orphan = reinterpret_cast<OrvexEngine::Component*>(ScriptingObjectNew(GetCoreScriptingClasses().component));
    // Both members are answered by the game object, so without one they have nothing to forward to
    // and must raise instead of returning a default.
    EXPECT_EQ(RaisedBy([&] { orphan->get_tag(); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { orphan->GetComponentInChildren(System::Type::Of<ManagedTransform>()); }).className,
              "NullReferenceException");
}

TEST_F(ManagedEngineAPITest, AddComponentOfAnEngineTypeReturnsTheTypedComponent)
{
    ::GameObject& host = MakeGameObject("Host");
    MonoFixture::Recorder* added = Managed(host)->AddComponent<MonoFixture::Recorder>();
    ASSERT_NE(added, nullptr);
    // A later query must return the very object that AddComponent handed back.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(Managed(host)->GetComponent<MonoFixture::Recorder>()),
              reinterpret_cast<XelcorObject*>(added));
}

TEST_F(ManagedEngineAPITest, TranslateMovesInOwnOrWorldSpace)
{
    struct Case
    {
        Space relativeTo;
        Vector3 expected;
    };
    // Turned 90 degrees about y, its own x axis points along world -z.
    const Case kCases[] = {
        {Space::Self, {1.0f, 2.0f, 2.0f}},
        {Space::World, {2.0f, 2.0f, 3.0f}},
        {static_cast<Space>(2), {2.0f, 2.0f, 3.0f}},
        {static_cast<Space>(-1), {2.0f, 2.0f, 3.0f}},
    };
    ::GameObject& mover = MakeGameObject("Mover");
    ManagedTransform* transform = ManagedTransformOf(mover);
    for (const Case& c : kCases)
    {
        // Translate adds to the current position, so the placement is set anew for each case.
        transform->set_position(Vector3{1.0f, 2.0f, 3.0f});
        transform->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        // In own space the step (1, 0, 0) turns into (0, 0, -1), so z goes from 3 to 2. In world
        // space x goes from 1 to 2. The values 2 and -1 are no Space members and must act like
        // World.
        transform->Translate(Vector3{1.0f, 0.0f, 0.0f}, c.relativeTo);
        ExpectNear(transform->get_position(), c.expected);
    }
}

TEST_F(ManagedEngineAPITest, RotateInOwnSpaceTurnsTheLocalRotationAndInWorldSpaceAboutTheWorldAxes)
{
    ::GameObject& parent = MakeGameObject("Parent");
    ::GameObject& child = MakeChild("Child", parent);
    ManagedTransform* parentTransform = ManagedTransformOf(parent);
    ManagedTransform* childTransform = ManagedTransformOf(child);
    // The tilted parent makes the child's local axes differ from the world's; with an unturned
    // parent both kinds of rotation would give the same result.
    parentTransform->set_rotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));

    // Own space: the local rotation gains the turn, the parent stays.
    childTransform->Rotate(0.0f, 90.0f, 0.0f);
    // A quarter turn about y takes the local forward (0, 0, 1) to (1, 0, 0). The local rotation is
    // read, so the parent's tilt does not enter.
    ExpectNear(Quaternion::op_Multiply(childTransform->get_localRotation(), Vector3{0, 0, 1}), Vector3{1, 0, 0});
    childTransform->set_localRotation(Quaternion::get_identity());

    // World space: the child's forward turns about the world y axis.
    const Vector3 forwardBefore = childTransform->get_forward();
    // The expected direction is the old world forward turned about world y, so applying the turn
    // in local space would miss it.
    childTransform->Rotate(Vector3{0.0f, 90.0f, 0.0f}, Space::World);
    ExpectNear(childTransform->get_forward(), Quaternion::op_Multiply(Quaternion::Euler(0.0f, 90.0f, 0.0f), forwardBefore));

    // About an axis: 180 degrees turn forward into backward.
    ::GameObject& spinner = MakeGameObject("Spinner");
    ManagedTransform* spin = ManagedTransformOf(spinner);
    spin->Rotate(Vector3{0.0f, 1.0f, 0.0f}, 180.0f, Space::World);
    ExpectNear(spin->get_forward(), Vector3{0.0f, 0.0f, -1.0f});
}

TEST_F(ManagedEngineAPITest, ChildEnumerationEndsEarlyWhenAChildIsRemoved)
{
    ::GameObject& root = MakeGameObject("Root");
    ::GameObject& first = MakeChild("First", root);
    MakeChild("Second", root);
    MakeChild("Third", root);
    ManagedTransform* transform = ManagedTransformOf(root);

    // The enumerator walks by position over the live child list and takes no copy, which the
    // removal below brings out.
    System::Collections::IEnumerator* children = transform->GetEnumerator();
    std::vector<std::string> seen;
    while (children->MoveNextVirtual())
    {
        auto* child = reinterpret_cast<ManagedTransform*>(children->CurrentVirtual());
        seen.push_back(System::String::ToUtf8(child->get_name()));
        // After "First" leaves, "Second" is at 0 and "Third" at 1. The walk goes on to position 1,
        // sees "Third", and stops at 2 because only two children are left.
        if (seen.size() == 1)
            GetTransformOf(first)->SetParent(nullptr);
    }
    // "Second" moved into the first place while the walk was past it.
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Third"}));
    // The enumerator now stands past the last child, so reading the current element is an
    // out-of-range child access.
    const RaisedException afterEnd = RaisedBy([&] { children->CurrentVirtual(); });
    EXPECT_EQ(afterEnd.className, "OrvexException");
    EXPECT_EQ(afterEnd.message, "Transform child out of bounds");
}

TEST_F(ManagedEngineAPITest, TransformQueriesAndTheirChecks)
{
    ::GameObject& root = MakeGameObject("Root");
    ::GameObject& child = MakeChild("Child", root);
    ManagedTransform* rootTransform = ManagedTransformOf(root);
    ManagedTransform* childTransform = ManagedTransformOf(child);

    EXPECT_EQ(rootTransform->get_childCount(), 1);
    EXPECT_EQ(rootTransform->Find(ManagedText("Child")), childTransform);
    EXPECT_TRUE(childTransform->IsChildOf(rootTransform));
    // A transform counts as a child of itself.
    EXPECT_TRUE(childTransform->IsChildOf(childTransform));
    EXPECT_FALSE(rootTransform->IsChildOf(childTransform));
    EXPECT_EQ(RaisedBy([&] { childTransform->IsChildOf(nullptr); }).className, "NullReferenceException");
    // With one child only index 0 is valid, so these are the nearest wrong values on either side.
    for (int32_t index : {-1, 1})
        EXPECT_EQ(RaisedBy([&] { rootTransform->GetChild(index); }).message, "Transform child out of bounds");

    // Looking at the own position changes nothing.
    rootTransform->set_rotation(Quaternion::Euler(10.0f, 20.0f, 30.0f));
    // The direction to the own position has length zero and gives no heading, so a turned start
    // shows whether the rotation was kept or reset.
    const Quaternion before = rootTransform->get_rotation();
    rootTransform->LookAt(rootTransform->get_position());
    EXPECT_TRUE(Quaternion::op_Equality(rootTransform->get_rotation(), before));

    // Without keeping the world placement the local values stay.
    rootTransform->set_position(Vector3{5.0f, 0.0f, 0.0f});
    // The parent stands at x = 5. Detaching with false keeps the local (1, 0, 0), which then is
    // the world position; keeping the world placement would have left the child near the parent.
    childTransform->set_localPosition(Vector3{1.0f, 0.0f, 0.0f});
    childTransform->SetParent(nullptr, false);
    ExpectNear(childTransform->get_position(), Vector3{1.0f, 0.0f, 0.0f});
    EXPECT_EQ(childTransform->get_parent(), nullptr);
}

TEST_F(ManagedEngineAPITest, InvokeMoveNextStoresOneByteAndRefusesAZeroAddress)
{
    ScriptingMethodHandle moveNext = GetCoreScriptingClasses().setupCoroutineInvokeMoveNext;
    ASSERT_FALSE(moveNext.IsEmpty());
    // One step makes the first MoveNext true and the second false, which covers both values of the
    // result.
    System::Object* enumerator = MonoFixture::MakeStepEnumerator({[] { return static_cast<System::Object*>(nullptr); }});

    // The first byte starts as neither 0 nor 1, so a missing write shows. The second is a guard:
    // it changes if the call stores more than one byte.
    uint8_t result[2] = {0xAA, 0xBB};
    OrvexEngine::SetupCoroutine::InvokeMoveNext(enumerator, result);
    EXPECT_EQ(result[0], 1);
    EXPECT_EQ(result[1], 0xBB);
    OrvexEngine::SetupCoroutine::InvokeMoveNext(enumerator, result);
    EXPECT_EQ(result[0], 0);

    // The engine's own call, with a zero address: refused before the enumerator is touched.
    ScriptingInvocation invocation(moveNext);
    // The exception is expected and is handed back through the pointer given to Invoke, so it is
    // not logged as well.
    invocation.logException = false;
    invocation.arguments.AddObject(nullptr);
    // The arguments follow the order of InvokeMoveNext: enumerator, then address. The enumerator
    // is null too, so an ArgumentException shows that the address is checked first.
    invocation.arguments.AddIntPtr(nullptr);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "ArgumentException");
}

TEST_F(ManagedEngineAPITest, InvokeMemberPassesNoArgumentArrayForANullVariable)
{
    ::GameObject& host = MakeGameObject("Host");
    MonoBehaviour* script = AddScript(host, "Recorder");
    // Discards what adding the script has recorded, so the comparison below sees the Ping alone.
    TakeLog();
    auto* behaviour = reinterpret_cast<System::Object*>(script->GetInstance());
    // The null variable must lead to a call of Ping without arguments, not to a call with one null
    // argument.
    OrvexEngine::SetupCoroutine::InvokeMember(behaviour, ManagedText("Ping"), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"Host.Ping"}));
    EXPECT_EQ(RaisedBy([] { OrvexEngine::SetupCoroutine::InvokeMember(nullptr, ManagedText("Ping"), nullptr); }).className,
              "NullReferenceException");
}

// Counts its deletions, so that a test sees when the last reference went.
class CountingOperation : public AsyncOperation
{
public:
    explicit CountingOperation(int& deleted, bool done = true) : m_Deleted(deleted), m_Done(done) {}
    ~CountingOperation() override { ++m_Deleted; }
    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Done ? 1.0f : 0.5f; }
    void SetDone() { m_Done = true; }
    int32_t GetPriority() override { return m_Priority; }
    void SetPriority(int32_t priority) override { m_Priority = priority; }

private:
    // A reference into the test's own variable, which therefore has to outlive the operation.
    int& m_Deleted;
    // Starts at a value other than 0, so a priority that was set to 0 can be told from one that
    // was left alone.
    int32_t m_Priority = 3;
    bool m_Done = true;
};

// The handle is made on a managed thread that ends, so that no stack slot or register the
// collector scans still names it.
void MakeAndDropHandle(AsyncOperation* operation)
{
    RunOnAManagedThreadThatEnds([operation] {
        ScriptingObjectPtr handle = CreateManagedAsyncOperation(operation);
        // Uses the handle once, to show that it reached the operation before being dropped.
        EXPECT_TRUE(reinterpret_cast<OrvexEngine::AsyncOperation*>(handle)->get_isDone());
    });
}

TEST_F(ManagedEngineAPITest, AnAsyncOperationHandleReleasesItsOperationWhenFinalized)
{
    int deleted = 0;
    auto* operation = new CountingOperation(deleted);
    // A new operation holds one reference, which goes to the handle; with this one there are two.
    // Finalizing the handle has to bring the count back to 1, and the test's own release to 0.
    operation->Retain();  // the loading side's own reference
    MakeAndDropHandle(operation);
    // A single collection need not reclaim the handle, so it is tried up to ten times and stops
    // once the handle's reference is gone.
    for (int attempt = 0; attempt < 10 && operation->GetReferenceCount() > 1; ++attempt)
        xelcor::CollectAndFinalize();
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    // The operation must survive its handle for as long as the loading side still holds it.
    EXPECT_EQ(deleted, 0);
    operation->Release();
    EXPECT_EQ(deleted, 1);
}

TEST_F(ManagedEngineAPITest, AsyncOperationPriorityRefusesNegativeValuesAndNullHandlesRaiseGetRef)
{
    int deleted = 0;
    auto* operation = new CountingOperation(deleted);
    operation->Retain();
    auto* handle = reinterpret_cast<OrvexEngine::AsyncOperation*>(CreateManagedAsyncOperation(operation));
    {
        LogCapture log;
        // The message is logged but the call still takes effect: the priority goes from 3 to 0,
        // not to -5.
        handle->set_priority(-5);
        EXPECT_EQ(log.CountOf("Priority can't be set to negative value"), 1u);
    }
    EXPECT_EQ(handle->get_priority(), 0);

    // A handle made without a native operation. Its getters raise with the text "GetRef" instead
    // of reading through a null pointer.
    auto* empty = reinterpret_cast<OrvexEngine::AsyncOperation*>(ScriptingObjectNew(GetCoreScriptingClasses().asyncOperation));
    const RaisedException raised = RaisedBy([&] { empty->get_progress(); });
    EXPECT_EQ(raised.className, "NullReferenceException");
    EXPECT_EQ(raised.message, "GetRef");

    // The test's handle gives its reference back here instead of waiting for the collector.
    operation->Release();
    // Clearing the pointer before the last release keeps the handle's finalizer from giving back
    // the same reference again.
    handle->nativeOperation = nullptr;
    operation->Release();
    EXPECT_EQ(deleted, 1);
}

TEST_F(ManagedEngineAPITest, AssetBundleCreateRequestShowsNoBundleWhileLoadingAndTurnsChecksOff)
{
    auto* load = new AssetBundleLoadFromAsyncOperation("bundle.data");  // two references, both ours
    auto* handle = reinterpret_cast<OrvexEngine::AssetBundleCreateRequest*>(
        CreateManagedAsyncOperation(load, GetCoreScriptingClasses().assetBundleCreateRequest));
    // A load still in progress answers null here; it neither waits nor raises.
    EXPECT_EQ(handle->get_assetBundle(), nullptr);
    EXPECT_TRUE(load->GetCompatibilityChecks());
    // The managed call must reach the native operation itself, so the flag is read back there
    // before and after.
    handle->DisableCompatibilityChecks();
    EXPECT_FALSE(load->GetCompatibilityChecks());

    int deleted = 0;
    auto* other = new CountingOperation(deleted);
    other->Retain();
    // The handle has the right managed class, but the operation behind it is not a bundle load.
    auto* wrongKind = reinterpret_cast<OrvexEngine::AssetBundleCreateRequest*>(
        CreateManagedAsyncOperation(other, GetCoreScriptingClasses().assetBundleCreateRequest));
    auto* empty = reinterpret_cast<OrvexEngine::AssetBundleCreateRequest*>(
        ScriptingObjectNew(GetCoreScriptingClasses().assetBundleCreateRequest));
    // An operation of the wrong kind is treated exactly like none at all, so a caller cannot tell
    // the two apart by the exception.
    for (auto* request : {wrongKind, empty})
    {
        const RaisedException raised = RaisedBy([&] { request->get_assetBundle(); });
        EXPECT_EQ(raised.className, "NullReferenceException");
        EXPECT_EQ(raised.message, "GetRef");
    }

    // Both handles are detached before their operations are released, so a later finalizer finds
    // nothing to give back.
    handle->nativeOperation = nullptr;
    load->Release();
    load->Release();
    wrongKind->nativeOperation = nullptr;
    other->Release();
    other->Release();
    EXPECT_EQ(deleted, 1);
}

// A bundle offering a game object and two transforms; the request is for a managed class.
TEST_F(ManagedEngineAPITest, AssetBundleRequestAnswersItsTypesAssetsInContainerOrderOnceDone)
{
    ::GameObject& ship = MakeGameObject("Ship");
    ::GameObject& crate = MakeGameObject("Crate");
    auto* bundle = NewLabeled<AssetBundle>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    // The bundle is allocated directly and not through Object::Produce, so its instance ID is
    // assigned by hand.
    Object::AssignNewInstanceID(bundle);
    // Enters an asset under a path. One path may be offered more than once, as "ship" is below for
    // the game object and its transform. The entry holds an instance ID and no pointer, so an
    // asset can go away beneath it.
    auto offer = [&](const char* path, ::Object& asset) {
        AssetInfo info;
        info.asset = PPtr<::Object>(asset.GetInstanceID());
        bundle->m_Container.emplace(path, info);
    };
    offer("crate", *GetTransformOf(crate));
    offer("ship", ship);
    offer("ship", *GetTransformOf(ship));
    bundle->m_MainAsset.asset = PPtr<::Object>(ship.GetInstanceID());

    // Makes a request that already counts as done: the status is set by hand, since no loader runs
    // here. The new operation's reference is left to the returned handle.
    auto request = [&](const char* path, ScriptingClassPtr klass, bool mainAsset = false) {
        auto* operation = new AssetBundleRequestOperation(*bundle, path, klass, mainAsset);
        operation->SetStatus(kPreloadIntegrated);
        return reinterpret_cast<OrvexEngine::AssetBundleRequest*>(
            CreateManagedAsyncOperation(operation, GetCoreScriptingClasses().assetBundleRequest));
    };
    // Turns the answer into readable names. A component reports its game object's name, so the
    // suffix is needed to tell a transform from its object.
    auto namesOf = [](System::SZArray<OrvexEngine::Object*>* assets) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < assets->Length(); ++i)
        {
            auto* native = static_cast<::Object*>(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(assets->Get(i))));
            names.push_back(std::string(native->GetName()) + (dynamic_cast<::GameObject*>(native) != nullptr ? "" : ".transform"));
        }
        return names;
    };
    ScriptingClassPtr transforms = xelcor::ClassOf<ManagedTransform*>();
    ScriptingClassPtr objects = GetCoreScriptingClasses().object;

    OrvexEngine::AssetBundleRequest* byType = request("", transforms);
    // The ship's game object is left out because its type does not fit, and the two transforms
    // follow the order of the paths.
    EXPECT_EQ(namesOf(byType->get_allAssets()), (std::vector<std::string>{"Crate.transform", "Ship.transform"}));
    // The single asset is the first of the full answer.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(byType->get_asset()), GetOrCreateManagedWrapper(GetTransformOf(crate)));
    // The class is compared with that of an empty array made for the purpose, so the check
    // concerns the array type and not its contents.
    EXPECT_EQ(ScriptingObjectGetClass(reinterpret_cast<ScriptingObjectPtr>(byType->get_allAssets())),
              ScriptingObjectGetClass(reinterpret_cast<ScriptingObjectPtr>(System::SZArray<OrvexEngine::Object*>::New(0))))
        << "an array of OrvexEngine.Object whatever the requested type";
    // Both assets under the path fit the base class, and they come in the order they were offered.
    EXPECT_EQ(namesOf(request("ship", objects)->get_allAssets()), (std::vector<std::string>{"Ship", "Ship.transform"}));
    EXPECT_EQ(namesOf(request("", transforms, true)->get_allAssets()), (std::vector<std::string>{"Ship"}))
        << "the main asset whatever the type";

    // The status is not set on this one, so it still counts as loading. The single form then gives
    // null, the array form an empty array that callers can loop over without a null check.
    auto* pending = new AssetBundleRequestOperation(*bundle, "", objects, false);
    auto* waiting = reinterpret_cast<OrvexEngine::AssetBundleRequest*>(
        CreateManagedAsyncOperation(pending, GetCoreScriptingClasses().assetBundleRequest));
    EXPECT_EQ(waiting->get_asset(), nullptr);
    EXPECT_EQ(waiting->get_allAssets()->Length(), 0);

    // Assets and the bundle going away under the request leave no dangling answer.
    DestroyObjectImmediate(GetTransformOf(crate), true);
    // The same finished request now gives a shorter answer, so results are looked up on each call
    // and not kept from the first one.
    EXPECT_EQ(namesOf(byType->get_allAssets()), (std::vector<std::string>{"Ship.transform"}));
    DeleteObject(bundle);
    // With the bundle deleted, the request must notice that its source is gone and not read
    // through the old pointer.
    EXPECT_EQ(byType->get_allAssets()->Length(), 0);
    EXPECT_EQ(byType->get_asset(), nullptr);

    auto* empty = reinterpret_cast<OrvexEngine::AssetBundleRequest*>(ScriptingObjectNew(GetCoreScriptingClasses().assetBundleRequest));
    // The lambdas run only inside RaisedBy, which catches what each one raises.
    for (const auto& call : std::vector<std::function<void()>>{[&] { empty->get_asset(); }, [&] { empty->get_allAssets(); }})
    {
        const RaisedException raised = RaisedBy(call);
        EXPECT_EQ(raised.className, "NullReferenceException");
        EXPECT_EQ(raised.message, "GetRef");
    }
}

TEST_F(ManagedEngineAPITest, ResourceRequestAssetRefusesANullTypeAndFindsNothingWithoutResources)
{
    auto* request = reinterpret_cast<OrvexEngine::ResourceRequest*>(ScriptingObjectNew(GetCoreScriptingClasses().resourceRequest));
    // The request is filled in by hand, without a loading call. Its getter looks the asset up from
    // the path and type stored in it.
    request->path = ManagedText("Props\\Crate");
    request->type = System::Type::Of<ManagedTransform>();
    EXPECT_EQ(request->get_asset(), nullptr);
    // The same request without a type must raise, so the null found before came from the lookup
    // and not from a skipped call.
    request->type = nullptr;
    const RaisedException raised = RaisedBy([&] { request->get_asset(); });
    EXPECT_EQ(raised.className, "NullReferenceException");
    EXPECT_EQ(raised.message, "(null)");
}

// What the coroutine yields decides when the scheduler resumes it.
TEST_F(ManagedEngineAPITest, CoroutinesResumeAfterTheFixedStepAndWhenTheirOperationCompletes)
{
    ::GameObject& host = MakeGameObject("Host");
    auto* behaviour = reinterpret_cast<OrvexEngine::MonoBehaviour*>(AddScript(host, "Recorder")->GetInstance());
    int deleted = 0;
    auto* operation = new CountingOperation(deleted, false);
    operation->Retain();  // the loading side's own reference
    ScriptingObjectPtr handle = CreateManagedAsyncOperation(operation);
    // The handle and the wait object are otherwise named only by native locals, so explicit
    // collector handles keep them alive until the routine is through with them.
    const uint32_t keepHandle = ScriptingGCHandleNew(handle);
    ScriptingObjectPtr fixedStep = ScriptingObjectNew(GetCoreScriptingClasses().waitForFixedUpdate);
    const uint32_t keepFixedStep = ScriptingGCHandleNew(fixedStep);

    std::vector<std::string> steps;
    // Each lambda is one step, and what it returns is what the coroutine yields: the fixed-step
    // wait, then the operation handle, then null.
    System::Object* routine = MonoFixture::MakeStepEnumerator({
        [&] {
            steps.push_back("start");
            return reinterpret_cast<System::Object*>(fixedStep);
        },
        [&] {
            steps.push_back("after fixed step");
            return reinterpret_cast<System::Object*>(handle);
        },
        [&] {
            steps.push_back("after operation");
            return static_cast<System::Object*>(nullptr);
        },
    });
    // Starting runs the first step at once, before any frame.
    EXPECT_NE(behaviour->StartCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(routine)), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    // A frame without a fixed step must leave the routine waiting; the frame with one below
    // resumes it.
    RunFrame(0);
    EXPECT_EQ(steps.size(), 1u);
    RunFrame(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "after fixed step"}));
    // The routine now waits for the operation, so another fixed step must not wake it.
    RunFrame(1);
    EXPECT_EQ(steps.size(), 2u);
    // Marked as done before the wake-up call, so the resumed routine finds a finished operation.
    operation->SetDone();
    operation->InvokeCoroutine();
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "after fixed step", "after operation"}));
    RunFrame(0);  // the routine ends and lets go of the operation

    // The handle's reference goes back here, so the operation ends within the test.
    ScriptingGCHandleFree(keepFixedStep);
    ScriptingGCHandleFree(keepHandle);
    // The pointer is cleared first, so the two releases are the handle's and the test's, and a
    // later finalizer adds no third.
    reinterpret_cast<OrvexEngine::AsyncOperation*>(handle)->nativeOperation = nullptr;
    operation->Release();
    operation->Release();
    EXPECT_EQ(deleted, 1);
}

// The first fields of the shell's 68-byte touch record, as the shell fills them.
struct ShellTouchFields
{
    // Ten values of four bytes each without padding, 40 bytes in all. Their order matters, because
    // the struct is copied byte for byte onto the start of a managed Touch.
    int32_t fingerId;
    float position[2];
    float rawPosition[2];
    float positionDelta[2];
    float timeDelta;
    int32_t tapCount;
    int32_t phase;
};
// The y of position is 80 and that of rawPosition 20, so a getter that read the wrong pair would
// show.
constexpr ShellTouchFields kShellTouch{3, {10.0f, 80.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}, 0.0f, 1, 0};

// Adds an input manager to the base fixture; the static Input calls find it through the manager
// context.
class ManagedInputTest : public ManagedEngineAPITest
{
protected:
    void SetUp() override
    {
        ManagedEngineAPITest::SetUp();
        m_Input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Input->Reset();
        // Installed after Reset, so the managed calls never see a manager without its default
        // state.
        SetManagerInContext(kInputManager, m_Input);
    }
    void TearDown() override
    {
        // Undone in reverse: out of the context, then deleted, then the base teardown.
        SetManagerInContext(kInputManager, nullptr);
        DeleteObject(m_Input);
        ManagedEngineAPITest::TearDown();
    }
    InputManager* m_Input = nullptr;
};

TEST_F(ManagedInputTest, OutOfRangeKeysButtonsAndTouchesRaiseTheEngineMessages)
{
    using OrvexEngine::Input;
    struct Case
    {
        std::function<void()> call;
        const char* message;
    };
    // The values lie outside what each call accepts. Touch 0 is refused as well, because no finger
    // is down and so no index is valid.
    const Case kCases[] = {
        {[] { Input::GetKeyDown(static_cast<OrvexEngine::KeyCode>(570)); }, "Invalid KeyCode enum."},
        {[] { Input::GetKeyUp(static_cast<OrvexEngine::KeyCode>(-1)); }, "Invalid KeyCode enum."},
        {[] { Input::GetMouseButton(7); }, "Invalid mouse button index."},
        {[] { Input::GetMouseButtonDown(-1); }, "Invalid mouse button index."},
        {[] { Input::GetTouch(0); }, "Index out of bounds."},
    };
    for (const Case& c : kCases)
    {
        const RaisedException raised = RaisedBy(c.call);
        EXPECT_EQ(raised.className, "ArgumentException") << c.message;
        EXPECT_EQ(raised.message, c.message);
    }
    // KeyCode None is a valid argument that is never pressed, so it gives false and does not
    // raise.
    EXPECT_FALSE(Input::GetKeyDown(OrvexEngine::KeyCode::None));
    EXPECT_EQ(Input::get_touchCount(), 0);
    EXPECT_EQ(Input::get_touches()->Length(), 0);
    // Touch support describes the platform, so it is true even while the touch count is 0.
    EXPECT_TRUE(Input::get_touchSupported());
    EXPECT_FALSE(Input::get_mousePresent());
}

// The shell's touch table reaches scripts through the shell seam; a one-touch table stands in
// for it here (the shell's own table is checked against the seam in the shell interface tests).
TEST_F(ManagedInputTest, TouchesAreTheShellTouchTableSnapshot)
{
    using OrvexEngine::Input;
    // Static, so that the seam lambda can reach it without a capture.
    static OrvexEngine::Touch stored{};
    // Reset first because the static keeps its contents when the test is repeated. The copy below
    // fills just the first 40 bytes, and the rest stay zero.
    stored = OrvexEngine::Touch{};
    std::memcpy(&stored, &kShellTouch, sizeof(kShellTouch));
    // The seam is shared by the process, so it is saved as a whole and put back below.
    const ScriptingShellSeam saved = GetScriptingShellSeam();
    GetScriptingShellSeam().touchCount = [] { return 1; };
    GetScriptingShellSeam().touchAt = [](int index, void* output) {
        // Refuses indices past the one touch, in line with the count of 1 above.
        if (index != 0)
            return false;
        std::memcpy(output, &stored, sizeof(stored));
        return true;
    };

    ASSERT_EQ(Input::get_touchCount(), 1);
    OrvexEngine::Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.get_fingerId(), kShellTouch.fingerId);
    EXPECT_EQ(touch.get_phase(), OrvexEngine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(touch.get_position().x, kShellTouch.position[0]);
    EXPECT_FLOAT_EQ(touch.get_position().y, kShellTouch.position[1]);
    // With one touch in the table index 1 is the first invalid one, and it raises the same message
    // as an empty table.
    EXPECT_EQ(RaisedBy([] { Input::GetTouch(1); }).message, "Index out of bounds.");

    GetScriptingShellSeam() = saved;
    EXPECT_EQ(Input::get_touchCount(), 0) << "without a shell no finger is down";
}

TEST_F(ManagedInputTest, MouseButtonsAndPositionComeFromTheInputManager)
{
    using OrvexEngine::Input;
    // Mouse buttons are kept as key states: setting 323 is what button 0 reports, and button 1
    // stays up.
    m_Input->SetKeyState(323, true);
    m_Input->SetMousePosition(Vector2f(12.0f, 34.0f));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A new frame ends the "down this frame" state but not the held state, so the two queries part
    // ways here.
    m_Input->NextFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));  // still held
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    const Vector3 position = Input::get_mousePosition();
    EXPECT_EQ(position.x, 12.0f);
    EXPECT_EQ(position.y, 34.0f);
    // The native position has two components, so the managed z is always expected to be 0.
    EXPECT_EQ(position.z, 0.0f);
}

// Records which slot each message reached, in order.
std::vector<std::string> gHandled;
}  // namespace

namespace ManagedEngineAPIFixture
{
// Handlers for the two log slots. Their parameters must match the delegate: message, stack trace
// and type. They append to gHandled without a lock, so a test has to join its worker before
// reading the list.
struct LogHandlers : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void OnMain(System::String* message, System::String*, OrvexEngine::LogType)
    {
        gHandled.push_back("main " + System::String::ToUtf8(message));
    }
    static void OnThreaded(System::String* message, System::String*, OrvexEngine::LogType)
    {
        gHandled.push_back("threaded " + System::String::ToUtf8(message));
    }
};
}

namespace ManagedEngineAPIFixture
{
// A script object class that test code makes with new.
struct Settings : OrvexEngine::ScriptableObject
{
    XELCOR_MANAGED_CLASS();
};
}

// The namespace and class name given here appear in the warning text that the test below expects,
// so the two must change together.
XELCOR_DEFINE_CLASS(ManagedEngineAPIFixture::Settings, "ManagedEngineAPIFixture.dll", "ManagedEngineAPIFixture", "Settings",
                    OrvexEngine::ScriptableObject)
{
}

XELCOR_DEFINE_CLASS(ManagedEngineAPIFixture::LogHandlers, "ManagedEngineAPIFixture.dll", "ManagedEngineAPIFixture", "LogHandlers",
                    System::Object)
{
    c.Method<&ManagedEngineAPIFixture::LogHandlers::OnMain>("OnMain");
    c.Method<&ManagedEngineAPIFixture::LogHandlers::OnThreaded>("OnThreaded");
}

namespace
{
using ManagedEngineAPIFixture::LogHandlers;

void RegisterFixtureAssembly()
{
    // The static initialiser runs once per process, so tests can each call this without
    // registering the assembly twice.
    static const bool registered = [] {
        xelcor::RegisterAssembly("ManagedEngineAPIFixture.dll", {&LogHandlers::Class, &ManagedEngineAPIFixture::Settings::Class});
        return true;
    }();
    (void)registered;
}

TEST_F(ManagedEngineAPITest, AScriptObjectMadeWithNewIsWarnedAboutAndStillLive)
{
    RegisterFixtureAssembly();
    LogCapture log;
    // Creating the object directly skips CreateInstance, which draws the warning, yet the
    // constructor still has to produce the native half.
    auto* settings = xelcor::New<ManagedEngineAPIFixture::Settings>();
    EXPECT_EQ(log.CountOf("ManagedEngineAPIFixture.Settings must be instantiated using the ScriptableObject.CreateInstance "
                          "method instead of new Settings."),
              1u);
    Object* native = Object::IDToPointer(settings->GetInstanceID());
    ASSERT_NE(native, nullptr);
    // Script objects share the native class of script components, so a MonoBehaviour is what
    // stands behind the settings object.
    EXPECT_EQ(native->GetClassID(), MonoBehaviour::kClassID);
    EXPECT_EQ(static_cast<MonoBehaviour*>(native)->GetInstance(), reinterpret_cast<XelcorObject*>(settings));
    // Nothing else owns the native object, so the test destroys it.
    DestroyObjectImmediate(native, false);
}

TEST_F(ManagedEngineAPITest, LayersAndTagsAreCheckedByTheEngine)
{
    ::GameObject& host = MakeGameObject("Host");
    ManagedGameObject* managed = Managed(host);
    managed->set_layer(5);
    {
        LogCapture log;
        // One past the highest valid layer, 31. The engine logs the error and keeps layer 5,
        // whereas the tag checks below raise.
        managed->set_layer(32);
        EXPECT_EQ(log.CountOf("A game object can only be in one layer. The layer needs to be in the range [0...31]"), 1u);
    }
    EXPECT_EQ(managed->get_layer(), 5);

    const RaisedException nullTag = RaisedBy([&] { managed->set_tag(nullptr); });
    EXPECT_EQ(nullTag.className, "NullReferenceException");
    EXPECT_EQ(nullTag.message, "Tag: tag name is null.");
    const RaisedException unknownTag = RaisedBy([&] { managed->set_tag(ManagedText("NoSuchTag")); });
    EXPECT_EQ(unknownTag.className, "OrvexException");
    EXPECT_EQ(unknownTag.message, "Tag: NoSuchTag is not defined.");
    EXPECT_EQ(ManagedGameObject::Find(ManagedText("Host")), managed);
    // An unknown name gives null and does not raise.
    EXPECT_EQ(ManagedGameObject::Find(ManagedText("Nobody")), nullptr);
}

TEST_F(ManagedEngineAPITest, LogCallbackFromAWorkerReachesOnlyTheThreadedSlot)
{
    using OrvexEngine::Application;
    RegisterFixtureAssembly();
    gHandled.clear();
    // The handlers are static methods, so the delegates take no target object.
    Application::s_MainThreadLogHandler = Application::LogMessageHandler::Create<&LogHandlers::OnMain>(nullptr);
    Application::s_ThreadedLogHandler = Application::LogMessageHandler::Create<&LogHandlers::OnThreaded>(nullptr);

    // Through the engine's own log, as every message arrives.
    LogCapture quiet;
    PostLogEntry("on main", 0, "", 0, kLogModeLog, 0);
    std::thread worker([] {
        // The thread has to be attached to the runtime before managed code may run on it, and the
        // handler runs inside PostLogEntry. It detaches before it ends.
        XelcorObject* thread = xelcor_api_thread_attach(xelcor_api_domain_get());
        PostLogEntry("on worker", 0, "", 0, kLogModeWarning, 0);
        xelcor_api_thread_detach(thread);
    });
    // Joining makes the worker's entry complete and visible before the list is compared.
    worker.join();
    // A message from the main thread reaches both slots, the main one first; the worker's message
    // reaches only the threaded slot.
    EXPECT_EQ(gHandled, (std::vector<std::string>{"main on main", "threaded on main", "threaded on worker"}));

    // A handler called directly with the main-thread flag clear is the threaded one only.
    gHandled.clear();
    // The flag alone decides: this call comes from the main thread, yet false keeps it away from
    // the main slot.
    Application::CallLogCallback(ManagedText("flagged"), ManagedText(""), OrvexEngine::LogType::Log, false);
    EXPECT_EQ(gHandled, (std::vector<std::string>{"threaded flagged"}));

    // The slots are static and would keep these handlers for later tests. Clearing them also sets
    // up the case without listeners, which must do nothing.
    Application::s_MainThreadLogHandler = nullptr;
    Application::s_ThreadedLogHandler = nullptr;
    gHandled.clear();
    Application::CallLogCallback(ManagedText("nobody listens"), ManagedText(""), OrvexEngine::LogType::Log, true);
    EXPECT_TRUE(gHandled.empty());
}

TEST_F(ManagedEngineAPITest, ApplicationReportsThisPlatform)
{
    using OrvexEngine::Application;
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_FALSE(Application::get_isWebPlayer());
    EXPECT_EQ(Application::get_platform(), OrvexEngine::RuntimePlatformCode::IPhonePlayer);
}

TEST_F(ManagedEngineAPITest, SceneEqualityNeedsABoxedSceneOfTheSameHandle)
{
    using OrvexEngine::SceneManagement::Scene;
    Scene scene{7};
    Scene same{7};
    Scene other{8};
    int32_t handleValue = 7;
    // Equals takes an object, so the struct has to be boxed first.
    EXPECT_TRUE(scene.Equals(reinterpret_cast<System::Object*>(xelcor::Box(same))));
    EXPECT_FALSE(scene.Equals(reinterpret_cast<System::Object*>(xelcor::Box(other))));
    // A boxed integer holds the same 7 but is no Scene, so the type must be checked before the
    // value.
    EXPECT_FALSE(scene.Equals(reinterpret_cast<System::Object*>(xelcor::Box(handleValue))));
    EXPECT_FALSE(scene.Equals(nullptr));
    EXPECT_EQ(scene.GetHashCode(), 7);

    // No loaded scene has the default handle.
    Scene none{};
    // The getters of an unknown scene answer with null and -1, while asking for a scene by a wrong
    // index raises and quotes that index.
    EXPECT_EQ(none.get_name(), nullptr);
    EXPECT_EQ(none.get_buildIndex(), -1);
    const RaisedException raised = RaisedBy([] { OrvexEngine::SceneManagement::SceneManager::GetSceneAt(-1); });
    EXPECT_EQ(raised.className, "IndexOutOfRangeException");
    EXPECT_EQ(raised.message, "Scene index \"-1\" is out of range.");
}

TEST_F(ManagedEngineAPITest, CoreClassCacheFindsEveryClassAndMethodOfTheManagedAPI)
{
    LogCapture log;
    // The cache is filled again while the log is captured, so lookups that fail here leave
    // messages that can be counted.
    FillCoreScriptingClasses();
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    // Each name is searched for in the exact wording of the lookup error, and a count of 0 means
    // the class was found.
    for (const char* name : {"SetupCoroutine", "Application", "AsyncOperation", "Coroutine", "Component", "MonoBehaviour"})
        EXPECT_EQ(log.CountOf(std::string("Unable to find type [OrvexEngine.dll]OrvexEngine.") + name), 0u) << name;
    // Methods are looked up apart from their classes, so a found class does not yet prove that its
    // methods were found.
    EXPECT_FALSE(classes.setupCoroutineInvokeMoveNext.IsEmpty());
    EXPECT_FALSE(classes.setupCoroutineInvokeMember.IsEmpty());
    EXPECT_FALSE(classes.applicationCallLogCallback.IsEmpty());
    EXPECT_EQ(classes.setupCoroutine, EngineClass("SetupCoroutine"));
}
}  // namespace
