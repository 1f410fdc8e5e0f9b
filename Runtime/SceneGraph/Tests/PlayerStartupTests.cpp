/*
 * Tests how the player starts up, loads its first scene and shuts down. The scene tests share a
 * fixture that writes a data folder, reads the build settings back from it and puts them in the
 * manager context. Steps that change process-wide state beyond repair run in a child process: it
 * collects short strings, prints them as one bracketed line on the error stream and exits with
 * code 0, and the parent matches that line. Callbacks and services append to one trace, so the
 * order of the steps is checked along with their effects.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogPrintCallbacks.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/BatchDelete.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/AwakeQueue.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

namespace
{
// Read in the child process, where two initialisations must lead to a single callback.
int gGraphicsInitializedCallbacks = 0;
void CountGraphicsInitialized()
{
    ++gGraphicsInitializedCallbacks;
}
}  // namespace

TEST(PlayerStartupTest, SystemLanguageCodesByIndex)
{
    struct Case
    {
        int32_t index;
        const char* code;
    };
    // Index 39 still has a code, while 40, 1000 and -1 give an empty string. EXPECT_STREQ tells
    // that apart from a null pointer, so a lookup outside the table must still return a valid
    // string.
    for (Case c : {Case{0, "af"}, Case{6, "zh"}, Case{10, "en"}, Case{17, "he"}, Case{26, "no"}, Case{31, "hr"},
                   Case{39, "vi"}, Case{40, ""}, Case{-1, ""}, Case{1000, ""}})
        EXPECT_STREQ(GetSystemLanguageCode(c.index), c.code) << c.index;
    EXPECT_EQ(GetRuntimePlatform(), 8);
}

TEST(PlayerStartupTest, RuntimeStartUpAskedTwiceRunsTheInitialisersOnce)
{
    static int initialised;
    // Set by assignment, so the test also holds when it is repeated in the same process.
    initialised = 0;
    // The test environment has already started the runtime, which makes the RuntimeInitialize call
    // below the repeated one.
    ASSERT_TRUE(IsRuntimeInitialized());
    // The new pair runs in the first RunRegisteredInitializers call. Neither the repeated start-up
    // nor the second run may call it again, so the count stays at 1.
    RegisterInitCleanupPair([](void*) { ++initialised; }, nullptr, 0, nullptr);
    RunRegisteredInitializers();
    EXPECT_EQ(initialised, 1);
    RuntimeInitialize();
    RunRegisteredInitializers();
    EXPECT_EQ(initialised, 1);
}

namespace
{
// Graphics start-up rebuilds the message-handler tables from registrations that were consumed
// when this binary's environment built them, and nothing restores them afterwards; so it runs in a
// child process that reports what it saw on its error stream and exits.
[[noreturn]] void InitialiseGraphicsTwiceThenCleanUpAndReport()
{
    // Registered before the first initialisation, or the call would be missed and the report would
    // say 0 callbacks.
    GetGlobalCallbacks().initializedEngineGraphics.Register(&CountGraphicsInitialized);
    std::vector<std::string> report;
    {
        // The inner scope ends the capture before the clean-up runs and before the report goes to
        // the error stream.
        LogCapture logs;
        InitializeEngineGraphics();
        InitializeEngineGraphics();
        report.push_back(IsEngineGraphicsInitialized() ? "initialised" : "not initialised");
        report.push_back(HasGlobalJobScheduler() ? "job scheduler" : "no job scheduler");
        report.push_back(std::to_string(gGraphicsInitializedCallbacks) + " callbacks");
        const std::string versionLine = std::string("Initialize engine version: ") + GetEngineVersionText() + "\n";
        size_t lines = 0;
        // Each search starts one past the last hit and stops at npos. Two version lines would mean
        // that the second initialisation ran in full.
        for (size_t at = logs.ConsoleText().find(versionLine); at != std::string::npos;
             at = logs.ConsoleText().find(versionLine, at + 1))
            ++lines;
        report.push_back(std::to_string(lines) + " version lines");
    }
    CleanupEngineGraphics();
    report.push_back(IsEngineGraphicsInitialized() ? "still initialised" : "cleaned up");
    std::string text;
    for (const std::string& step : report)
        text += (text.empty() ? "" : ", ") + step;
    std::fprintf(stderr, "[%s]\n", text.c_str());
    // _Exit skips static destructors and atexit handlers, so nothing else is torn down in this
    // half-dismantled process. It need not flush streams either, hence the explicit flush first.
    std::fflush(stderr);
    std::_Exit(0);
}
}  // namespace

TEST(PlayerStartupTest, GraphicsInitialisationRunsOnceUntilCleanedUp)
{
    // The threadsafe style starts the test binary anew for the child instead of carrying on from a
    // bare fork, which matters in a process that runs worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text is a regular expression, so the brackets are escaped. It has to match just a part
    // of the error stream, and other output around the line does no harm.
    EXPECT_EXIT(InitialiseGraphicsTwiceThenCleanUpAndReport(), testing::ExitedWithCode(0),
                "\\[initialised, job scheduler, 1 callbacks, 1 version lines, cleaned up\\]");
}

namespace
{
std::vector<std::string>& StartupTrace()
{
    static std::vector<std::string> trace;
    return trace;
}

void TraceSceneRemoved(int)
{
    StartupTrace().push_back("scene removed");
}
void TracePreviousScenesUnloaded()
{
    StartupTrace().push_back("previous scenes unloaded");
}
// The mode is part of the entry, so comparing the trace also checks that both integration
// callbacks were given the same mode.
void TraceBeforeIntegration(int, AwakeQueue&, int mode)
{
    StartupTrace().push_back("before awake, mode " + std::to_string(mode));
}
void TraceAfterIntegration(int, AwakeQueue&, int mode)
{
    StartupTrace().push_back("after awake, mode " + std::to_string(mode));
}
void TraceSceneObjectsIntegrated()
{
    StartupTrace().push_back("objects integrated");
}
void TraceSceneLoaded()
{
    StartupTrace().push_back("scene loaded");
}
}  // namespace

// A data folder written by the data builder whose "level0" holds a root with a child and a
// RenderSettings, with the build settings read back from its "globalgamemanagers".
class PlayerFirstSceneTest : public SceneManagerTest
{
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // folder that is only partly written.
        ASSERT_TRUE(WritePlayerDataFolder(m_Folder.Path()));
        // The root name and the fog density 0.5 are the values the load tests look for afterwards.
        WriteLevelFile(0, "MainRoot", 0.5f);
        // In this file the local ID of a manager is its slot number plus one, so slot 0 has ID 1.
        int buildSettingsID = GetPersistentManager().PathAndLocalIDToInstanceID("globalgamemanagers", kBuildSettings + 1);
        // The cast gives null both for a failed read and for an object of another type, and the
        // assertion below catches either.
        m_BuildSettings = dynamic_cast<BuildSettings*>(GetPersistentManager().ReadObject(buildSettingsID));
        ASSERT_NE(m_BuildSettings, nullptr);
        SetManagerInContext(kBuildSettings, m_BuildSettings);
        StartupTrace().clear();
    }

    // The callback table is shared by the whole binary. Each registration needs its counterpart in
    // UnregisterTraces, or later tests would go on writing to this trace.
    static void RegisterTraces()
    {
        GlobalCallbacks& callbacks = GetGlobalCallbacks();
        callbacks.sceneRemoved.Register(&TraceSceneRemoved);
        callbacks.previousScenesUnloaded.Register(&TracePreviousScenesUnloaded);
        callbacks.beforeSceneIntegration.Register(&TraceBeforeIntegration);
        callbacks.afterSceneIntegration.Register(&TraceAfterIntegration);
        callbacks.sceneObjectsIntegrated.Register(&TraceSceneObjectsIntegrated);
        callbacks.sceneLoaded.Register(&TraceSceneLoaded);
    }

    static void UnregisterTraces()
    {
        GlobalCallbacks& callbacks = GetGlobalCallbacks();
        callbacks.sceneRemoved.Unregister(&TraceSceneRemoved);
        callbacks.previousScenesUnloaded.Unregister(&TracePreviousScenesUnloaded);
        callbacks.beforeSceneIntegration.Unregister(&TraceBeforeIntegration);
        callbacks.afterSceneIntegration.Unregister(&TraceAfterIntegration);
        callbacks.sceneObjectsIntegrated.Unregister(&TraceSceneObjectsIntegrated);
        callbacks.sceneLoaded.Unregister(&TraceSceneLoaded);
    }
};

TEST_F(PlayerFirstSceneTest, TheBuiltFirstSceneLoadsThroughTheSceneManagerAndAwakes)
{
    ASSERT_EQ(m_BuildSettings->GetSceneCount(), 1);
    EXPECT_EQ(m_BuildSettings->GetScenePath(0), kPlayerFirstScenePath);

    RegisterTraces();
    LogCapture log;
    PlayerLoadFirstScene();
    // Done before the next fatal assertion, which would leave the test early with the callbacks
    // still registered.
    UnregisterTraces();

    // The empty start-up scene is replaced by the one scene of the build.
    ASSERT_EQ(Manager().GetSceneCount(), 1);
    RuntimeScene* scene = Manager().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene, Manager().GetSceneAt(0));
    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(scene->GetPath(), kPlayerFirstScenePath);
    EXPECT_EQ(scene->GetName(), "Main");
    EXPECT_EQ(scene->GetBuildIndex(), 0);
    EXPECT_EQ(scene->GetSharedAssetsPath(), "sharedassets0.assets");

    // Its objects awoke as run-time objects: active, in the scene's root list.
    ASSERT_EQ(RootNames(*scene), std::vector<std::string>{"MainRoot"});
    Transform* root = scene->GetRootTransforms().First();
    EXPECT_FALSE(root->IsPersistent());
    EXPECT_TRUE(root->GetGameObject()->IsActiveInHierarchy());
    ASSERT_EQ(root->GetChildrenCount(), 1);
    EXPECT_TRUE(root->GetChild(0).GetGameObject()->IsActiveInHierarchy());
    auto* settings = static_cast<RenderSettingsStandIn*>(GetManagerFromContext(kRenderSettings));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->fogDensity, 0.5f);
    // The scene numbers its level managers from the first scene slot, so kSceneSettings is
    // subtracted to turn the global slot into an index within the scene.
    EXPECT_EQ(settings->GetInstanceID(), scene->GetLevelManagerID(kRenderSettings - kSceneSettings));

    // The old scene has to be gone before the objects of the new one awake, and the loaded
    // callback comes last, after the objects are integrated.
    EXPECT_EQ(StartupTrace(), (std::vector<std::string>{"scene removed", "previous scenes unloaded", "before awake, mode 2",
                                                        "after awake, mode 2", "objects integrated", "scene loaded"}));
    EXPECT_EQ(log.CountOf("Unknown error occurred while loading 'level0'."), 0u);
    EXPECT_NE(log.ConsoleText().find("UnloadTime: "), std::string::npos);
}

TEST_F(PlayerFirstSceneTest, StartUpObjectsAndOnceOnlyMessagesDoNotOutliveTheFirstLoad)
{
    Manager().CreateEmptyActiveScene();
    Transform* early = NewTransformObject("Early");
    // The load destroys the object and leaves the pointer dangling, so the ID is kept for the
    // lookup afterwards.
    const int earlyID = early->GetGameObject()->GetInstanceID();
    // Marks made before the first scene are dropped: the first load starts from a clean list.
    ASSERT_TRUE(Manager().DontDestroyOnLoad(early));
    LogCapture log;
    PostLogEntryOnce("shown once per scene", 1, 0);
    // An identical second post is held back, which leaves the count at 1.
    PostLogEntryOnce("shown once per scene", 1, 0);
    EXPECT_EQ(log.CountOf("shown once per scene"), 1u);

    PlayerLoadFirstScene();

    EXPECT_EQ(Object::IDToPointer(earlyID), nullptr);
    EXPECT_TRUE(Manager().GetDontDestroyOnLoadList().empty());
    ASSERT_EQ(Manager().GetSceneCount(), 1);
    EXPECT_EQ(RootNames(*Manager().GetActiveScene()), std::vector<std::string>{"MainRoot"});
    // The load has forgotten which messages were shown, so this one gets through. The capture has
    // been open since before the load, hence 2 in total.
    PostLogEntryOnce("shown once per scene", 1, 0);
    EXPECT_EQ(log.CountOf("shown once per scene"), 2u);
}

// The failed load drops its scene; the empty scene made before the first load stays active.
TEST_F(PlayerFirstSceneTest, AMissingLevelFileKeepsTheEmptyStartSceneWithTheLoadError)
{
    // Removed after SetUp, so the build settings still list the scene and the load fails only when
    // it needs the file.
    ASSERT_TRUE(DeleteFileOrDirectory(PathOf("level0")));
    LogCapture log;
    PlayerLoadFirstScene();

    EXPECT_TRUE(log.Contains("Unknown error occurred while loading 'level0'.", kLogTypeError));
    ASSERT_EQ(Manager().GetSceneCount(), 1);
    RuntimeScene* scene = Manager().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    // The empty path identifies the start-up scene; the scene of the build would carry
    // kPlayerFirstScenePath.
    EXPECT_EQ(scene->GetPath(), "");
    EXPECT_TRUE(scene->IsLoaded());
    EXPECT_EQ(scene->GetRootCount(), 0);
}

namespace
{
// Instance ID of the loaded root object. It is kept outside the function because the captureless
// clean-up callback has to read it.
int gRootBeforeCleanup = 0;
bool gPrintCallbackCalled = false;

void RecordPrintCallback(LogType, const char*, va_list)
{
    gPrintCallbackCalled = true;
}

// The whole clean-up tears down what every other test of this binary shares, so it runs in a
// child process that reports what it saw on its error stream and exits.
[[noreturn]] void LoadFirstSceneThenCleanUpAndReport()
{
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    SetManagerInContext(kPlayerSettings,
                        Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.setInputQuitFlag = [] { StartupTrace().push_back("quit flag"); };
    services.stopPreloadManager = [] { StartupTrace().push_back("stop preloading"); };
    services.stopHardwareSurvey = [] { StartupTrace().push_back("survey stopped"); };
    GetGlobalCallbacks().playerCleanup.Register([] { StartupTrace().push_back("player cleanup"); });
    // Looks at the scene from inside the clean-up. The root must still be alive in this first pass
    // and gone once PlayerCleanup has returned, which places the destruction of the scene between
    // the two.
    GetGlobalCallbacks().cleanupEngineFirstPass.Register([] {
        StartupTrace().push_back(Object::IDToPointer(gRootBeforeCleanup) != nullptr ? "engine cleanup, scene alive"
                                                                                   : "engine cleanup, scene gone");
    });
    AddLogPrintCallback(&RecordPrintCallback);
    PlayerLoadFirstScene();
    // Taken after the load, when the root exists, and before the clean-up, which destroys it.
    gRootBeforeCleanup = GetRuntimeSceneManager().GetActiveScene()->GetRootTransforms().First()->GetGameObject()->GetInstanceID();

    PlayerCleanup();

    // The callbacks have already added their steps during the clean-up. The final state is
    // appended behind them, so one line holds both the order and the outcome.
    std::vector<std::string>& trace = StartupTrace();
    trace.push_back(Object::IDToPointer(gRootBeforeCleanup) == nullptr ? "scene destroyed" : "scene kept");
    trace.push_back(HasGlobalJobScheduler() ? "job scheduler kept" : "no job scheduler");
    trace.push_back(IsBatchDeleteThreadRunning() ? "batch-delete worker kept" : "no batch-delete worker");
    trace.push_back(GetPersistentManagerPtr() != nullptr ? "persistent manager kept" : "no persistent manager");
    // Sent after the clean-up. If the callback list has been emptied, the message reaches nothing
    // and the flag stays false.
    InvokeLogPrintCallbacks(kLogTypeLog, "%s", "after clean-up");
    trace.push_back(gPrintCallbackCalled ? "print callbacks kept" : "no print callbacks");
    trace.push_back(GetPlayerPause() == kPlayerPaused ? "paused" : "running");
    std::string report;
    for (const std::string& step : trace)
        report += (report.empty() ? "" : ", ") + step;
    std::fprintf(stderr, "[%s]\n", report.c_str());
    std::fflush(stderr);
    std::_Exit(0);
}
}  // namespace

TEST_F(PlayerFirstSceneTest, CleanupQuitsFirstThenTearsTheEngineDownInOrder)
{
    // The child runs this test from its start up to the death statement, so the fixture has built
    // the data folder there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadFirstSceneThenCleanUpAndReport(), testing::ExitedWithCode(0),
                "\\[quit flag, stop preloading, player cleanup, survey stopped, engine cleanup, scene alive, scene destroyed, "
                "no job scheduler, no batch-delete worker, no persistent manager, no print callbacks, paused\\]");
}

namespace
{
// The graphics start-up changes what the other tests of this binary share: a child process.
[[noreturn]] void StartGraphicsAndReportTheSurvey()
{
    InitializeEngineNoGraphics();
    // The graphics state is read when the survey is started, so the line shows the order of the
    // two steps and not just the end state.
    GetPlayerFrameServices().startHardwareSurvey = [] {
        std::fprintf(stderr, "[survey started, graphics %s]\n", IsEngineGraphicsInitialized() ? "up" : "down");
        std::fflush(stderr);
    };
    PlayerInitEngineGraphics();
    // Exits with 0 even if the survey was never started. That case is caught by the pattern, which
    // then finds no line to match.
    std::_Exit(0);
}
}  // namespace

TEST(PlayerGraphicsStartup, TheHardwareSurveyStartsOnceTheGraphicsAreUp)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartGraphicsAndReportTheSurvey(), testing::ExitedWithCode(0), "\\[survey started, graphics up\\]");
}
