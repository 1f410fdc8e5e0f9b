// Culling groups as scripts hold them: the engine's state changes reaching the managed handler,
// disposal and the finalizer's report; and the two script exceptions' result code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/CullingGroup.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/CullingGroup.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"
#include "artifacts/generated/common/runtime/Tests/CameraBindingTestSupport.h"

namespace
{
using Log = std::vector<std::string>;
using ManagedGroup = OrvexEngine::CullingGroup;
using ManagedEvent = OrvexEngine::CullingGroupEvent;

// The tests count log lines matching this text. A count of 0 alone would also pass if the wording
// here had drifted from the log, so the finalizer test, which expects exactly 1, guards the
// disposal test as well.
constexpr const char* kNotDisposed =
    "Culling group was not disposed. You have to call Dispose explicitly from the main thread. This will likely result "
    "in a crash.";

// The handlers write to one static list, Recorded(), which outlives each test. It is therefore
// emptied both before and after a test, so no test sees another's events.
class CullingGroupBindingTest : public CameraBindingTest
{
protected:
    void SetUp() override { BindingFixture::Recorded().clear(); }
    void TearDown() override
    {
        BindingFixture::Recorded().clear();
        // The clearing handler reaches its group through this static pointer, which would
        // otherwise still name this test's group in the next test.
        BindingFixture::Handlers::s_ClearedGroup = nullptr;
        CameraBindingTest::TearDown();
    }
    // A managed group holding a new native group, as the script's constructor leaves it.
    static ManagedGroup* NewGroup()
    {
        auto* group = reinterpret_cast<ManagedGroup*>(xelcor::NewObject(xelcor::ClassOf<ManagedGroup*>()));
        auto* native = NewLabeled<CullingGroup>(kMemCulling);
        // The link is made in both directions: the script object lets the engine's dispatch find
        // the managed group, and m_Ptr lets Dispose and Finalize find the native one.
        native->SetScriptObject(group);
        group->m_Ptr = native;
        return group;
    }
    // Builds a delegate over a static handler that adds one line per record to Recorded(), in the
    // form "event index previous current" with the two state bytes in decimal.
    static ManagedGroup::StateChanged* Recording()
    {
        return ManagedGroup::StateChanged::Create<&BindingFixture::Handlers::StateChanged>();
    }
};
}  // namespace

TEST_F(CullingGroupBindingTest, SendEventsHandsEachRecordToTheHandlerAndReadsNoneForNoCount)
{
    ManagedGroup* group = NewGroup();
    group->m_OnStateChanged = Recording();
    // An address that must never be read: with no count the dispatch returns first.
    void* unreadable = reinterpret_cast<void*>(uintptr_t(8));
    ManagedGroup::SendEvents(group, unreadable, 0);
    // A negative count must end the dispatch just as 0 does. Reading even one record from this
    // address would crash the test.
    ManagedGroup::SendEvents(group, unreadable, -3);
    EXPECT_TRUE(BindingFixture::Recorded().empty());

    // Each record is an index, the previous state byte and the current one. 0x80 prints as 128 and
    // 0x81 as 129, so the second record drops from 129 to 1 by losing its top bit.
    const ManagedEvent events[] = {{4, 0x00, 0x80}, {9, 0x81, 0x01}};
    ManagedGroup::SendEvents(group, const_cast<ManagedEvent*>(events), 2);
    EXPECT_EQ(BindingFixture::Recorded(), (Log{"event 4 0 128", "event 9 129 1"}));

    // The events and the count are valid here, so the null group alone causes the exception.
    EXPECT_EQ(RaisedBy([&] { ManagedGroup::SendEvents(nullptr, const_cast<ManagedEvent*>(events), 2); }).className,
              "NullReferenceException");

    // A handler that clears the slot ends the dispatch at the next record.
    BindingFixture::Recorded().clear();
    // The handler needs to know its group before the dispatch starts, because it empties that
    // group's m_OnStateChanged while the first record is being handled.
    BindingFixture::Handlers::s_ClearedGroup = group;
    group->m_OnStateChanged = ManagedGroup::StateChanged::Create<&BindingFixture::Handlers::ClearingStateChanged>();
    EXPECT_EQ(RaisedBy([&] { ManagedGroup::SendEvents(group, const_cast<ManagedEvent*>(events), 2); }).className,
              "NullReferenceException");
    // The slot is read again for each record: record 4 is delivered, then record 9 finds the slot
    // null and raises. A dispatch that kept the delegate in a local would have delivered both.
    EXPECT_EQ(BindingFixture::Recorded(), (Log{"event 4 0 128"}));
    // Released explicitly, since a group left undisposed is reported by its finalizer and stays in
    // the manager's count until then.
    group->Dispose();
}

// A sphere in front of the camera becomes visible in the camera's culling, and the change
// reaches the script through the engine's call of SendEvents.
TEST_F(CullingGroupBindingTest, CullingSendsTheGroupsChangesToItsManagedHandler)
{
    RecordingGfxDevice device;
    // The device lives on this test's stack, so it has to be taken out of the global slot again
    // before the test returns.
    SetGfxDevice(&device);
    Camera& camera = MakeCamera("Eye");
    ManagedGroup* group = NewGroup();
    group->m_OnStateChanged = Recording();
    // Two spheres of the same size at z = 10 and z = -10. The index in a recorded event is the
    // position in this array.
    static const Vector4f spheres[] = {Vector4f(0.0f, 0.0f, 10.0f, 1.0f), Vector4f(0.0f, 0.0f, -10.0f, 1.0f)};
    auto* native = static_cast<CullingGroup*>(group->m_Ptr);
    native->SetBoundingSpheres(spheres, 2);
    // The group is tied to one camera by instance ID, and this has to be set before that camera
    // culls.
    native->SetTargetCamera(camera.GetInstanceID());

    CullResults results;
    camera.CullWithReplacement(nullptr, std::string(), results);
    // Sphere 0 goes from state 0 to 128, the 0x80 bit. Sphere 1 stays behind the camera, its state
    // does not change, and so it yields no record.
    EXPECT_EQ(BindingFixture::Recorded(), (Log{"event 0 0 128"})) << "only the sphere in front changed";
    group->Dispose();
    SetGfxDevice(nullptr);
}

TEST_F(CullingGroupBindingTest, DisposingTwiceReleasesTheNativeGroupOnce)
{
    // The manager is shared by the whole process, so the test compares with the count it found
    // instead of expecting 0.
    const size_t before = GetCullingGroupManager().GetGroupCount();
    ManagedGroup* group = NewGroup();
    ASSERT_EQ(GetCullingGroupManager().GetGroupCount(), before + 1);
    group->Dispose();
    // Dispose clears the pointer as well as releasing the native group. The second Dispose and the
    // finalizer both rely on that null to know there is nothing left to release.
    EXPECT_EQ(group->m_Ptr, nullptr);
    EXPECT_EQ(GetCullingGroupManager().GetGroupCount(), before);
    group->Dispose();
    EXPECT_EQ(GetCullingGroupManager().GetGroupCount(), before);

    LogCapture log;
    // Finalize is called directly, so the result does not depend on when a garbage collection
    // happens to run.
    group->Finalize();
    EXPECT_EQ(log.CountOf(kNotDisposed), 0u) << "a disposed group finalizes quietly";
}

TEST_F(CullingGroupBindingTest, AnUndisposedGroupIsReportedAndReleasedByItsFinalizer)
{
    const size_t before = GetCullingGroupManager().GetGroupCount();
    ManagedGroup* group = NewGroup();
    LogCapture log;
    // The finalizer does two things for a forgotten group, both checked below: it logs the message
    // once, and it still releases the native group and clears m_Ptr.
    group->Finalize();
    EXPECT_EQ(log.CountOf(kNotDisposed), 1u);
    EXPECT_EQ(group->m_Ptr, nullptr);
    EXPECT_EQ(GetCullingGroupManager().GetGroupCount(), before);
}

TEST(ScriptExceptions, CarryTheirResultCodeFromEveryConstructor)
{
    System::String* message = System::String::FromUtf8("missing");
    // Both exception types, each built without and with a message. Index 1 is the one whose
    // message is read back at the end.
    const System::Exception* made[] = {
        xelcor::New<OrvexEngine::ComponentRequiredException>(),
        xelcor::New<OrvexEngine::ComponentRequiredException>(message),
        xelcor::New<OrvexEngine::ReferenceRequiredException>(),
        xelcor::New<OrvexEngine::ReferenceRequiredException>(message),
    };
    // The code has to be set on every constructor path, so a constructor that skipped it would
    // fail here. The const_cast is needed because the getters are not const.
    for (const System::Exception* exception : made)
        EXPECT_EQ(const_cast<System::Exception*>(exception)->get_HResult(), -2147467261);
    EXPECT_EQ(System::String::ToUtf8(const_cast<System::Exception*>(made[1])->get_Message()), "missing");
}
