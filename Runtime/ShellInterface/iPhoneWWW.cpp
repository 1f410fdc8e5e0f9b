/*
 * Runs one web request: the constructor starts the transfer, and the upload and download handlers
 * report progress, a time estimate and received data back to their owner. The values the handlers
 * write are atomics, since the connection's worker calls them while other code polls the getters.
 * Received bytes go to the download buffer first and then to FeedReceivedData, so an archive load
 * can follow the download. The done and blocking calls combine the state of the connection, the
 * buffer, the archive load and the aborted flag.
 */
#include "Runtime/ShellInterface/iPhoneWWW.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Messaging/StreamedLoad.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"

iPhoneWWWUploadHandler::iPhoneWWWUploadHandler(const void* data, uint64_t length, iPhoneWWW* owner)
    : UploadHandlerRaw(data, length), m_Owner(owner)
{
}

void iPhoneWWWUploadHandler::OnBytesSent(uint64_t count)
{
    // An empty body would divide by zero; 50 of 200 bytes sent stores 0.25.
    if (m_Length != 0)
        m_Owner->m_UploadProgress.store(float(count) / float(m_Length));
}

uint32_t iPhoneWWWDownloadBuffer::OnReceiveData(const void* bytes, uint32_t count)
{
    // From the first received bytes on, GetUploadProgress reports 1, whatever count was sent last.
    m_Owner->m_DownloadStarted.store(true);
    // The base buffer takes the bytes first, because the estimate below reads its length.
    const uint32_t kept = DownloadHandlerBuffer::OnReceiveData(bytes, count);
    m_Owner->m_EstimatedTimeRemaining.store(
        EstimateRemainingSeconds(uint32_t(GetLength()), uint32_t(m_ExpectedSize), m_Owner->m_StartTime));
    m_Owner->FeedReceivedData(false);
    return kept;
}

void iPhoneWWWDownloadBuffer::OnReceiveContentLength(uint32_t length)
{
    // Without an announced length the size expected by the stream is used, and the base class gets
    // the same value.
    if (length == 0)
        length = uint32_t(m_Owner->GetStreamExpectedSize());
    m_ExpectedSize = length;
    DownloadHandlerBuffer::OnReceiveContentLength(length);
}

void iPhoneWWWDownloadBuffer::OnCompleteContent()
{
    // The closing feed passes true where each received block passes false, and it runs before the
    // base class is told that the content is complete.
    m_Owner->FeedReceivedData(true);
    DownloadHandlerBuffer::OnCompleteContent();
}

WWW* WWW::Create(const char* url, const void* body, int32_t length, const RequestHeaders& headers, bool cached,
                 uint64_t cacheKeyLow, uint64_t cacheKeyHigh, uint32_t expectedCrc)
{
    const std::string text = url != nullptr ? url : "";
    // Four characters are compared, so https matches as well; a null url becomes an empty text and
    // takes the branch without the extra header.
    if (text.compare(0, 4, "http") != 0)
        return new iPhoneWWW(text.c_str(), body, length, headers, cached, cacheKeyLow, cacheKeyHigh, expectedCrc);
    RequestHeaders withVersion = headers;
    withVersion["X-Orvex-Version"] = GetEngineVersionText();
    return new iPhoneWWW(text.c_str(), body, length, withVersion, cached, cacheKeyLow, cacheKeyHigh, expectedCrc);
}

iPhoneWWW::iPhoneWWW(const char* url, const void* body, int32_t length, const RequestHeaders& headers, bool cached,
                     uint64_t cacheKeyLow, uint64_t cacheKeyHigh, uint32_t expectedCrc)
    : WWW(cached, cacheKeyLow, cacheKeyHigh, expectedCrc)
{
    // The clock is read before the transfer starts, since the estimate made on received data needs
    // it.
    m_StartTime = GetMonotonicSeconds();
    // A null body or a length of zero or less leaves the upload handler null, and StartTransfer
    // then gets 0 instead of 1.
    if (body != nullptr && length > 0)
        m_UploadHandler = NewLabeled<iPhoneWWWUploadHandler>(kMemWebRequest, body, uint64_t(length), this);
    m_URL = url != nullptr ? url : "";
    ResponseHeaderMap requestHeaders(headers.begin(), headers.end());
    m_DownloadBuffer = NewLabeled<iPhoneWWWDownloadBuffer>(kMemWebRequest, this);
    // The targets point into this object, so they are filled before StartTransfer receives them.
    m_ResponseTargets.status = &m_Status;
    m_ResponseTargets.headers = &m_ResponseHeaders;
    const int32_t started = StartTransfer(m_Transport, m_URL, -1, m_UploadHandler != nullptr ? 1 : 0, "",
                                          &requestHeaders, m_UploadHandler, m_DownloadBuffer, &m_ResponseTargets, false);
    if (started != 0)
    {
        // A transfer that never started is over at once; without this its done test would
        // wait for a connection that does not exist.
        if (m_Transport.errorText.empty())
            m_Transport.errorText = "The request could not be started";
        m_Transport.aborted.store(true);
    }
}

iPhoneWWW::~iPhoneWWW()
{
    CancelConnection(m_Transport);
    // The connection's worker writes into both handlers: it has to be gone before they are.
    DestroyTransferState(m_Transport);
    if (m_UploadHandler != nullptr)
        m_UploadHandler->Release();
    m_DownloadBuffer->Release();
}

void iPhoneWWW::BlockUntilDone()
{
    WaitForTransfer(m_Transport);
    StreamedLoad* load = GetArchiveLoad();
    // Without an archive load the end of the transfer is all there is to wait for.
    if (load == nullptr)
        return;
    // An abort wakes the transfer's waiters before its flag is set, and its load never gets the
    // last bytes: the flag is checked while waiting, not once.
    while (!load->IsDataComplete())
    {
        if (m_Transport.aborted.load())
            return;
        Thread::SleepSeconds(0.001);
    }
    WaitForArchiveLoad();
}

WWW* iPhoneWWW::LockPartialData()
{
    m_DownloadBuffer->LockData();
    return this;
}

WWW* iPhoneWWW::UnlockPartialData()
{
    m_DownloadBuffer->UnlockData();
    return this;
}

double iPhoneWWW::GetETA()
{
    return m_DownloadBuffer->IsDone() ? 0.0 : m_EstimatedTimeRemaining.load();
}

float iPhoneWWW::GetUploadProgress()
{
    return m_DownloadStarted.load() ? 1.0f : m_UploadProgress.load();
}

const char* iPhoneWWW::GetError()
{
    // The transport's own text wins; the base class is asked only when that text is empty.
    if (!m_Transport.errorText.empty())
        return m_Transport.errorText.c_str();
    return WWW::GetError();
}

bool iPhoneWWW::IsTransferDone()
{
    // A finished connection is not enough: the buffer must also have completed its content, unless
    // the transfer was aborted.
    return m_Transport.aborted.load() || (IsConnectionFinished(m_Transport) && m_DownloadBuffer->IsDone());
}
