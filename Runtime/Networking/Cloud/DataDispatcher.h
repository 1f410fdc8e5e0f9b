#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Networking/Cloud/CloudServiceConfig.h"
#include "Runtime/Networking/Cloud/EventBlock.h"
#include "Runtime/Networking/Cloud/RestDownloader.h"
#include "Runtime/Networking/Cloud/SessionEventHandler.h"

namespace OrvexEngine
{
namespace CloudWebService
{
class CloudJobScheduler;
class IRestClient;

// Posts a handler's event blocks to the collection endpoint: closed blocks at once when idle,
// else the archived ones one after another. A block's folder goes once all its events were
// accepted; failed requests are sent again after the configured waits, without limit.
// The main thread polls and keeps the waits; blocks, bodies and requests are the worker's.
class DataDispatcher : public IDataProducerListener, public IRestDownloaderListener
{
public:
    enum State : int32_t
    {
        kNotInitialized = 0,
        kRunning = 1,
        kPaused = 2,
        kStopped = 3,
    };

    explicit DataDispatcher(IRestClient& client);
    DataDispatcher(const DataDispatcher&) = delete;
    DataDispatcher& operator=(const DataDispatcher&) = delete;

    bool Initialize(const std::string& archiveFolder, char* ioBuffer, size_t ioBufferSize, CloudJobScheduler* scheduler);
    bool Shutdown();
    bool Start(const CloudServiceConfig* config);
    bool Pause();
    bool Stop();
    void ResetNetworkRetryIndex();
    // Main thread, once per frame: polls the request and sends again once a wait is over.
    void PerFrameUpdate();

    void OnBlockWritten(EventBlock& block) override;
    void OnBlockClosed(EventBlock& block) override;
    void OnRequestFinished(RestDownloader* downloader) override;

    State GetState() const { return State(m_State.load(std::memory_order_acquire)); }
    // The pending wait in seconds (0: none).
    int32_t GetWaitSeconds() const { return m_WaitSeconds.load(std::memory_order_acquire); }
    bool IsIdle() const { return m_Idle.load(std::memory_order_acquire); }
    // The body of the request under way; read it only while the worker is idle.
    const std::string& GetBody() const { return m_Body; }

    // The request body for the block's first eventCount events (the worker's). Event texts are
    // inserted as they are when they are compact JSON and left out otherwise (as empty texts
    // are); a session text that is no JSON value leaves out the header member.
    static std::string BuildRequestBody(const CloudServiceConfig& config, const EventBlock& block, size_t eventCount);

private:
    bool IsOpen() const;
    bool HasEndpoint() const;
    bool DispatchBlock(EventBlock& block);
    size_t PrepareRequest(EventBlock& block);
    void SetBlockHeaders();
    void Send();
    void AfterSuccess();
    void DispatchNext();
    EventBlock* FindArchivedBlock();
    // One pass over the archive folder; true when it loaded a block into archiveBlock.
    bool ScanArchiveOnce(int64_t now, bool& endSearch);
    void DeleteArchivedBlock(const std::string& name);
    void ReportUndeletableBlock(EventBlock& block);
    void FinishBlock(EventBlock& block);
    void StartWait(int32_t seconds);

    static void RunDispatchNext(void* dispatcher);
    static void RunSend(void* dispatcher);
    static void RunAfterSuccess(void* dispatcher);

    std::atomic<int32_t> m_State{kNotInitialized};
    const CloudServiceConfig* m_Config = nullptr;
    std::string m_ArchiveFolder;
    CloudJobScheduler* m_Scheduler = nullptr;
    std::string m_BlockBeingWritten;
    std::atomic<bool> m_Idle{true};
    char* m_IoBuffer = nullptr;
    size_t m_IoBufferSize = 0;
    int64_t m_EventsInRequest = 0;
    int64_t m_RetryCount = 0;
    std::atomic<int64_t> m_FailureCount{0};
    std::atomic<double> m_WaitStart{0};
    std::atomic<int32_t> m_WaitSeconds{0};
    int32_t m_ContinuousRequests = 0;
    int32_t m_ExpiredDropped = 0;
    IRestClient& m_Client;
    RestDownloader m_Completion;
    std::string m_Body;
    EventBlock* m_BlockInProgress = nullptr;
    EventBlock m_ArchiveBlock;
    std::map<std::string, int32_t> m_FailedDeletes;
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
