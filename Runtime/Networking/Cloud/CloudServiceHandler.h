#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Networking/Cloud/CloudJobScheduler.h"
#include "Runtime/Networking/Cloud/CloudServiceConfig.h"
#include "Runtime/Networking/Cloud/DataDispatcher.h"
#include "Runtime/Networking/Cloud/SessionEventHandler.h"
#include "Runtime/Networking/Cloud/WWWRestClient.h"
#include "Runtime/Networking/Cloud/WebFileDownloader.h"

namespace OrvexEngine
{
namespace CloudWebService
{
enum CloudServiceType : int32_t
{
    kCloudServiceUnknownType = 0,
    kCloudServiceAnalytics = 1,
    kCloudServiceEditorAnalytics = 2,
};
const char* CloudServiceTypeName(int32_t type);

// Told when a download left the queue (main thread) and when an asynchronous restore ended
// (on the handler's worker).
class ICloudServiceHandlerListener
{
public:
    virtual ~ICloudServiceHandlerListener() = default;
    virtual void OnDownloadFinished(const std::string& fileName, const std::string& etag, bool changed,
                                    int32_t status) = 0;
    virtual void OnRestoreFinished(const std::string& fileName, const std::string& text, bool result) = 0;
};

// One cloud service of the game: its folder under the persistent data path, its worker, the
// batching of its events, their dispatch, its file downloads and its saved files.
class CloudServiceHandler
{
public:
    CloudServiceHandler() : m_Dispatcher(m_RestClient) {}
    CloudServiceHandler(const CloudServiceHandler&) = delete;
    CloudServiceHandler& operator=(const CloudServiceHandler&) = delete;

    void SetServiceType(int32_t type);
    void SetListener(ICloudServiceHandlerListener* listener) { m_Listener = listener; }
    // Builds the folders (moving the older "Cloud" location once) and starts the worker.
    bool Initialize(const std::string& projectId);
    bool Shutdown();
    bool StartEventHandler(const std::string& sessionInfo, int32_t maxEventsPerBlock, int32_t flushIntervalSeconds);
    bool PauseEventHandler(bool flush);
    bool StopEventHandler();
    bool StartEventDispatcher(const CloudServiceConfig& config, const WWWRestHeaderMap& headers);
    // Headers as a name, value, name, value ... list; an odd last element is ignored.
    bool StartEventDispatcher(const CloudServiceConfig& config, const std::vector<std::string>& headerPairs);
    bool PauseEventDispatcher();
    bool StopEventDispatcher();
    void ResetNetworkRetryIndex();
    bool QueueEvent(CloudEvent* event);
    // Downloads into the service folder, one at a time in the order asked.
    bool SaveFileFromServer(const std::string& fileName, const std::string& url, const WWWRestHeaderMap& headers,
                            uint32_t callbackTarget = 0, const std::string& callbackMethod = "");
    bool SaveFile(const std::string& fileName, const std::string& text);
    bool SaveFile(const std::string& fileName, const void* bytes, uint64_t length);
    bool RestoreFile(const std::string& fileName, std::string& text);
    bool RestoreFileAsync(const std::string& fileName);

    // Main thread, once per frame; true when the handler leaves the update list.
    bool UpdateHandler();

    void Retain() { m_ReferenceCount.fetch_add(1); }
    // The last release shuts the handler down, takes it out of the manager and frees it.
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }

    int32_t GetServiceType() const { return m_ServiceType; }
    bool IsInitialized() const { return m_Initialized != 0; }
    const std::string& GetServiceFolder() const { return m_ServiceFolder; }
    const std::string& GetArchiveFolder() const { return m_ArchiveFolder; }
    CloudJobScheduler& GetScheduler() { return m_Scheduler; }
    size_t GetDownloadCount() const { return m_Downloads.size(); }
    WebFileDownloader* GetActiveDownload() { return m_Downloads.empty() ? nullptr : m_Downloads.front(); }

    // A name of a file in the service folder: not empty, not absolute, no "/" and no "..".
    static bool IsPlainFileName(const std::string& fileName);

    // Only through the last Release.
    ~CloudServiceHandler();

private:
    struct RestoreJob
    {
        CloudServiceHandler* handler;
        std::string fileName;
    };
    static void RunRestoreJob(void* data);
    void ServiceDownloads();
    void FinishActiveDownload();
    void StartDispatcherWithConfig(const CloudServiceConfig& config);

    int32_t m_ServiceType = kCloudServiceUnknownType;
    std::string m_ProjectId;
    std::string m_ServiceName;
    std::string m_ServiceFolder;
    std::string m_ArchiveFolder;
    CloudServiceConfig m_Config;
    CloudJobScheduler m_Scheduler;
    SessionEventHandler m_EventHandler;
    WWWRestClient m_RestClient;
    DataDispatcher m_Dispatcher;
    char* m_IoBuffer = nullptr;
    int32_t m_Initialized = 0;
    std::atomic<int32_t> m_ReferenceCount{1};
    std::vector<WebFileDownloader*> m_Downloads;
    ICloudServiceHandlerListener* m_Listener = nullptr;
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
