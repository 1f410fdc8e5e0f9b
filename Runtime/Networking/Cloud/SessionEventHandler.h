#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Runtime/Networking/Cloud/CloudEvent.h"
#include "Runtime/Networking/Cloud/EventBlock.h"

namespace OrvexEngine
{
namespace CloudWebService
{
class CloudJobScheduler;

// What the event batching tells its consumer (the data dispatcher) about blocks, on the worker.
class IDataProducerListener
{
public:
    virtual ~IDataProducerListener() = default;
    // A write-through event made the block's first write: it holds exactly that event.
    virtual void OnBlockWritten(EventBlock& block) = 0;
    // The block is closed and written; the listener may take it (takenByDispatcher) to send it.
    virtual void OnBlockClosed(EventBlock& block) = 0;
};

constexpr int kEventBlockCount = 4;
constexpr int kNoCurrentBlock = kEventBlockCount;

// Batches a handler's queued events into at most four blocks kept under its archive folder.
// The main thread changes the state, queues events and checks the flush timer; every append,
// write and close runs on the handler's worker.
class SessionEventHandler
{
public:
    enum State : int32_t
    {
        kNotInitialized = 0,
        kRunning = 1,
        kPaused = 2,
        kStopped = 3,
    };

    SessionEventHandler() = default;
    SessionEventHandler(const SessionEventHandler&) = delete;
    SessionEventHandler& operator=(const SessionEventHandler&) = delete;

    bool Initialize(const std::string& archiveFolder, CloudJobScheduler* scheduler);
    bool Shutdown();
    bool Start(const std::string& sessionInfo, int32_t maxEventsPerBlock, int32_t flushIntervalSeconds);
    bool Pause(bool flush);
    bool Stop();
    // Takes its own reference on the event.
    bool QueueEvent(CloudEvent* event);
    // Once per frame on the main thread: closes a block left open for the flush interval.
    void TimedFlushCheck();

    void SetBlockListener(IDataProducerListener* listener) { m_BlockListener = listener; }
    State GetState() const { return State(m_State.load(std::memory_order_acquire)); }
    // Worker-side views, for the dispatcher and tests (only while no job is pending).
    EventBlock& GetBlock(int index) { return m_Blocks[index]; }
    int GetCurrentBlockIndex() const { return m_CurrentBlock.load(std::memory_order_acquire); }
    int32_t GetPendingJobs() const { return m_PendingJobs.load(std::memory_order_acquire); }

private:
    struct TimedCloseJob
    {
        SessionEventHandler* handler;
        int blockIndex;
        uint64_t token;
    };
    static void RunAppendJob(void* data);
    static void RunCloseCurrentJob(void* data);
    static void RunTimedCloseJob(void* data);

    bool Append(CloudEvent* event);
    EventBlock* TakeFreeBlock();
    void CloseBlock(EventBlock& block);
    bool IsOpenForBlocks() const;
    uint64_t TokenOf(const EventBlock& block) const;
    std::string CurrentSessionInfo();

    std::atomic<int32_t> m_State{kNotInitialized};
    std::atomic<int32_t> m_MaxEventsPerBlock{0};
    int32_t m_FlushIntervalSeconds = 0;
    // Set by Start on the main thread while appends may still run on the worker.
    std::mutex m_SessionMutex;
    std::string m_SessionInfo;
    CloudJobScheduler* m_Scheduler = nullptr;
    IDataProducerListener* m_BlockListener = nullptr;
    EventBlock m_Blocks[kEventBlockCount];
    std::atomic<int> m_CurrentBlock{kNoCurrentBlock};
    std::atomic<int32_t> m_PendingJobs{0};
    std::atomic<int32_t> m_FlushArmed{0};
    std::atomic<uint64_t> m_FlushToken{0};
    uint64_t m_SeenToken = 0;
    double m_FlushTimerStart = 0;
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
