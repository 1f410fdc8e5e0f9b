// The cloud service handlers and their manager: folders, saved files, downloads in turn, the
// per-frame update and events end to end.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/Files/PersistentDataFolder.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/Networking/Cloud/CloudServiceHandler.h"
#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"
#include "Runtime/Networking/Tests/ScriptedTransfers.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
using namespace OrvexEngine::CloudWebService;

const bool gCloudHandlerFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

struct DownloadSeen
{
    std::string fileName;
    std::string etag;
    bool changed;
    int32_t status;
    bool operator==(const DownloadSeen& other) const
    {
        return fileName == other.fileName && etag == other.etag && changed == other.changed && status == other.status;
    }
};

class RecordingHandlerListener : public ICloudServiceHandlerListener
{
public:
    void OnDownloadFinished(const std::string& fileName, const std::string& etag, bool changed, int32_t status) override
    {
        downloads.push_back({fileName, etag, changed, status});
    }
    void OnRestoreFinished(const std::string& fileName, const std::string& text, bool result) override
    {
        restores.push_back(fileName + "=" + text + (result ? " ok" : " failed"));
    }
    std::vector<DownloadSeen> downloads;
    std::vector<std::string> restores;
};

class CloudServiceHandlerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetManagerInContext(kCloudWebServicesManager, &manager);
        project = std::string("proj-") + testing::UnitTest::GetInstance()->current_test_info()->name();
        projectFolder = GetPersistentDataFolder() + "/Orvex/" + project;
    }
    void TearDown() override
    {
        manager.CleanupBeforeDestroy();
        SetManagerInContext(kCloudWebServicesManager, nullptr);
        ClearScriptedTransfers();
        DeletePathIfExists(projectFolder, true);
    }
    CloudServiceHandler& Analytics()
    {
        CloudServiceHandler* handler = manager.GetOrCreateHandler(kCloudServiceAnalytics);
        EXPECT_NE(handler, nullptr);
        return *handler;
    }
    void Frame() { GetPlayerLoopHooks().FrameStart(); }
    ScriptedWWW& LastRequest() { return *ScriptedTransfers().back(); }

    CloudWebServicesManager manager{kMemBaseObject, kCreateObjectDefault};
    std::string project;
    std::string projectFolder;
};

TEST_F(CloudServiceHandlerTest, OneHandlerPerKnownTypeAndTheHooksAreInstalled)
{
    EXPECT_EQ(manager.GetOrCreateHandler(kCloudServiceAnalytics), &Analytics());
    EXPECT_EQ(manager.GetOrCreateHandler(0), nullptr);
    EXPECT_EQ(manager.GetOrCreateHandler(3), nullptr);
    EXPECT_EQ(Analytics().GetReferenceCount(), 1);
    EXPECT_NE(GetPlayerLoopHooks().FrameStart, nullptr);
    EXPECT_GE(GetGlobalCallbacks().registeredNotInvoked1.count, 1u);
    EXPECT_GE(GetGlobalCallbacks().registeredNotInvoked23.count, 1u);

    // An extra reference keeps the handler beyond the manager's.
    CloudServiceHandler& handler = Analytics();
    handler.Retain();
    handler.Release();
    EXPECT_EQ(handler.GetReferenceCount(), 1);
}

TEST_F(CloudServiceHandlerTest, InitializeMakesTheFoldersOnceAndMovesTheOlderLocation)
{
    const std::string older = projectFolder + "/Cloud/Analytics";
    ASSERT_TRUE(CreateDirectoryRecursive(older));
    ASSERT_TRUE(WriteBytesToFile("kept", 4, older + "/saved"));
    CloudServiceHandler& handler = Analytics();
    ASSERT_TRUE(handler.Initialize(project));
    EXPECT_EQ(handler.GetServiceFolder(), projectFolder + "/Analytics");
    EXPECT_EQ(handler.GetArchiveFolder(), projectFolder + "/Analytics/ArchivedEvents");
    EXPECT_TRUE(IsDirectoryCreated(handler.GetArchiveFolder()));
    EXPECT_FALSE(IsFileOrDirectoryCreated(older));
    std::string text;
    EXPECT_TRUE(handler.RestoreFile("saved", text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(handler.Initialize(project));
    EXPECT_TRUE(handler.Shutdown());
    EXPECT_FALSE(handler.Shutdown());
    EXPECT_FALSE(handler.SaveFile("x", "y"));
}

TEST_F(CloudServiceHandlerTest, SavedFilesRoundTripAndUnsafeNamesAreRefused)
{
    CloudServiceHandler& handler = Analytics();
    ASSERT_TRUE(handler.Initialize(project));
    ASSERT_TRUE(handler.SaveFile("state", "{\"a\":1}"));
    ASSERT_TRUE(handler.SaveFile("state", "{}"));
    std::string text;
    ASSERT_TRUE(handler.RestoreFile("state", text));
    EXPECT_EQ(text, "{}");
    EXPECT_FALSE(handler.RestoreFile("missing", text));
    ASSERT_TRUE(handler.SaveFile("empty", ""));
    EXPECT_FALSE(handler.RestoreFile("empty", text));
    EXPECT_TRUE(text.empty());

    for (const char* name : {"", "/etc/passwd", "a/b", "..", "..x", "ArchivedEvents/../x"})
    {
        EXPECT_FALSE(handler.SaveFile(name, "no")) << name;
        EXPECT_FALSE(handler.RestoreFile(name, text)) << name;
        EXPECT_FALSE(handler.RestoreFileAsync(name)) << name;
        EXPECT_FALSE(handler.SaveFileFromServer(name, "http://127.0.0.1:9/f", {})) << name;
    }
    EXPECT_EQ(handler.GetDownloadCount(), 0u);

    RecordingHandlerListener listener;
    handler.SetListener(&listener);
    ASSERT_TRUE(handler.RestoreFileAsync("state"));
    ASSERT_TRUE(handler.RestoreFileAsync("missing"));
    ASSERT_TRUE(handler.GetScheduler().WaitUntilIdle(10.0));
    EXPECT_EQ(listener.restores, (std::vector<std::string>{"state={} ok", "missing= failed"}));
}

TEST_F(CloudServiceHandlerTest, DownloadsRunInTurnAndReportTheirOutcome)
{
    CloudServiceHandler& handler = Analytics();
    RecordingHandlerListener listener;
    handler.SetListener(&listener);
    ASSERT_TRUE(handler.Initialize(project));
    const std::string cached = handler.GetServiceFolder() + "/cached";
    ASSERT_TRUE(handler.SaveFile("cached", "old contents"));

    ASSERT_TRUE(handler.SaveFileFromServer("first", "http://127.0.0.1:9/first", {}));
    ASSERT_TRUE(handler.SaveFileFromServer("cached", "http://127.0.0.1:9/cached", {{"If-None-Match", "\"v1\""}}));
    ASSERT_TRUE(handler.SaveFileFromServer("same", "http://127.0.0.1:9/same", {{"If-None-Match", "\"v2\""}}));
    ASSERT_EQ(ScriptedTransfers().size(), 1u);
    EXPECT_TRUE(FileExists(handler.GetServiceFolder() + "/first"));
    Frame();
    EXPECT_EQ(ScriptedTransfers().size(), 1u);

    LastRequest().Answer(200, "body", {{"ETag", "\"n\""}});
    Frame();
    // The second starts in the frame the first finishes.
    ASSERT_EQ(ScriptedTransfers().size(), 2u);
    EXPECT_EQ(LastRequest().m_URL, "http://127.0.0.1:9/cached");
    EXPECT_EQ(LastRequest().m_Headers["If-None-Match"], "\"v1\"");
    LastRequest().Answer(304, "", {{"ETag", "\"v1\""}});
    Frame();
    ASSERT_EQ(ScriptedTransfers().size(), 3u);
    LastRequest().Answer(200, "replacement", {{"ETag", "\"v2\""}});
    Frame();
    EXPECT_EQ(handler.GetDownloadCount(), 0u);

    EXPECT_EQ(listener.downloads, (std::vector<DownloadSeen>{{"first", "\"n\"", true, 200},
                                                             {"cached", "\"v1\"", false, 304},
                                                             {"same", "\"v2\"", false, 200}}));
    std::string text;
    ASSERT_TRUE(handler.RestoreFile("first", text));
    EXPECT_EQ(text, "body");
    ASSERT_TRUE(handler.RestoreFile("cached", text));
    EXPECT_EQ(text, "old contents");
    // An unchanged ETag leaves the (empty) target as it was rather than writing the body.
    EXPECT_FALSE(handler.RestoreFile("same", text));
}

// Shuts its handler down when it hears of the first download.
class ShuttingDownListener : public RecordingHandlerListener
{
public:
    void OnDownloadFinished(const std::string& fileName, const std::string& etag, bool changed, int32_t status) override
    {
        RecordingHandlerListener::OnDownloadFinished(fileName, etag, changed, status);
        handler->Shutdown();
    }
    CloudServiceHandler* handler = nullptr;
};

TEST_F(CloudServiceHandlerTest, AListenerMayShutTheHandlerDownWhenADownloadEnds)
{
    CloudServiceHandler& handler = Analytics();
    ShuttingDownListener listener;
    listener.handler = &handler;
    handler.SetListener(&listener);
    ASSERT_TRUE(handler.Initialize(project));
    ASSERT_TRUE(handler.SaveFileFromServer("a", "http://127.0.0.1:9/a", {}));
    ASSERT_TRUE(handler.SaveFileFromServer("b", "http://127.0.0.1:9/b", {}));
    LastRequest().Answer(404, "");
    Frame();
    EXPECT_EQ(listener.downloads, (std::vector<DownloadSeen>{{"a", "", true, 404}}));
    EXPECT_FALSE(handler.IsInitialized());
    EXPECT_EQ(handler.GetDownloadCount(), 0u);
    EXPECT_EQ(ScriptedTransfers().size(), 1u);
    EXPECT_EQ(manager.GetUpdateListCount(), 0u);
}

TEST_F(CloudServiceHandlerTest, AnEditorHandlerLeavesTheUpdateListAtTheFirstFrame)
{
    CloudServiceHandler* editor = manager.GetOrCreateHandler(kCloudServiceEditorAnalytics);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Initialize(project));
    ASSERT_TRUE(Analytics().Initialize(project));
    EXPECT_EQ(manager.GetUpdateListCount(), 2u);
    Frame();
    EXPECT_EQ(manager.GetUpdateListCount(), 1u);
    // The shutdown routine spares the editor's handler.
    manager.ShutdownHandlers();
    EXPECT_FALSE(Analytics().IsInitialized());
    EXPECT_TRUE(editor->IsInitialized());
}

TEST_F(CloudServiceHandlerTest, EventsReachTheEndpointOnceAcrossARestart)
{
    CloudServiceConfig config;
    config.url = "http://127.0.0.1:9/collect";
    config.maxEventsPerRequest = 0;
    auto queue = [](CloudServiceHandler& handler, const std::string& text) {
        CloudEvent* event = CloudEvent::Create(text, 0);
        EXPECT_TRUE(handler.QueueEvent(event));
        event->Release();
    };

    // A first run without an endpoint keeps its block archived.
    CloudServiceConfig noEndpoint = config;
    noEndpoint.url.clear();
    CloudServiceHandler& handler = Analytics();
    ASSERT_TRUE(handler.Initialize(project));
    ASSERT_TRUE(handler.StartEventDispatcher(noEndpoint, std::vector<std::string>{"X-Game", "g", "odd"}));
    ASSERT_TRUE(handler.StartEventHandler("{\"run\":1}", 2, 600));
    queue(handler, "{\"e\":1}");
    queue(handler, "{\"e\":2}");
    ASSERT_TRUE(handler.GetScheduler().WaitUntilIdle(10.0));
    Frame();
    EXPECT_TRUE(ScriptedTransfers().empty());
    ASSERT_TRUE(handler.Shutdown());

    // The second run sends what the first archived, exactly once.
    ASSERT_TRUE(handler.Initialize(project));
    ASSERT_TRUE(handler.StartEventHandler("{\"run\":2}", 10, 600));
    ASSERT_TRUE(handler.StartEventDispatcher(config, WWWRestHeaderMap{{"X-Game", "g"}}));
    ASSERT_TRUE(handler.GetScheduler().WaitUntilIdle(10.0));
    ASSERT_EQ(ScriptedTransfers().size(), 1u);
    EXPECT_EQ(LastRequest().m_Body, "{\"header\":{\"run\":1},\"events\":[{\"e\":1},{\"e\":2}]}");
    EXPECT_EQ(LastRequest().m_Headers["X-Game"], "g");
    LastRequest().Answer(200, "");
    Frame();
    ASSERT_TRUE(handler.GetScheduler().WaitUntilIdle(10.0));
    Frame();
    EXPECT_EQ(ScriptedTransfers().size(), 1u);

    queue(handler, "{\"e\":3}");
    ASSERT_TRUE(handler.PauseEventHandler(true));
    ASSERT_TRUE(handler.GetScheduler().WaitUntilIdle(10.0));
    ASSERT_EQ(ScriptedTransfers().size(), 2u);
    EXPECT_EQ(LastRequest().m_Body, "{\"header\":{\"run\":2},\"events\":[{\"e\":3}]}");
    LastRequest().Answer(200, "");
    Frame();
    ASSERT_TRUE(handler.GetScheduler().WaitUntilIdle(10.0));
    FileEntryInfoList left;
    GetFileSystem()->Enumerate(handler.GetArchiveFolder().c_str(), left, false, 0);
    EXPECT_TRUE(left.empty());
}
}  // namespace
