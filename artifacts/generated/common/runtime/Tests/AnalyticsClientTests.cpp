// The analytics client over the real engine: the start-up method list the data builder writes
// runs its start-up entry, the session talks to the real cloud service handler (its transfers
// scripted), and the hidden activity tracker turns touches, pauses, scene loads and quitting
// into the session's notifications.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Client/AnalyticsClient.h"
#include "Managed/Analytics/CloudServiceBridge.h"
#include "Managed/Analytics/Platform/PlatformInfo.h"
#include "Managed/Analytics/Session/AnalyticsActivityTracker.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Session/UnsupportedPlatformSession.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Files/PersistentDataFolder.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Networking/Cloud/CloudServiceHandler.h"
#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"
#include "Runtime/Networking/Cloud/OrvexConnectSettings.h"
#include "Runtime/Networking/Tests/ScriptedTransfers.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptComponentTesting.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace TrackerFixture
{
// Writes down each notification the tracker gives.
struct ListenerLog : System::Object
{
    XELCOR_MANAGED_CLASS();
    // Every override appends one short word, so a test can compare both the notifications and
    // their order with a single vector.
    void OnAppPause() { s_Seen.push_back("pause"); }
    void OnAppResume() { s_Seen.push_back("resume"); }
    void OnAppQuit() { s_Seen.push_back("quit"); }
    void OnUserAction() { s_Seen.push_back("user"); }
    void OnOtherAction() { s_Seen.push_back("other"); }
    void OnLevelLoaded(int32_t level) { s_Seen.push_back("level " + std::to_string(level)); }
    // Static, so a test can read the log without keeping the listener it handed to the tracker. It
    // also outlives each test, which is why SetUp clears it.
    static inline std::vector<std::string> s_Seen;
};
}  // namespace TrackerFixture

XELCOR_DEFINE_CLASS(TrackerFixture::ListenerLog, "EngineBindingsFixture.dll", "TrackerFixture", "ListenerLog",
                    System::Object)
{
    using TrackerFixture::ListenerLog;
    // The tracker knows its listener only as an IAppEventListener, so the class has to declare the
    // interface as well as the six methods.
    c.Implements<OrvexEngine::Analytics::IAppEventListener>();
    c.Virtual<&ListenerLog::OnAppPause>("OnAppPause");
    c.Virtual<&ListenerLog::OnAppResume>("OnAppResume");
    c.Virtual<&ListenerLog::OnAppQuit>("OnAppQuit");
    c.Virtual<&ListenerLog::OnUserAction>("OnUserAction");
    c.Virtual<&ListenerLog::OnOtherAction>("OnOtherAction");
    c.Virtual<&ListenerLog::OnLevelLoaded>("OnLevelLoaded");
}

namespace
{
using namespace OrvexEngine::Analytics;
using Code = AnalyticsResultCode;
using nlohmann::ordered_json;

const char kProject[] = "analytics-client";
const char kConfigUrl[] = "http://127.0.0.1:9/config";
const char kEventUrl[] = "http://127.0.0.1:9/events";

// The cast changes only the pointer's type, not its address, and nothing verifies it. The object
// passed in must really implement the interface.
IAppEventListener* AsListener(System::Object* object) { return reinterpret_cast<IAppEventListener*>(object); }
IPlatformInfo* AsPlatformInfo(System::Object* object) { return reinterpret_cast<IPlatformInfo*>(object); }

void SendToActiveGameObjects(MessageIdentifier& message, MessageData data) { SendMessageToActiveGameObjects(message, data); }

// The script asset made at run time for the tracker's class when it was first added.
void DeleteTrackerScript()
{
    // When no test in the suite added a tracker there is no script to find, and nothing is
    // deleted.
    if (MonoScript* script = FindScriptByClass(xelcor::ClassOf<AnalyticsActivityTracker*>()))
        DeleteObject(script);
}

class AnalyticsTrackerTest : public BindingTest
{
protected:
    // Runs once after the suite's last test, because the tests of a suite share the one script
    // asset.
    static void TearDownTestSuite() { DeleteTrackerScript(); }
    void SetUp() override
    {
        TrackerFixture::ListenerLog::s_Seen.clear();
        // Comes before any NewTracker call, which allocates a ListenerLog. The assembly name has
        // to be the one given to XELCOR_DEFINE_CLASS above.
        xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&TrackerFixture::ListenerLog::Class});
        // Touch state and the frame number are global to the engine, so each test begins from no
        // touches and frame 1.
        ResetTouches();
        SetInputFrame(1);
        SetTouchGameView(&m_GameView);
    }
    void TearDown() override
    {
        // The view is a member of this fixture, so the engine's pointer to it is withdrawn before
        // the fixture is destroyed.
        SetTouchGameView(nullptr);
        ResetTouches();
        // Each tracker's object puts its ID on this list. Left there, the IDs would carry over
        // into the next test.
        GetRuntimeSceneManager().ClearDontDestroyOnLoadList();
        BindingTest::TearDown();
    }
    AnalyticsActivityTracker* NewTracker()
    {
        AnalyticsActivityTracker* tracker = AnalyticsActivityTracker::Create(
            AsPlatformInfo(xelcor::New<PlatformInfo>()), AsListener(xelcor::New<TrackerFixture::ListenerLog>()));
        // The ID handed over is that of the game object which holds the tracker, not the ID of the
        // tracker component itself.
        TrackID(GetInstanceIDFromTracker(tracker));
        return tracker;
    }
    static int32_t GetInstanceIDFromTracker(AnalyticsActivityTracker* tracker)
    {
        return tracker->m_TrackerObject->GetInstanceID();
    }
    // Moves the fixture's single finger to the given phase and completes the touch input for one
    // frame. Later calls reuse the same HostTouch, so Touch(0) followed by Touch(1) is one finger
    // that begins and then moves, not two fingers.
    void Touch(int phase)
    {
        if (!m_Finger)
        {
            m_Finger = std::make_shared<HostTouch>();
            m_Finger->view = &m_GameView;
            // The previous position starts equal to the current one, so a new finger shows no
            // movement.
            m_Finger->x = m_Finger->previousX = 10;
            m_Finger->y = m_Finger->previousY = 20;
        }
        m_Finger->phase = phase;
        // Time advances by 0.02 on each call, so no two phases share a timestamp.
        m_Finger->timestamp += 0.02;
        // With a single finger, both lists hold the same touch. It is processed first, then the
        // frame's touch state is updated, and only afterwards does a test run the behaviours'
        // Update.
        ProcessTouches({m_Finger}, {m_Finger});
        TouchFrameUpdate();
    }
    HostView m_GameView{0, 0, 100, 50};
    HostTouchRef m_Finger;
};

TEST_F(AnalyticsTrackerTest, TheTrackerIsAHiddenComponentOnAnObjectThatSurvivesSceneLoads)
{
    AnalyticsActivityTracker* tracker = NewTracker();
    ::GameObject* native = static_cast<::GameObject*>(Object::IDToPointer(GetInstanceIDFromTracker(tracker)));
    // An ASSERT rather than an EXPECT, because the lines below dereference the pointer and the
    // test must stop here if it is null.
    ASSERT_NE(native, nullptr);
    // Hide flags are compared as whole values, here and for the component below, so one flag too
    // many fails the test just as a missing one does.
    EXPECT_EQ(native->GetHideFlags(), 61u);
    EXPECT_EQ(native->GetName(), std::string("OrvexAnalyticsTracker"));
    Object* component = Object::IDToPointer(tracker->GetInstanceID());
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetHideFlags(), 3u);
    const std::vector<int32_t>& survivors = GetRuntimeSceneManager().GetDontDestroyOnLoadList();
    // The list holds IDs of game objects, so the search uses the object's ID and not the
    // component's.
    EXPECT_NE(std::find(survivors.begin(), survivors.end(), native->GetInstanceID()), survivors.end());
    EXPECT_FALSE(tracker->m_UseMouse) << "neither a web player nor the editor";
    // Both arguments are null, so this shows that Create raises a managed exception, but not which
    // of the two causes it.
    EXPECT_EQ(RaisedBy([] { AnalyticsActivityTracker::Create(nullptr, nullptr); }).className, "NullReferenceException");
}

TEST_F(AnalyticsTrackerTest, ABeginningTouchIsOneUserActionAndEngineMessagesReachTheListener)
{
    // The returned pointer is not needed: the tracker hears of updates and messages through the
    // game object it sits on.
    NewTracker();
    GetBehaviourManager().Update();
    EXPECT_TRUE(TrackerFixture::ListenerLog::s_Seen.empty()) << "no finger down";
    // Phase 0 followed by an Update gives the one "user" entry. Phase 1 followed by an Update adds
    // none, so the log holds a single element.
    Touch(0);
    GetBehaviourManager().Update();
    Touch(1);
    GetBehaviourManager().Update();
    EXPECT_EQ(TrackerFixture::ListenerLog::s_Seen, (std::vector<std::string>{"user"})) << "a moving finger is no new action";

    // Emptied so that the second comparison covers the engine messages alone.
    TrackerFixture::ListenerLog::s_Seen.clear();
    // The bool parameter picks the notification: true is logged as "pause" and false as "resume".
    // The level message carries 4, which the listener turns into "level 4".
    SendToActiveGameObjects(kOnApplicationPause, MessageData::With(MessageIdentifier::kBoolParameter, true));
    SendToActiveGameObjects(kOnApplicationPause, MessageData::With(MessageIdentifier::kBoolParameter, false));
    SendToActiveGameObjects(kOnLevelWasLoaded, MessageData::With(MessageIdentifier::kIntParameter, 4));
    SendToActiveGameObjects(kOnApplicationQuit, MessageData());
    EXPECT_EQ(TrackerFixture::ListenerLog::s_Seen, (std::vector<std::string>{"pause", "resume", "level 4", "quit"}));
}

TEST(AnalyticsClientPlatformTest, UnsupportedPlatformsGetASessionThatAnswersPlatformNotSupported)
{
    for (int32_t code : {3, 5, 9, 10, 24, 25, 26, 27, 30})
    {
        EXPECT_FALSE(AnalyticsClient::IsPlatformSupported(code)) << code;
        // The cast comes before the class is known. The ASSERT on klass that follows is what
        // allows the session's methods to be called through this pointer.
        auto* session = reinterpret_cast<UnsupportedPlatformSession*>(AnalyticsClient::NewSessionFor(code));
        ASSERT_EQ(session->klass, xelcor::ClassOf<UnsupportedPlatformSession*>()) << code;
        const System::Decimal one = System::Decimal::From(int64_t(1));
        // All six calls run while the list is being built, in the order written. Start has already
        // been refused when the others are made, and they must give the same answer, not
        // NotStarted.
        for (Code answer : {session->Start(Text("app"), nullptr, nullptr, nullptr), session->SetUserId(Text("u")),
                            session->SetUserGender(UserGender::Male), session->SetUserBirthYear(1990),
                            session->Transaction(Text("p"), one, Text("EUR"), nullptr, nullptr),
                            session->CustomEvent(Text("e"), nullptr)})
            EXPECT_EQ(answer, Code::PlatformNotSupported) << code;
    }
    for (int32_t code : {0, 8, 11, 17, 28, 29})
        EXPECT_TRUE(AnalyticsClient::IsPlatformSupported(code)) << code;
    // Being supported and starting by itself are separate questions. Code 8 is supported but does
    // not start by itself when the first argument is true, and code 28 is supported but does not
    // start by itself even when it is false.
    EXPECT_FALSE(AnalyticsClient::StartsByItselfOn(true, 8)) << "a web player";
    EXPECT_FALSE(AnalyticsClient::StartsByItselfOn(false, 28));
    EXPECT_TRUE(AnalyticsClient::StartsByItselfOn(false, 8));
}

// The start-up entry over the real handler: the manager and the settings as the player has them.
class AnalyticsClientTest : public BindingTest
{
protected:
    static void TearDownTestSuite() { DeleteTrackerScript(); }
    void SetUp() override
    {
        // The instance is static, so a session left by an earlier test would otherwise be taken
        // for this test's own.
        AnalyticsClient::s_Instance = nullptr;
        m_Cloud = std::make_unique<CloudWebServicesManager>(kMemBaseObject, kCreateObjectDefault);
        // The context receives a plain pointer while m_Cloud keeps ownership, so the two must be
        // set and cleared together.
        SetManagerInContext(kCloudWebServicesManager, m_Cloud.get());
        // With test mode on, the client uses the two addresses set below, which the tests later
        // look for among the scripted requests.
        m_Settings.m_AnalyticsSettings.m_Enabled = true;
        m_Settings.m_AnalyticsSettings.m_TestMode = true;
        m_Settings.m_AnalyticsSettings.m_TestConfigUrl = kConfigUrl;
        m_Settings.m_AnalyticsSettings.m_TestEventUrl = kEventUrl;
        SetManagerInContext(kOrvexConnectSettings, &m_Settings);
        m_PlayerSettings.cloudProjectId = kProject;
        SetManagerInContext(kPlayerSettings, &m_PlayerSettings);
        m_ProjectFolder = GetPersistentDataFolder() + "/Orvex/" + kProject;
        // Stored files decide whether a start counts as the first one. An old folder would take
        // appInstall and deviceInfo out of the events the test expects.
        DeletePathIfExists(m_ProjectFolder, true);
        ClearScriptedTransfers();
    }
    void TearDown() override
    {
        // Goes first, while both settings objects are still in the context, so the session quits
        // in the same surroundings it ran in.
        EndRun();
        // The settings are members of the fixture, so the context must let go of them before they
        // are destroyed.
        SetManagerInContext(kPlayerSettings, nullptr);
        SetManagerInContext(kOrvexConnectSettings, nullptr);
        // The trackers a test made live on objects kept across scene loads.
        ScriptComponentTesting::DestroyObjectsKeptAcrossLoads();
        ClearScriptedTransfers();
        DeletePathIfExists(m_ProjectFolder, true);
        BindingTest::TearDown();
    }
    // The process ends: the session quits, its handle goes, and the manager with the handler.
    void EndRun()
    {
        // A session of another class, such as UnsupportedPlatformSession, does not pass this check
        // and is left alone.
        if (auto* session = xelcor::IsInstance<AnalyticsSession>(reinterpret_cast<XelcorObject*>(AnalyticsClient::s_Instance)))
        {
            // Quitting precedes Dispose, so the session still has its service handle while it
            // shuts down.
            session->OnAppQuit();
            if (auto* bridge = xelcor::IsInstance<OrvexEngine::Cloud::Service::CloudServiceBridge>(
                    reinterpret_cast<XelcorObject*>(session->m_Bridge)))
                bridge->m_CloudService->Dispose();
        }
        AnalyticsClient::s_Instance = nullptr;
        // The check lets EndRun be called when the manager is already gone.
        if (m_Cloud)
        {
            // The manager cleans up, leaves the context and only then is freed, so the context
            // never holds a pointer to a destroyed manager.
            m_Cloud->CleanupBeforeDestroy();
            SetManagerInContext(kCloudWebServicesManager, nullptr);
            m_Cloud.reset();
        }
    }
    void NewRun()
    {
        // Ends one run and prepares the next without touching the project folder or the settings.
        // The next start therefore finds the files the previous run stored, as a relaunched player
        // would.
        EndRun();
        // Cleared after EndRun, so requests from the old run, including those made while quitting,
        // cannot be mistaken for the new run's.
        ClearScriptedTransfers();
        m_Cloud = std::make_unique<CloudWebServicesManager>(kMemBaseObject, kCreateObjectDefault);
        SetManagerInContext(kCloudWebServicesManager, m_Cloud.get());
    }
    // What the data builder wrote for the start-up method list, read as the player reads it.
    static void RunStoredStartupList(bool beforeIntegration)
    {
        CreatePersistentManager();
        struct PersistentManagerScope
        {
            // A failed ASSERT returns from the function at once. The destructor takes the
            // persistent manager down on that path too, as well as at the normal end.
            ~PersistentManagerScope() { DestroyPersistentManager(); }
        } persistentManagerScope;
        TemporaryFolder folder;
        ASSERT_TRUE(WritePlayerManagerFiles(folder.Path(), std::vector<std::string>{}));
        SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
        ASSERT_EQ(file->InitializeRead(folder.Child("globalgamemanagers"), nullptr, kSerializedFileCacheBlockSize, 0, 0, -1),
                  kSerializedFileOpened);
        auto* startup = static_cast<RuntimeInitializeOnLoadManager*>(
            Object::Produce(RuntimeInitializeOnLoadManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The object's identifier in the file is the manager's index plus one. The data is read
        // into the object produced above.
        file->ReadObject(kRuntimeInitializeOnLoadManager + 1, false, false, nullptr, nullptr, *startup);
        file->Release();
        // The object has been read in full by now, so the file can be released before the methods
        // run.
        startup->ExecuteMethods(beforeIntegration);
        // Every call writes, reads and deletes its own copy of the list, so a call with true
        // leaves nothing behind for a later call with false.
        DeleteObject(startup);
    }
    // Asked for anew on each use instead of being stored, because NewRun replaces the manager and
    // a kept pointer would dangle.
    OrvexEngine::CloudWebService::CloudServiceHandler* Handler() { return m_Cloud->GetOrCreateHandler(1); }
    // One frame of the cloud manager, with the worker drained on either side.
    void Frame()
    {
        // The first wait makes sure finished work is ready for FrameStart to deliver. The second
        // lets the work which FrameStart queued finish before the test looks at the result. A
        // failed ASSERT here leaves only Frame, not the test that called it.
        ASSERT_TRUE(Handler()->GetScheduler().WaitUntilIdle(10.0));
        GetPlayerLoopHooks().FrameStart();
        ASSERT_TRUE(Handler()->GetScheduler().WaitUntilIdle(10.0));
    }
    // Answers every open request to the event endpoint with 200 and returns the events' kinds.
    std::vector<std::string> PostedEventKinds()
    {
        std::vector<std::string> kinds;
        // Answering one request lets the dispatcher send the next block, which only a later round
        // can see. Five rounds leave room for several blocks in turn, and rounds without an open
        // request add nothing.
        for (int round = 0; round < 5; ++round)
        {
            Frame();
            for (ScriptedWWW* request : ScriptedTransfers())
            {
                // Answered requests stay in the list, so m_Done keeps them from being counted
                // again in the next round. Requests for the configuration are passed over by their
                // address.
                if (request->m_URL != kEventUrl || request->m_Done)
                    continue;
                EXPECT_EQ(request->m_Headers["Accept"], "*/*");
                EXPECT_EQ(request->m_Headers["Content-Type"], "application/json");
                const ordered_json body = ordered_json::parse(request->m_Body);
                EXPECT_EQ(body["header"]["appid"], kProject);
                for (const ordered_json& event : body["events"])
                {
                    std::string kind = event["type"];
                    if (kind == "appRunning")
                        continue;  // only when a slow run crossed a whole second
                    // A custom event is written as its kind, its name and its parameters, for
                    // example custom:levelWon {"score":3}. Without parameters the text ends after
                    // the name. Because ordered_json keeps keys in the order they arrived, the
                    // comparisons check that order as well.
                    if (kind == "custom")
                        kind += ":" + event["name"].get<std::string>() + (event.contains("custom_params") ? " " + event["custom_params"].dump() : "");
                    kinds.push_back(kind);
                }
                // Answered only after the body has been read. The 200 marks the request done, so
                // the block counts as delivered.
                request->Answer(200, "");
            }
        }
        return kinds;
    }
    ScriptedWWW* ConfigRequest()
    {
        // Returns the first configuration request still open, or null when there is none. Once a
        // test has answered a request, it is no longer found here.
        for (ScriptedWWW* request : ScriptedTransfers())
            if (request->m_URL.find("/config.json") != std::string::npos && !request->m_Done)
                return request;
        return nullptr;
    }
    std::string StoredFile(const char* name)
    {
        std::string text;
        // Reads below the folder that SetUp emptied, so whatever is found was stored by this
        // test's own runs.
        ReadStringFromFile(text, m_ProjectFolder + "/Analytics/" + name);
        return text;
    }

    std::unique_ptr<CloudWebServicesManager> m_Cloud;
    OrvexConnectSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
    // The build's project identifier, which the start-up entry reads.
    PlayerSettings m_PlayerSettings{kMemBaseObject, kCreateObjectDefault};
    std::string m_ProjectFolder;
};

TEST_F(AnalyticsClientTest, TheStartUpListStartsTheClientWhichReportsThroughTheCloudService)
{
    // The same stored list is run for both stages. The first pass must leave no session, and the
    // second must create one.
    RunStoredStartupList(true);
    EXPECT_EQ(AnalyticsClient::s_Instance, nullptr) << "the entry runs after the first scene comes alive";
    RunStoredStartupList(false);
    ASSERT_NE(AnalyticsClient::s_Instance, nullptr);

    // Looked up before any Frame, so the start-up entry itself must already have issued the
    // request.
    ScriptedWWW* config = ConfigRequest();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->m_URL, std::string(kConfigUrl) + "/apps/" + kProject + "/config.json");
    EXPECT_EQ(config->m_Headers["X-Analytics-Platform"], "IPhonePlayer");
    // Searching from position 0 and expecting 0 makes this a prefix check, so the version that
    // follows may change freely.
    EXPECT_EQ(config->m_Headers["X-Analytics-Sdk-Version"].rfind("orvexengine-", 0), 0u);
    EXPECT_EQ(config->m_Headers["X-Analytics-User"].size(), 36u);
    // Uses count because the [] operator would add the header while looking for it.
    EXPECT_EQ(config->m_Headers.count("If-None-Match"), 0u);
    Frame();
    // The single transfer is the configuration request, still unanswered after a whole frame.
    EXPECT_EQ(ScriptedTransfers().size(), 1u) << "nothing is posted before the configuration arrives";

    // The limit of 2 is read back at the end of the second run to show that the cached file was
    // used. The quotes are part of the tag and must come back unchanged in If-None-Match.
    config->Answer(200, R"({"analytics":{"enabled":true,"dispatch":{"handler":{"maxEventsPerRequest":2}}}})",
                   {{"ETag", "\"c1\""}});
    // The answer is only delivered by a frame, so the session does not have the configuration
    // before this.
    Frame();
    // The application's pause reaches the session through its tracker and closes the block still
    // open; the dispatcher then sends every block in turn.
    auto* session = reinterpret_cast<AnalyticsSession*>(AnalyticsClient::s_Instance);
    SendToActiveGameObjects(kOnApplicationPause, MessageData::With(MessageIdentifier::kBoolParameter, true));
    EXPECT_EQ(session->get_state(), int32_t(AnalyticsSession::kPaused));
    EXPECT_EQ(PostedEventKinds(),
              (std::vector<std::string>{"appStart", "appInstall", "deviceInfo",
                                        "custom:orvex.levelLoaded {\"level_index\":-1,\"level_count\":0,\"level_name\":\"\"}"}));

    auto* score = AnalyticsClient::Parameters::New();
    score->set_Item(Text("score"), static_cast<System::Object*>(xelcor::Box(int32_t(3))));
    // A paused session exists but refuses events. The refused event is dropped, not kept for
    // later: only one levelWon is posted below, the one sent after resuming.
    EXPECT_EQ(AnalyticsClient::CustomEvent(Text("levelWon"), score), Code::NotStarted) << "while paused";
    SendToActiveGameObjects(kOnApplicationPause, MessageData::With(MessageIdentifier::kBoolParameter, false));
    EXPECT_EQ(session->get_state(), int32_t(AnalyticsSession::kRunning));
    EXPECT_EQ(AnalyticsClient::CustomEvent(Text("levelWon"), score), Code::Success);
    // Pausing closes the open block, without which the new event would not be ready to post.
    session->OnAppPause();
    EXPECT_EQ(PostedEventKinds(), (std::vector<std::string>{"custom:levelWon {\"score\":3}"}));
    EXPECT_TRUE(nlohmann::json::accept(StoredFile("values"))) << StoredFile("values");
    EXPECT_TRUE(nlohmann::json::accept(StoredFile("config"))) << StoredFile("config");

    // A second run over the same folder: no first run, nothing new about the device, and the
    // stored tag asks whether the cached configuration still holds.
    NewRun();
    // Called directly, since the first run has already gone through the stored list.
    AnalyticsClient::AutoStart();
    config = ConfigRequest();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->m_Headers["If-None-Match"], "\"c1\"");
    // A 304 has no body, so the settings can only come from the file the first run stored. The two
    // checks at the end look at that file and at the value the session uses.
    config->Answer(304, "");
    Frame();
    // Fetched again because NewRun ended the first session, and the old pointer still refers to
    // it.
    session = reinterpret_cast<AnalyticsSession*>(AnalyticsClient::s_Instance);
    session->OnAppPause();
    // Within the resume time of the first run's last pause the session resumes: no start event.
    EXPECT_EQ(PostedEventKinds(), (std::vector<std::string>{"custom:orvex.levelLoaded {\"level_index\":-1,\"level_count\":0,\"level_name\":\"\"}"}));
    EXPECT_NE(StoredFile("config").find("maxEventsPerRequest"), std::string::npos) << "the 304 keeps the cached file";
    EXPECT_EQ(session->get_config()->get_maxEventsPerRequest(), 2) << "the cached configuration applies";
}

TEST_F(AnalyticsClientTest, WithAnalyticsOffOrOutsideTestModeWithoutAPersonNothingStarts)
{
    // Undoes the two switches SetUp turned on, so the refusal comes from the settings while
    // everything else is ready for a start.
    m_Settings.m_AnalyticsSettings.m_Enabled = false;
    m_Settings.m_AnalyticsSettings.m_TestMode = false;
    EXPECT_EQ(AnalyticsClient::StartFromSettings(Text(kProject)), Code::Disabled);
    EXPECT_EQ(AnalyticsClient::s_Instance, nullptr);
    // A report must not start a session as a side effect, so it answers NotStarted and, as the
    // last check shows, causes no transfer.
    EXPECT_EQ(AnalyticsClient::CustomEvent(Text("x"), nullptr), Code::NotStarted) << "reports create no session";
    // The same folder name that StoredFile uses when it reads the session's files.
    EXPECT_EQ(System::String::ToUtf8(AnalyticsClient::get_ServiceFolderName()), "Analytics");
    EXPECT_TRUE(ScriptedTransfers().empty());
}
}  // namespace
