#include "Runtime/Networking/Cloud/SessionEventHandler.h"

#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Networking/Cloud/CloudJobScheduler.h"
#include "Runtime/Networking/Cloud/CompactJson.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
// The log mode of errors from the cloud code.
constexpr LogMode kCloudLogModeError = 17;
}  // namespace

bool SessionEventHandler::Initialize(const std::string& archiveFolder, CloudJobScheduler* scheduler)
{
    if (GetState() != kNotInitialized)
        return false;
    m_Scheduler = scheduler;
    m_CurrentBlock.store(kNoCurrentBlock);
    for (int i = 0; i < kEventBlockCount; ++i)
    {
        EventBlock& block = m_Blocks[i];
        block.Reset();
        block.index = uint16_t(i);
        block.owner = this;
        block.folder = archiveFolder;
    }
    m_State.store(kStopped, std::memory_order_release);
    return true;
}

bool SessionEventHandler::Shutdown()
{
    if (GetState() == kNotInitialized)
        return false;
    m_State.store(kNotInitialized, std::memory_order_release);
    return true;
}

bool SessionEventHandler::Start(const std::string& sessionInfo, int32_t maxEventsPerBlock, int32_t flushIntervalSeconds)
{
    const State state = GetState();
    if (state == kNotInitialized)
        return false;
    if (state == kRunning)
        return true;
    {
        std::lock_guard<std::mutex> lock(m_SessionMutex);
        m_SessionInfo = sessionInfo;
    }
    m_MaxEventsPerBlock.store(maxEventsPerBlock);
    m_FlushIntervalSeconds = flushIntervalSeconds;
    m_FlushArmed.store(0);
    m_FlushToken.store(0);
    m_SeenToken = 0;
    m_State.store(kRunning, std::memory_order_release);
    return true;
}

bool SessionEventHandler::Pause(bool flush)
{
    if (GetState() != kRunning)
        return false;
    m_State.store(kPaused, std::memory_order_release);
    if (flush)
        m_Scheduler->ScheduleJob(&SessionEventHandler::RunCloseCurrentJob, this);
    return true;
}

bool SessionEventHandler::Stop()
{
    const State state = GetState();
    if (state != kRunning && state != kPaused)
        return false;
    m_State.store(kStopped, std::memory_order_release);
    m_FlushArmed.store(0);
    // The close runs on the worker after every append queued before it, in turn with any flush
    // still queued there; when the last append already closed the block it finds none.
    m_Scheduler->ScheduleJob(&SessionEventHandler::RunCloseCurrentJob, this);
    return true;
}

bool SessionEventHandler::QueueEvent(CloudEvent* event)
{
    const State state = GetState();
    if (event == nullptr || (state != kRunning && state != kPaused))
        return false;
    // The job is the event itself, which names its handler: queueing allocates nothing more.
    m_PendingJobs.fetch_add(1);
    event->owner = this;
    event->Retain();
    if (!m_Scheduler->ScheduleJob(&SessionEventHandler::RunAppendJob, event))
    {
        event->Release();
        m_PendingJobs.fetch_sub(1);
        return false;
    }
    return true;
}

void SessionEventHandler::RunAppendJob(void* data)
{
    CloudEvent* event = static_cast<CloudEvent*>(data);
    SessionEventHandler* handler = event->owner;
    handler->Append(event);
    event->Release();
    handler->m_PendingJobs.fetch_sub(1);
}

void SessionEventHandler::RunCloseCurrentJob(void* data)
{
    SessionEventHandler* handler = static_cast<SessionEventHandler*>(data);
    handler->m_FlushArmed.store(0);
    const int current = handler->GetCurrentBlockIndex();
    if (current != kNoCurrentBlock)
        handler->CloseBlock(handler->m_Blocks[current]);
}

void SessionEventHandler::RunTimedCloseJob(void* data)
{
    TimedCloseJob* job = static_cast<TimedCloseJob*>(data);
    SessionEventHandler* handler = job->handler;
    EventBlock& block = handler->m_Blocks[job->blockIndex];
    // The block may have closed, and its record begun another block, since the timer fired.
    if (block.timedMark && handler->TokenOf(block) == job->token)
        block.timedFlushRequested = true;
    if (block.timedMark && block.timedFlushRequested && handler->IsOpenForBlocks())
        handler->CloseBlock(block);
    DeleteLabeled(job, kMemCloudService);
}

std::string SessionEventHandler::CurrentSessionInfo()
{
    std::lock_guard<std::mutex> lock(m_SessionMutex);
    return m_SessionInfo;
}

bool SessionEventHandler::IsOpenForBlocks() const
{
    const State state = GetState();
    return state == kRunning || state == kPaused;
}

uint64_t SessionEventHandler::TokenOf(const EventBlock& block) const
{
    return (uint64_t(block.creationTime) << 32) | block.index;
}

EventBlock* SessionEventHandler::TakeFreeBlock()
{
    for (EventBlock& block : m_Blocks)
    {
        if (block.inUse)
            continue;
        block.inUse = true;
        block.sessionText = CurrentSessionInfo();
        m_CurrentBlock.store(block.index);
        return &block;
    }
    m_CurrentBlock.store(kNoCurrentBlock);
    return nullptr;
}

bool SessionEventHandler::Append(CloudEvent* event)
{
    // A text that is not one JSON value would break every body it joins; it is dropped here,
    // on the worker. A kept text is stored compactly, so no event line holds a line break.
    if (!event->text.empty())
    {
        std::string compact;
        if (!CompactJsonText(event->text, compact))
        {
            PostLogEntry("Cloud event dropped: its text is not a JSON value", 0, "", __LINE__, kCloudLogModeError);
            // The last event queued before Stop still closes the block, even when it is dropped.
            const int current = GetCurrentBlockIndex();
            if (GetState() == kStopped && m_PendingJobs.load() == 1 && current != kNoCurrentBlock)
                CloseBlock(m_Blocks[current]);
            return false;
        }
        event->text.swap(compact);
    }
    EventBlock* block = nullptr;
    const int current = GetCurrentBlockIndex();
    if (current == kNoCurrentBlock)
        block = TakeFreeBlock();
    else
        block = &m_Blocks[current];
    if (block == nullptr)
        return false;

    event->Retain();
    block->events.push_back(event);
    AssignBlockIdentifier(*block);
    block->dirty = true;

    bool close = false;
    const State state = GetState();
    if (state == kRunning || state == kPaused)
    {
        if (event->flags & kCloudEventCloseBlock)
            close = true;
        else if (event->flags & kCloudEventWriteThrough)
        {
            WriteBlock(*block);
            if (m_BlockListener != nullptr && block->events.size() == 1)
                m_BlockListener->OnBlockWritten(*block);
        }
        if (!block->timedMark && !close)
        {
            m_FlushToken.store(TokenOf(*block));
            block->timedMark = true;
            block->timedFlushRequested = false;
            m_FlushArmed.store(1);
        }
    }
    else if (state == kStopped)
    {
        close = m_PendingJobs.load() == 1;
    }
    if (close || int64_t(block->events.size()) >= int64_t(m_MaxEventsPerBlock.load()))
        CloseBlock(*block);
    return true;
}

void SessionEventHandler::CloseBlock(EventBlock& block)
{
    int expected = block.index;
    m_CurrentBlock.compare_exchange_strong(expected, kNoCurrentBlock);
    block.timedMark = false;
    block.timedFlushRequested = false;
    if (block.dirty)
        WriteBlock(block);
    if (m_BlockListener != nullptr && IsOpenForBlocks())
        m_BlockListener->OnBlockClosed(block);
    if (!block.takenByDispatcher)
        block.Reset();
}

void SessionEventHandler::TimedFlushCheck()
{
    if (GetState() != kRunning || m_FlushArmed.load() == 0)
        return;
    const double now = GetMonotonicSeconds();
    const uint64_t token = m_FlushToken.load();
    if (token != m_SeenToken)
    {
        m_FlushTimerStart = now;
        m_SeenToken = token;
    }
    if (std::floor(now - m_FlushTimerStart) < double(m_FlushIntervalSeconds))
        return;
    m_FlushArmed.store(0);
    const int index = int(m_SeenToken & 0xFFFF);
    if (index >= kEventBlockCount)
        return;
    TimedCloseJob* job = NewLabeled<TimedCloseJob>(kMemCloudService, TimedCloseJob{this, index, m_SeenToken});
    if (job == nullptr)
        return;
    // The block belongs to the worker: the job sets its flush request there, not this thread.
    if (!m_Scheduler->ScheduleJob(&SessionEventHandler::RunTimedCloseJob, job))
        DeleteLabeled(job, kMemCloudService);
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
