#include "Runtime/Networking/Cloud/DataDispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/Networking/Cloud/CloudJobScheduler.h"
#include "Runtime/Networking/Cloud/CompactJson.h"
#include "Runtime/Networking/Cloud/WWWRestClient.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
constexpr int32_t kDefaultRetrySeconds = 60;

void AppendJsonMemberName(std::string& body, const std::string& key)
{
    AppendJsonString(body, key);
    body.push_back(':');
}

// The header member (when the session text is a JSON value) and the opening of the events
// member; the caller writes the array's items and closes it.
void OpenRequestObject(std::string& body, const CloudServiceConfig& config, const std::string& sessionText)
{
    body.push_back('{');
    if (!sessionText.empty() && IsCompactJsonValue(sessionText))
    {
        AppendJsonMemberName(body, config.headerKey);
        body += sessionText;
        body.push_back(',');
    }
    AppendJsonMemberName(body, config.eventsKey);
    body.push_back('[');
}

std::string DataBlockIdentifier(const std::string& body)
{
    uint64_t words[2] = {0, 0};
    SpookyHash::Hash128(body.data(), body.size(), &words[0], &words[1]);
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (uint64_t word : words)
        for (int byte = 0; byte < 8; ++byte)
        {
            const unsigned value = unsigned(word >> (8 * byte)) & 0xFF;
            text.push_back(kHexDigits[value >> 4]);
            text.push_back(kHexDigits[value & 0xF]);
        }
    return text;
}

int64_t CalendarSeconds()
{
    return int64_t(std::time(nullptr));
}

const char* FlagDigit(bool flag)
{
    return flag ? "1" : "0";
}
}  // namespace

DataDispatcher::DataDispatcher(IRestClient& client) : m_Client(client)
{
    m_Completion.SetListener(this);
}

bool DataDispatcher::IsOpen() const
{
    const State state = GetState();
    return state == kRunning || state == kPaused;
}

bool DataDispatcher::Initialize(const std::string& archiveFolder, char* ioBuffer, size_t ioBufferSize,
                                CloudJobScheduler* scheduler)
{
    if (GetState() != kNotInitialized)
        return false;
    m_ArchiveFolder = archiveFolder;
    m_IoBuffer = ioBuffer;
    m_IoBufferSize = ioBufferSize;
    m_Scheduler = scheduler;
    m_ArchiveBlock.Reset();
    m_ArchiveBlock.folder = archiveFolder;
    m_BlockBeingWritten.clear();
    // A request that was under way at the last shutdown is gone with its block.
    m_BlockInProgress = nullptr;
    m_Idle.store(true);
    m_WaitSeconds.store(0);
    m_FailureCount.store(0);
    m_ContinuousRequests = 0;
    m_ExpiredDropped = 0;
    m_FailedDeletes.clear();
    m_Client.SetDownloader(&m_Completion);
    m_State.store(kStopped, std::memory_order_release);
    return true;
}

bool DataDispatcher::Shutdown()
{
    if (GetState() == kNotInitialized)
        return false;
    m_State.store(kNotInitialized, std::memory_order_release);
    return true;
}

bool DataDispatcher::Start(const CloudServiceConfig* config)
{
    const State state = GetState();
    if (state == kNotInitialized || config == nullptr)
        return false;
    if (state == kRunning)
        return true;
    m_Config = config;
    m_Client.SetUrl(config->url);
    m_Client.SetRequestHeader("Accept", "*/*");
    m_Client.SetRequestHeader("Content-Type", "application/json");
    m_State.store(kRunning, std::memory_order_release);
    if (IsIdle())
        m_Scheduler->ScheduleJob(&DataDispatcher::RunDispatchNext, this);
    return true;
}

bool DataDispatcher::Pause()
{
    if (GetState() != kRunning)
        return false;
    m_State.store(kPaused, std::memory_order_release);
    return true;
}

bool DataDispatcher::Stop()
{
    if (!IsOpen())
        return false;
    m_State.store(kStopped, std::memory_order_release);
    return true;
}

void DataDispatcher::ResetNetworkRetryIndex()
{
    m_FailureCount.store(0);
    if (m_WaitSeconds.load() == 0 || m_Config == nullptr)
        return;
    const std::vector<int32_t>& intervals = m_Config->retryIntervals;
    m_WaitSeconds.store(intervals.empty() ? kDefaultRetrySeconds : intervals[0]);
}

void DataDispatcher::StartWait(int32_t seconds)
{
    m_WaitStart.store(GetMonotonicSeconds());
    m_WaitSeconds.store(seconds);
}

void DataDispatcher::OnBlockWritten(EventBlock& block)
{
    m_BlockBeingWritten = block.name;
}

bool DataDispatcher::HasEndpoint() const
{
    return m_Config != nullptr && !m_Config->url.empty();
}

void DataDispatcher::OnBlockClosed(EventBlock& block)
{
    m_BlockBeingWritten.clear();
    // Without an endpoint the closed block stays archived for a later run.
    if (IsIdle() && HasEndpoint())
        DispatchBlock(block);
}

bool DataDispatcher::DispatchBlock(EventBlock& block)
{
    if (!IsOpen() || m_Config == nullptr)
        return false;
    m_Idle.store(false);
    block.inUse = true;
    block.takenByDispatcher = true;
    m_BlockInProgress = &block;
    if (PrepareRequest(block) > 0)
        return true;
    DeleteBlock(block, block.name);
    FinishBlock(block);
    return false;
}

void DataDispatcher::FinishBlock(EventBlock& block)
{
    block.Reset();
    m_BlockInProgress = nullptr;
    m_Idle.store(true);
}

std::string DataDispatcher::BuildRequestBody(const CloudServiceConfig& config, const EventBlock& block,
                                             size_t eventCount)
{
    std::string body;
    size_t reserve = block.sessionText.size() + config.headerKey.size() + config.eventsKey.size() + 16;
    for (size_t i = 0; i < eventCount; ++i)
        reserve += block.events[i]->text.size() + 1;
    body.reserve(reserve);
    OpenRequestObject(body, config, block.sessionText);
    bool first = true;
    for (size_t i = 0; i < eventCount; ++i)
    {
        const std::string& text = block.events[i]->text;
        if (text.empty() || !IsCompactJsonValue(text))
            continue;
        if (!first)
            body.push_back(',');
        body += text;
        first = false;
    }
    body += "]}";
    return body;
}

size_t DataDispatcher::PrepareRequest(EventBlock& block)
{
    size_t count = block.events.size();
    if (m_Config->maxEventsPerRequest > 0 && size_t(m_Config->maxEventsPerRequest) < count)
        count = size_t(m_Config->maxEventsPerRequest);
    m_EventsInRequest = int64_t(count);
    if (count == 0)
        return 0;
    if (!m_Config->eventsKey.empty())
        m_Body = BuildRequestBody(*m_Config, block, count);
    else
    {
        m_Client.SetUrl(block.group.empty() ? m_Config->url : m_Config->url + "/" + block.group);
        m_Body = block.events[0]->text;
        m_EventsInRequest = 1;
        count = 1;
    }
    SetBlockHeaders();
    ++m_ContinuousRequests;
    if (m_Config->maxContinuousRequests != 0 && m_ContinuousRequests > m_Config->maxContinuousRequests &&
        m_Config->continuousPauseSeconds != 0)
    {
        StartWait(m_Config->continuousPauseSeconds);
        m_ContinuousRequests = 1;
        return count;
    }
    Send();
    return count;
}

void DataDispatcher::SetBlockHeaders()
{
    m_RetryCount = 0;
    m_Client.SetRequestHeader("event_count", std::to_string(m_EventsInRequest));
    m_Client.SetBody(m_Body.data(), m_Body.size());
    m_Client.SetRequestHeader("data_block_id", DataBlockIdentifier(m_Body));
    m_Client.SetRequestHeader("expired_session_dropped", std::to_string(m_ExpiredDropped));
    m_ExpiredDropped = 0;
}

void DataDispatcher::Send()
{
    ++m_RetryCount;
    m_Client.SetRequestHeader("data_retry_count", std::to_string(m_RetryCount));
    m_Client.SetRequestHeader("continuous_request", std::to_string(m_ContinuousRequests));
    m_Client.Post();
}

void DataDispatcher::OnRequestFinished(RestDownloader* downloader)
{
    if (!IsOpen())
        return;
    if (!downloader->IsFailed())
    {
        m_WaitSeconds.store(0);
        m_FailureCount.store(0);
        m_Scheduler->ScheduleJob(&DataDispatcher::RunAfterSuccess, this);
        return;
    }
    if (m_Config == nullptr)
        return;
    const std::vector<int32_t>& intervals = m_Config->retryIntervals;
    int64_t failures = m_FailureCount.load();
    if (failures + 1 < int64_t(intervals.size()))
        m_FailureCount.store(++failures);
    StartWait(intervals.empty() ? kDefaultRetrySeconds : intervals[size_t(failures)]);
}

void DataDispatcher::PerFrameUpdate()
{
    if (GetState() != kRunning)
        return;
    m_Client.Poll();
    const int32_t wait = m_WaitSeconds.load();
    if (wait == 0 || std::floor(GetMonotonicSeconds() - m_WaitStart.load()) < double(wait))
        return;
    m_WaitSeconds.store(0);
    m_Scheduler->ScheduleJob(&DataDispatcher::RunSend, this);
}

void DataDispatcher::AfterSuccess()
{
    EventBlock* block = m_BlockInProgress;
    if (block == nullptr)
    {
        // The request was a report of an undeletable block: the next one may go.
        DispatchNext();
        return;
    }
    RemoveSentEvents(*block, size_t(m_EventsInRequest));
    if (!IsOpen())
    {
        if (block->events.empty())
            DeleteBlock(*block, block->name);
        else
            WriteBlock(*block);
        FinishBlock(*block);
        return;
    }
    if (PrepareRequest(*block) > 0)
        return;
    if (DeleteBlock(*block, block->name))
    {
        FinishBlock(*block);
        DispatchNext();
        return;
    }
    ReportUndeletableBlock(*block);
}

void DataDispatcher::ReportUndeletableBlock(EventBlock& block)
{
    MarkBlockUndeletable(block, block.name);
    m_FailedDeletes[block.name] = 1;
    const BlockDeleteReport& report = block.deleteReport;
    std::string body;
    OpenRequestObject(body, *m_Config, block.sessionText);
    body += "{\"type\":\"error\",\"name\":\"delete_failed\",\"custom_params\":{\"path\":";
    AppendJsonString(body, m_ArchiveFolder);
    body += ",\"folder\":";
    AppendJsonString(body, block.name);
    body += ",\"files\":[{\"name\":\"e\",\"result\":";
    body += FlagDigit(report.eventsDeleted);
    body += ",\"locked\":";
    body += FlagDigit(report.eventsLocked);
    body += "},{\"name\":\"s\",\"result\":";
    body += FlagDigit(report.sessionDeleted);
    body += ",\"locked\":";
    body += FlagDigit(report.sessionLocked);
    body += "}]}}]}";
    m_Body.swap(body);
    m_EventsInRequest = 1;
    FinishBlock(block);
    SetBlockHeaders();
    Send();
}

void DataDispatcher::DispatchNext()
{
    if (!HasEndpoint())
    {
        m_Idle.store(true);
        return;
    }
    while (m_BlockInProgress == nullptr && IsOpen())
    {
        EventBlock* found = FindArchivedBlock();
        if (found == nullptr)
        {
            m_Idle.store(true);
            m_ContinuousRequests = 0;
            return;
        }
        if (DispatchBlock(*found))
            return;
    }
}

void DataDispatcher::DeleteArchivedBlock(const std::string& name)
{
    const auto known = m_FailedDeletes.find(name);
    if (!DeleteBlock(m_ArchiveBlock, name))
    {
        if (known == m_FailedDeletes.end())
            m_FailedDeletes[name] = 1;
        else
            ++known->second;
        return;
    }
    if (known != m_FailedDeletes.end())
        m_FailedDeletes.erase(known);
}

bool DataDispatcher::ScanArchiveOnce(int64_t now, bool& endSearch)
{
    FileEntryInfoList entries;
    GetFileSystem()->Enumerate(m_ArchiveFolder.c_str(), entries, false, kEnumerateSkipFiles);
    // Block names grow with the time they were opened: in name order the oldest go first and the
    // block still being written, the newest, comes last instead of hiding closed ones before it.
    std::sort(entries.begin(), entries.end(),
              [](const FileEntryInfo& a, const FileEntryInfo& b) { return std::strcmp(a.path, b.path) < 0; });
    for (const FileEntryInfo& entry : entries)
    {
        if (!entry.isDirectory)
            continue;
        const char* slash = std::strrchr(entry.path, '/');
        const std::string name = slash != nullptr ? slash + 1 : entry.path;
        if (!m_BlockBeingWritten.empty() && name == m_BlockBeingWritten)
        {
            endSearch = true;
            return false;
        }
        if (m_FailedDeletes.find(name) == m_FailedDeletes.end())
        {
            const int64_t modified = entry.modified.PosixSeconds();
            const int32_t maxAge = m_Config->archiveMaxAgeSeconds;
            const bool expired = modified != 0 && modified < now && maxAge != 0 && now - modified > maxAge;
            if (expired)
                ++m_ExpiredDropped;
            else
            {
                m_ArchiveBlock.Reset();
                if (!IsBlockMarkedUndeletable(m_ArchiveBlock, name) &&
                    LoadBlock(m_ArchiveBlock, name, m_IoBuffer, m_IoBufferSize))
                    return true;
                m_ArchiveBlock.Reset();
            }
        }
        DeleteArchivedBlock(name);
    }
    return false;
}

EventBlock* DataDispatcher::FindArchivedBlock()
{
    if (m_Config == nullptr || m_IoBuffer == nullptr)
        return nullptr;
    const int64_t now = CalendarSeconds();
    for (int pass = 0; pass < 2; ++pass)
    {
        bool endSearch = false;
        if (ScanArchiveOnce(now, endSearch))
            return &m_ArchiveBlock;
        if (endSearch)
            return nullptr;
    }
    return nullptr;
}

void DataDispatcher::RunDispatchNext(void* dispatcher)
{
    DataDispatcher* self = static_cast<DataDispatcher*>(dispatcher);
    if (self->m_BlockInProgress == nullptr)
        self->DispatchNext();
}

void DataDispatcher::RunSend(void* dispatcher)
{
    static_cast<DataDispatcher*>(dispatcher)->Send();
}

void DataDispatcher::RunAfterSuccess(void* dispatcher)
{
    static_cast<DataDispatcher*>(dispatcher)->AfterSuccess();
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
