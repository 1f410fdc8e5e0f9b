/*
 * Runs one REST request at a time over a web transfer and turns its end into a status code, a
 * header map and a success or failure callback. Get and Post both lead to StartRequest, which
 * resets the last response and creates the transfer; Poll later evaluates the finished transfer,
 * hands the body to the downloader and releases it. Status and headers are evaluated once per
 * request and outlive the transfer, until the next Reset. Methods ending in Locked expect m_Lock
 * to be held.
 */
#include "Runtime/Networking/Cloud/WWWRestClient.h"

#include <cstdlib>

#include "Runtime/Networking/Cloud/RestDownloader.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Networking/WebTransferCreator.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
std::string UpperCaseASCII(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The second space-separated part of "HTTP/1.1 404 Not Found"; 0 when there is none.
uint32_t StatusOfStatusLine(const std::string& line)
{
    const size_t space = line.find(' ');
    if (space == std::string::npos)
        return 0;
    size_t start = space;
    // Several spaces count as one separator. atol stops at the first non-digit, so the reason text
    // behind the code is ignored.
    while (start < line.size() && line[start] == ' ')
        ++start;
    if (start >= line.size())
        return 0;
    const long code = std::atol(line.c_str() + start);
    return code > 0 && code < 1000 ? uint32_t(code) : 0;
}
}  // namespace

// Adds to the given map without clearing it; a name that occurs twice keeps its last value.
void ParseRestResponse(const std::string& headerText, const char* errorText, WWWRestHeaderMap& headers,
                       uint32_t& statusCode)
{
    statusCode = 0;
    bool headerTaken = false;
    size_t start = 0;
    while (start < headerText.size())
    {
        size_t end = headerText.find('\n', start);
        if (end == std::string::npos)
            end = headerText.size();
        std::string line = headerText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // Only lines before the first header count as status lines, and the last of them wins:
        // "HTTP/1.1 100 Continue", a blank line and "HTTP/1.1 200 OK" give 200.
        if (!headerTaken && line.compare(0, 4, "HTTP") == 0)
        {
            statusCode = StatusOfStatusLine(line);
            continue;
        }
        if (line.size() < 2)
            continue;
        // The space after the colon is required: a line such as "Name:value" is dropped.
        const size_t separator = line.find(": ");
        if (separator == std::string::npos)
            continue;
        headerTaken = true;
        headers[UpperCaseASCII(line.substr(0, separator))] = line.substr(separator + 2);
    }
    // The platform hands the status as a pseudo-header: it is the transfer's real status, so a
    // 404 whose error text is only a reason still fails with 404.
    const auto status = headers.find("STATUS");
    if (status != headers.end())
    {
        if (const uint32_t code = StatusOfStatusLine(status->second))
            statusCode = code;
    }
    if (statusCode == 0 && errorText != nullptr)
    {
        // The text "404 Not Found" gives 404, while "Timeout" gives 0, which
        // EvaluateResponseLocked counts as a failure.
        const long leading = std::atol(errorText);
        statusCode = leading > 0 && leading < 1000 ? uint32_t(leading) : 0;
    }
    else if (statusCode == 0)
        statusCode = 200;
}

WWWRestClient::~WWWRestClient()
{
    Mutex::AutoLock lock(m_Lock);
    ReleaseTransferLocked();
}

void WWWRestClient::SetUrl(const std::string& url)
{
    Mutex::AutoLock lock(m_Lock);
    m_Url = url;
}

void WWWRestClient::SetBody(const void* data, uint64_t length)
{
    Mutex::AutoLock lock(m_Lock);
    m_Body = data;
    m_BodyLength = length;
}

void WWWRestClient::ReleaseTransferLocked()
{
    if (m_Transfer != nullptr)
        m_Transfer->Release();
    m_Transfer = nullptr;
}

// URL, body and request headers stay, so the same request can be started again.
void WWWRestClient::Reset()
{
    Mutex::AutoLock lock(m_Lock);
    m_StatusCode = 0;
    m_Result = 0;
    m_ResponseHeaders.clear();
    ReleaseTransferLocked();
    if (m_Downloader != nullptr)
        m_Downloader->ClearDone();
}

bool WWWRestClient::StartRequest()
{
    Mutex::AutoLock lock(m_Lock);
    // Reset takes m_Lock a second time on this thread, so the mutex has to be re-entrant.
    Reset();
    // The length is handed on as a signed 32-bit number: an empty body, or one longer than
    // INT32_MAX, is left out and the request is created without it.
    const bool hasBody = m_Body != nullptr && m_BodyLength != 0 && m_BodyLength <= uint64_t(INT32_MAX);
    m_Transfer = CreateWebTransfer(m_Url.c_str(), hasBody ? m_Body : nullptr, hasBody ? int32_t(m_BodyLength) : 0,
                                   m_RequestHeaders);
    return m_Transfer != nullptr;
}

bool WWWRestClient::IsDone()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Transfer != nullptr && m_Transfer->IsDone();
}

bool WWWRestClient::HasTransfer()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Transfer != nullptr;
}

// Callers check m_Transfer for null first.
bool WWWRestClient::TransferFinishedLocked()
{
    // An error text before done counts as finished.
    return m_Transfer->IsDone() || m_Transfer->GetError() != nullptr;
}

void WWWRestClient::EvaluateResponseLocked()
{
    // Once a result is stored, later calls keep it. Until the transfer finishes, the status stays
    // 0.
    if (m_Result != 0 || m_Transfer == nullptr || !TransferFinishedLocked())
        return;
    m_ResponseHeaders.clear();
    ParseRestResponse(m_Transfer->GetResponseHeaders(), m_Transfer->GetError(), m_ResponseHeaders, m_StatusCode);
    // 204 still gives 1, while 206 and 304 give 2.
    m_Result = m_StatusCode >= 200 && m_StatusCode <= 204 ? 1 : 2;
}

void WWWRestClient::Poll()
{
    Mutex::AutoLock lock(m_Lock);
    if (m_Downloader == nullptr || m_Transfer == nullptr || !TransferFinishedLocked())
        return;
    EvaluateResponseLocked();
    RestDownloader* downloader = m_Downloader;
    if (m_Result == 1)
    {
        // The data is read from the transfer, so the downloader must get it before the release.
        downloader->Write(m_Transfer->GetData(), m_Transfer->GetDataLength());
        // Released before the callback: the next Poll finds no transfer and reports nothing, and a
        // request started by the callback is not released here. The callback runs with m_Lock
        // still held.
        ReleaseTransferLocked();
        downloader->OnSuccess();
        return;
    }
    ReleaseTransferLocked();
    downloader->OnError();
}

uint32_t WWWRestClient::GetStatusCode()
{
    Mutex::AutoLock lock(m_Lock);
    EvaluateResponseLocked();
    return m_StatusCode;
}

void WWWRestClient::SetRequestHeader(const std::string& name, const std::string& value)
{
    Mutex::AutoLock lock(m_Lock);
    m_RequestHeaders[name] = value;
}

void WWWRestClient::ReplaceRequestHeaders(const WWWRestHeaderMap& headers)
{
    Mutex::AutoLock lock(m_Lock);
    m_RequestHeaders = headers;
}

// The name must match in case. The result points into the map and is used after the lock is gone,
// so it is valid only until ReplaceRequestHeaders or the client's end.
const std::string* WWWRestClient::GetRequestHeader(const std::string& name)
{
    Mutex::AutoLock lock(m_Lock);
    const auto found = m_RequestHeaders.find(name);
    return found != m_RequestHeaders.end() ? &found->second : nullptr;
}

// Does not evaluate the transfer itself: nothing is found until Poll, GetStatusCode or
// ResponseHeaders has done so. "ETag" is tried again as "ETAG", the form ParseRestResponse stores.
const std::string* WWWRestClient::GetResponseHeader(const std::string& name)
{
    Mutex::AutoLock lock(m_Lock);
    auto found = m_ResponseHeaders.find(name);
    if (found == m_ResponseHeaders.end())
        found = m_ResponseHeaders.find(UpperCaseASCII(name));
    return found != m_ResponseHeaders.end() ? &found->second : nullptr;
}

const WWWRestHeaderMap& WWWRestClient::ResponseHeaders()
{
    Mutex::AutoLock lock(m_Lock);
    EvaluateResponseLocked();
    return m_ResponseHeaders;
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
