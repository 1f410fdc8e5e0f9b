// The managed cloud service handle over the real handler: creation and references, the texts of
// null arguments and of a destroyed handle, the configuration and headers as the dispatcher sends
// them, saved files, and a download that calls back the script's own method.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/Analytics/CloudService.h"
#include "Managed/Analytics/CloudServiceBridge.h"
#include "Managed/Analytics/CloudServiceConfig.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Files/PersistentDataFolder.h"
#include "Runtime/Networking/Cloud/CloudServiceHandler.h"
#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"
#include "Runtime/Networking/Tests/ScriptedTransfers.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace CloudHandleFixture
{
// A script object whose own method receives a finished download.
struct DownloadRecorder : System::Object
{
    XELCOR_MANAGED_CLASS();
    // The parameters have to match DownloadFinished, because the same method is reached both by
    // its name and through a delegate.
    void OnDownloaded(System::String* fileName, System::String* etag, bool changed, int32_t status)
    {
        // Each call becomes one text with its four arguments in order, so a test can compare them
        // in one go: "config", "\"new\"", true and 200 give config|"new"|changed|200.
        s_Seen.push_back(System::String::ToUtf8(fileName) + "|" + System::String::ToUtf8(etag) + "|" +
                         (changed ? "changed" : "same") + "|" + std::to_string(status));
    }
    // Static, so a test can read the calls without the receiving object. It also carries over from
    // one test to the next, which is why SetUp clears it.
    static inline std::vector<std::string> s_Seen;
};

// The signature repeats that of DownloadRecorder::OnDownloaded, so that Create can bind the method
// to a delegate of this type.
struct DownloadFinished : System::TypedDelegate<DownloadFinished, void(System::String*, System::String*, bool, int32_t)>
{
    XELCOR_MANAGED_CLASS();
};
} // namespace CloudHandleFixture

XELCOR_DEFINE_CLASS(CloudHandleFixture::DownloadFinished, "EngineBindingsFixture.dll", "CloudHandleFixture",
                    "DownloadFinished", System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(CloudHandleFixture::DownloadRecorder, "EngineBindingsFixture.dll", "CloudHandleFixture",
                    "DownloadRecorder", System::Object)
{
    // The text given here is the name a script passes to SaveFileFromServer to have this method
    // called back.
    c.Method<&CloudHandleFixture::DownloadRecorder::OnDownloaded>("OnDownloaded");
}

namespace
{
using OrvexEngine::Cloud::Service::CloudEventFlags;
using OrvexEngine::Cloud::Service::CloudService;
using OrvexEngine::Cloud::Service::CloudServiceConfig;
using OrvexEngine::Cloud::Service::CloudServiceType;
using OrvexEngine::CloudWebService::CloudServiceHandler;
using Headers = CloudService::HeaderDictionary;

// The bool only gives the lambda something to initialise. The hooks are installed as a side effect
// during static initialisation, before a test body touches a file.
const bool gCloudHandleFileSystemHooks = []
{
    InstallRuntimeFileSystemHooks();
    return true;
}();

constexpr const char kDestroyed[] = "CloudServiceHandler has already been destroyed";

// Each test gets its own manager, registered for the time it runs, and its own project folder.
// Services made through NewService are remembered so that TearDown can release them before the
// manager goes.
class CloudServiceHandleTest : public BindingTest
{
protected:
    void SetUp() override
    {
        SetManagerInContext(kCloudWebServicesManager, &manager);
        // The running test's name is part of the project, for example
        // handle-AnUnknownCallbackMethodIsNotCalled, so files saved by one test are not found by
        // another.
        project = std::string("handle-") + testing::UnitTest::GetInstance()->current_test_info()->name();
        projectFolder = GetPersistentDataFolder() + "/Orvex/" + project;
        CloudHandleFixture::DownloadRecorder::s_Seen.clear();
    }
    void TearDown() override
    {
        // The collector finalizes nothing at exit: the handles give their references back here.
        for (CloudService* service : m_Services)
            service->Dispose();
        // The order matters: the handles have given up their references by now, and the manager is
        // cleaned up while it is still registered. The folder is deleted after that, once the
        // handlers have no more use for it.
        manager.CleanupBeforeDestroy();
        SetManagerInContext(kCloudWebServicesManager, nullptr);
        ClearScriptedTransfers();
        DeletePathIfExists(projectFolder, true);
        BindingTest::TearDown();
    }
    // The service is recorded even when it got no handler or the test disposes it itself, since
    // disposing it again in TearDown gives nothing back.
    CloudService* NewService(CloudServiceType type)
    {
        CloudService* service = xelcor::New<CloudService>(type);
        m_Services.push_back(service);
        return service;
    }
    // Gives null for a disposed service or one that never got a handler, so tests take the pointer
    // while the handle is live.
    static CloudServiceHandler* HandlerOf(CloudService* service)
    {
        return static_cast<CloudServiceHandler*>(service->nativeService);
    }
    // Creates the handler if there is none yet. Comparing the result with a pointer taken earlier
    // therefore shows whether the manager kept that handler or had to make another.
    CloudServiceHandler* Analytics() { return manager.GetOrCreateHandler(1); }
    // Runs the hook the player loop calls at the start of a frame. Finished downloads reach the
    // script here, and waiting ones get their turn.
    void Frame() { GetPlayerLoopHooks().FrameStart(); }
    // A transfer must have been made first, since back() on an empty container is undefined.
    ScriptedWWW& LastRequest() { return *ScriptedTransfers().back(); }

    CloudWebServicesManager manager{kMemBaseObject, kCreateObjectDefault};
    std::string project;
    std::string projectFolder;
    std::vector<CloudService*> m_Services;
};

TEST_F(CloudServiceHandleTest, HandlesOfOneTypeShareTheHandlerAndEachHoldsAReference)
{
    CloudService* first = NewService(CloudServiceType::Analytics);
    CloudService* second = NewService(CloudServiceType::Analytics);
    ASSERT_NE(first->nativeService, nullptr);
    EXPECT_EQ(first->nativeService, second->nativeService);
    CloudServiceHandler* handler = HandlerOf(first);
    // One reference belongs to the manager and one to each handle, 1 + 2 = 3. Sharing the handler
    // does not mean sharing a reference.
    EXPECT_EQ(handler->GetReferenceCount(), 3) << "the manager's and the two handles'";

    // One handle goes through Dispose and the other through the finaliser, so both ways of
    // releasing are covered. Each has to clear the native pointer as well as drop its reference.
    first->Dispose();
    second->Finalize();
    EXPECT_EQ(first->nativeService, nullptr);
    EXPECT_EQ(second->nativeService, nullptr);
    // The pointer is already null, and that is what stops a second release. If the reference were
    // given back again, the count below would fall under the manager's own 1.
    first->Dispose(); // a second destroy, as the finaliser after Dispose does, gives nothing back
    EXPECT_EQ(Analytics(), handler) << "the manager keeps the handler";
    EXPECT_EQ(handler->GetReferenceCount(), 1);
}

// Three handles are tried: two whose type yields no handler, and one that had a handler and was
// disposed. Scripts get the same exception and text for both situations.
TEST_F(CloudServiceHandleTest, AHandleWithoutAHandlerRaisesOnEveryOperation)
{
    std::vector<CloudService*> handles;
    for (int32_t type : {0, 3})
    {
        // The capture lives for one pass of the loop, so the count of 1 belongs to this type
        // alone.
        LogCapture log;
        // Construction does not raise for a type without a handler. It logs the failure and leaves
        // the native pointer null, and the exception comes with the first operation.
        handles.push_back(NewService(CloudServiceType(type)));
        EXPECT_EQ(log.CountOf("Unable to initialize CloudServiceHandler"), 1u) << type;
        EXPECT_EQ(handles.back()->nativeService, nullptr);
    }
    CloudService* disposed = NewService(CloudServiceType::Analytics);
    disposed->Dispose();
    handles.push_back(disposed);

    // A real configuration is passed so that a null argument cannot be what raises; the text has
    // to be about the handle.
    auto* config = xelcor::New<CloudServiceConfig>();
    // The arguments that have a null text of their own are all filled in here. An operation added
    // to the service belongs in this table too, so that it is tried on each handle.
    const std::vector<std::function<void(CloudService*)>> operations = {
        [](CloudService* s) { s->Initialize(Text("p")); },
        [](CloudService* s) { s->StartEventHandler(Text("{}"), 1, 1); },
        [](CloudService* s) { s->PauseEventHandler(true); },
        [](CloudService* s) { s->StopEventHandler(); },
        [config](CloudService* s) { s->StartEventDispatcher(config, nullptr); },
        [](CloudService* s) { s->PauseEventDispatcher(); },
        [](CloudService* s) { s->StopEventDispatcher(); },
        [](CloudService* s) { s->ResetNetworkRetryIndex(); },
        [](CloudService* s) { s->QueueEvent(Text("{}"), CloudEventFlags::None); },
        [](CloudService* s)
        { s->SaveFileFromServer(Text("f"), Text("http://127.0.0.1/f"), nullptr, nullptr, nullptr); },
        [](CloudService* s) { s->SaveFile(Text("f"), Text("x")); },
        [](CloudService* s) { s->RestoreFile(Text("f")); },
        [](CloudService* s) { s->get_serviceFolderName(); },
    };
    // Every operation runs on every handle, 3 handles by 13 operations. The indices go into the
    // failure text because the lambdas have no names to print.
    for (size_t h = 0; h < handles.size(); ++h)
    {
        for (size_t i = 0; i < operations.size(); ++i)
        {
            const RaisedException raised = RaisedBy([&] { operations[i](handles[h]); });
            EXPECT_EQ(raised.className, "NullReferenceException") << "handle " << h << ", operation " << i;
            EXPECT_EQ(raised.message, kDestroyed) << "handle " << h << ", operation " << i;
        }
    }
}

TEST_F(CloudServiceHandleTest, NullArgumentsRaiseTheirOwnTexts)
{
    CloudService* service = NewService(CloudServiceType::Analytics);
    // The service is live and initialised, so the null argument is the one thing left that can
    // raise.
    ASSERT_TRUE(service->Initialize(Text(project.c_str())));
    struct Case
    {
        const char* message;
        std::function<void()> call;
    };
    // Each case leaves out one checked argument and fills in the others, so the message shows
    // which check raised. The file name appears three times because the download, save and restore
    // calls each check it.
    const std::vector<Case> cases = {
        {"ProjectId is null", [&] { service->Initialize(nullptr); }},
        {"sessionInfo is null", [&] { service->StartEventHandler(nullptr, 1, 1); }},
        {"serviceConfig is null", [&] { service->StartEventDispatcher(nullptr, nullptr); }},
        {"eventData is null", [&] { service->QueueEvent(nullptr, CloudEventFlags::HighPriority); }},
        {"fileName is null",
         [&] { service->SaveFileFromServer(nullptr, Text("http://127.0.0.1/f"), nullptr, nullptr, nullptr); }},
        {"url is null", [&] { service->SaveFileFromServer(Text("f"), nullptr, nullptr, nullptr, nullptr); }},
        {"fileName is null", [&] { service->SaveFile(nullptr, Text("x")); }},
        {"data is null", [&] { service->SaveFile(Text("f"), nullptr); }},
        {"fileName is null", [&] { service->RestoreFile(nullptr); }},
    };
    for (const Case& c : cases)
    {
        const RaisedException raised = RaisedBy(c.call);
        EXPECT_EQ(raised.className, "NullReferenceException") << c.message;
        EXPECT_EQ(raised.message, c.message);
    }
    // The checks have to come before a download is queued; a transfer here would mean that a
    // rejected call had already started work.
    EXPECT_TRUE(ScriptedTransfers().empty()) << "no download was queued";
}

TEST_F(CloudServiceHandleTest, TheHeaderConversionPairsNamesAndValues)
{
    // Null and empty stay different: no dictionary gives no array, while an empty dictionary gives
    // an array of length 0.
    EXPECT_EQ(CloudService::ConvertStringDictionaryToArray(nullptr), nullptr);
    auto* empty = CloudService::ConvertStringDictionaryToArray(Headers::New());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Length(), 0);

    Headers* headers = Headers::New();
    headers->Add(Text("X-One"), Text("1"));
    headers->Add(Text("X-Two"), Text("2"));
    auto* pairs = CloudService::ConvertStringDictionaryToArray(headers);
    // Names and values alternate in one flat array, so two headers give 2 x 2 = 4 entries, with a
    // name at each even index and its value right after it.
    ASSERT_EQ(pairs->Length(), 4);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < pairs->Length(); ++i)
        texts.push_back(System::String::ToUtf8(pairs->Data()[i]));
    EXPECT_EQ(texts, (std::vector<std::string>{"X-One", "1", "X-Two", "2"}));

    // A null value raises instead of leaving a gap, which would break the pairing of names and
    // values.
    headers->Add(Text("X-Null"), nullptr);
    EXPECT_EQ(RaisedBy([&] { CloudService::ConvertStringDictionaryToArray(headers); }).className,
              "NullReferenceException");
}

TEST_F(CloudServiceHandleTest, TheConfigurationAndHeadersReachTheEndpointInFieldOrder)
{
    CloudService* service = NewService(CloudServiceType::Analytics);
    ASSERT_TRUE(service->Initialize(Text(project.c_str())));
    // The session text is passed on as JSON and not quoted again: it shows up in the request body
    // as an object.
    ASSERT_TRUE(service->StartEventHandler(Text("{\"session\":7}"), 10, 600));
    auto* config = xelcor::New<CloudServiceConfig>();
    // Both events below still leave in a single request, so a value of 0 does not hold events
    // back.
    config->set_maxEventsPerRequest(0);
    config->set_maxEventAgeSeconds(3600);
    config->set_maxContinuousRequests(20);
    config->set_continuousRequestPauseSeconds(60);
    // The two key names are unlike each other and come back in the body, so swapping these fields
    // on the way to the dispatcher would show in the comparison.
    config->set_sessionHeaderKey(Text("head"));
    config->set_eventsKey(Text("list"));
    config->set_eventUrl(Text("http://127.0.0.1:9/collect"));
    Headers* headers = Headers::New();
    headers->Add(Text("X-Game"), Text("g"));
    ASSERT_TRUE(service->StartEventDispatcher(config, headers));

    ASSERT_TRUE(service->QueueEvent(Text("{\"e\":1}"), CloudEventFlags::None));
    // The priority flag does not move this event ahead of the first one: the body below still
    // lists 1 before 2.
    ASSERT_TRUE(service->QueueEvent(Text("{\"e\":2}"), CloudEventFlags::HighPriority));
    CloudServiceHandler* handler = HandlerOf(service);
    // Queued work runs on the scheduler, while the frame start moves the dispatch along on this
    // thread. The first wait lets the events settle before the frame, and the second covers what
    // that frame scheduled. Without them the request might not exist yet when it is checked.
    ASSERT_TRUE(handler->GetScheduler().WaitUntilIdle(10.0));
    Frame();
    ASSERT_TRUE(handler->GetScheduler().WaitUntilIdle(10.0));
    ASSERT_EQ(ScriptedTransfers().size(), 1u);
    EXPECT_EQ(LastRequest().m_URL, "http://127.0.0.1:9/collect");
    // The session text sits under "head" and the events form an array under "list", in the order
    // they were queued. The event texts are inserted as they are, without being escaped as
    // strings.
    EXPECT_EQ(LastRequest().m_Body, "{\"head\":{\"session\":7},\"list\":[{\"e\":1},{\"e\":2}]}");
    EXPECT_EQ(LastRequest().m_Headers["X-Game"], "g");
}

TEST_F(CloudServiceHandleTest, SavedFilesRoundTripAndMissingOrEmptyOnesRestoreAsNull)
{
    CloudService* service = NewService(CloudServiceType::Analytics);
    // Before Initialize there is no project folder to write to, so saving reports false. It does
    // not raise, since the handle itself is live.
    EXPECT_FALSE(service->SaveFile(Text("state"), Text("x"))) << "not initialised";
    ASSERT_TRUE(service->Initialize(Text(project.c_str())));
    // A second Initialize is refused even with the same project name, and the folder checked next
    // is still the one from the first call.
    EXPECT_FALSE(service->Initialize(Text(project.c_str())));
    // The service adds its own name below the project, so the folder ends in the project followed
    // by /Analytics.
    EXPECT_EQ(System::String::ToUtf8(service->get_serviceFolderName()),
              GetPersistentDataFolder() + "/Orvex/" + project + "/Analytics");

    ASSERT_TRUE(service->SaveFile(Text("state"), Text("{\"n\":1}")));
    EXPECT_EQ(System::String::ToUtf8(service->RestoreFile(Text("state"))), "{\"n\":1}");
    EXPECT_EQ(service->RestoreFile(Text("missing")), nullptr);
    // Saving an empty text succeeds, yet restoring it gives null just as a missing file does. A
    // caller cannot tell the two apart from the result of RestoreFile.
    ASSERT_TRUE(service->SaveFile(Text("empty"), Text("")));
    EXPECT_EQ(service->RestoreFile(Text("empty")), nullptr);
    // A name that would lead out of the service folder is turned down with false when saving and
    // null when restoring, with no exception in either case.
    EXPECT_FALSE(service->SaveFile(Text("../escape"), Text("x")));
    EXPECT_EQ(service->RestoreFile(Text("../escape")), nullptr);
}

TEST_F(CloudServiceHandleTest, AFinishedDownloadCallsTheScriptsMethod)
{
    xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&CloudHandleFixture::DownloadRecorder::Class});
    CloudService* service = NewService(CloudServiceType::Analytics);
    ASSERT_TRUE(service->Initialize(Text(project.c_str())));
    auto* recorder = xelcor::New<CloudHandleFixture::DownloadRecorder>();
    Headers* headers = Headers::New();
    // The header value includes its quotes, as entity tags do in HTTP, so they have to survive the
    // trip through the array unchanged.
    headers->Add(Text("If-None-Match"), Text("\"old\""));

    ASSERT_TRUE(service->SaveFileFromServer(Text("config"), Text("http://127.0.0.1:9/config"), headers, recorder,
                                            Text("OnDownloaded")));
    // Accepted with true although it cannot start yet: the result says that the download was
    // queued, not that it was sent.
    ASSERT_TRUE(
        service->SaveFileFromServer(Text("other"), Text("http://127.0.0.1:9/other"), nullptr, recorder, nullptr));
    // Downloads of one handler run one at a time.
    ASSERT_EQ(ScriptedTransfers().size(), 1u) << "the second waits for the first";
    EXPECT_EQ(LastRequest().m_Headers["If-None-Match"], "\"old\"");
    LastRequest().Answer(200, "{\"c\":1}", {{"ETag", "\"new\""}});
    Frame();
    // The recorded tag is the one from the answer, not the "old" one sent with the request, and
    // status 200 counts as changed.
    EXPECT_EQ(CloudHandleFixture::DownloadRecorder::s_Seen, (std::vector<std::string>{"config|\"new\"|changed|200"}));
    ASSERT_EQ(ScriptedTransfers().size(), 2u) << "the second starts in the frame the first finishes";

    // Without a method name the object is kept but nothing is called.
    LastRequest().Answer(404, "");
    Frame();
    // The count is still the 1 left by the first download, so the 404 answer added no call.
    EXPECT_EQ(CloudHandleFixture::DownloadRecorder::s_Seen.size(), 1u);
    // A failed download leaves the queue just as a successful one does; otherwise it would block
    // those behind it.
    EXPECT_EQ(HandlerOf(service)->GetDownloadCount(), 0u);
}

TEST_F(CloudServiceHandleTest, TheBridgeCallsBackTheDelegateItIsGiven)
{
    using OrvexEngine::Cloud::Service::CloudServiceBridge;
    // The delegate class is registered along with the recorder, since this test creates an
    // instance of both.
    xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&CloudHandleFixture::DownloadRecorder::Class,
                                                           &CloudHandleFixture::DownloadFinished::Class});
    auto* bridge = xelcor::New<CloudServiceBridge>();
    // The bridge makes its own service, which has not gone through NewService. Adding it here lets
    // TearDown give back its reference, even after the bridge's field is cleared below.
    m_Services.push_back(bridge->m_CloudService);
    EXPECT_EQ(bridge->m_CloudService->nativeService, Analytics()) << "the analytics service";
    ASSERT_TRUE(bridge->Initialize(Text(project.c_str())));
    auto* recorder = xelcor::New<CloudHandleFixture::DownloadRecorder>();
    auto* callback =
        CloudHandleFixture::DownloadFinished::Create<&CloudHandleFixture::DownloadRecorder::OnDownloaded>(recorder);
    Headers* headers = Headers::New();
    headers->Add(Text("If-None-Match"), Text("\"e\""));
    // The bridge takes a single delegate where the service takes an object and a method name, and
    // the recorded call shows that both lead to the same method.
    ASSERT_TRUE(bridge->SaveFileFromServer(Text("config"), Text("http://127.0.0.1:9/config"), headers, callback));
    LastRequest().Answer(304, "", {{"ETag", "\"e\""}});
    Frame();
    // Status 304 means the tag still matches, so the script is told "same" and keeps the file it
    // has.
    EXPECT_EQ(CloudHandleFixture::DownloadRecorder::s_Seen, (std::vector<std::string>{"config|\"e\"|same|304"}));

    // The bridge has no check of its own for a destroyed service: the text that comes back is the
    // one the service raises.
    bridge->m_CloudService->Dispose();
    EXPECT_EQ(RaisedBy([&] { bridge->SaveFile(Text("f"), Text("x")); }).message, kDestroyed);
    // With no service at all there is nothing to supply that text, so only the exception class is
    // compared.
    bridge->m_CloudService = nullptr;
    EXPECT_EQ(RaisedBy([&] { bridge->StopEventHandler(); }).className, "NullReferenceException");
}

TEST_F(CloudServiceHandleTest, AnUnknownCallbackMethodIsNotCalled)
{
    CloudService* service = NewService(CloudServiceType::Analytics);
    ASSERT_TRUE(service->Initialize(Text(project.c_str())));
    auto* recorder = xelcor::New<CloudHandleFixture::DownloadRecorder>();
    // An unknown method name is not rejected when the download is requested. The call returns
    // true, and the name makes a difference only once the download finishes.
    ASSERT_TRUE(service->SaveFileFromServer(Text("config"), Text("http://127.0.0.1:9/config"), nullptr, recorder,
                                            Text("NoSuchMethod")));
    LastRequest().Answer(200, "x");
    LogCapture log;
    Frame();
    EXPECT_TRUE(CloudHandleFixture::DownloadRecorder::s_Seen.empty());
    // The download is completed and removed even though there was no method to call, so a wrong
    // name costs the script its callback but does not hold up the queue.
    EXPECT_EQ(HandlerOf(service)->GetDownloadCount(), 0u);
}
} // namespace
