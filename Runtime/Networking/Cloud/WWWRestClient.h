#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/CoreServices/Threads/Mutex.h"

class WWW;

namespace OrvexEngine
{
namespace CloudWebService
{
class RestDownloader;

using WWWRestHeaderMap = std::map<std::string, std::string>;

class IRestClient
{
public:
    virtual ~IRestClient() = default;
    virtual void SetUrl(const std::string& url) = 0;
    // Not copied: the bytes must outlive the request.
    virtual void SetBody(const void* data, uint64_t length) = 0;
    virtual void Reset() = 0;
    virtual bool Get() = 0;
    virtual bool Post() = 0;
    virtual bool IsDone() = 0;
    virtual void Cancel() = 0;
    virtual bool IsReady() = 0;
    virtual void Poll() = 0;
    virtual uint32_t GetStatusCode() = 0;
    virtual void SetDownloader(RestDownloader* downloader) = 0;
    virtual void SetRequestHeader(const std::string& name, const std::string& value) = 0;
    virtual const std::string* GetRequestHeader(const std::string& name) = 0;
    virtual const std::string* GetResponseHeader(const std::string& name) = 0;
};

// Reads a transfer's response header text (one "Name: value" a line) and its error text: the
// names upper-cased, and the status from the "Status" line, else an HTTP status line, else the
// error text's leading number, else 200 when there is no error text.
void ParseRestResponse(const std::string& headerText, const char* errorText, WWWRestHeaderMap& headers,
                       uint32_t& statusCode);

// A REST request over one web transfer at a time. Requests may start on the cloud worker
// while the main thread polls: the transfer is guarded by the client's lock.
class WWWRestClient : public IRestClient
{
public:
    WWWRestClient() = default;
    WWWRestClient(const WWWRestClient&) = delete;
    WWWRestClient& operator=(const WWWRestClient&) = delete;
    // Releases the transfer; the downloader, which may already be gone, is not told.
    ~WWWRestClient() override;

    void SetUrl(const std::string& url) override;
    void SetBody(const void* data, uint64_t length) override;
    void Reset() override;
    bool Get() override { return StartRequest(); }
    bool Post() override { return StartRequest(); }
    bool IsDone() override;
    void Cancel() override {}
    bool IsReady() override { return true; }
    // Main thread: hands a finished transfer's outcome to the downloader, once.
    void Poll() override;
    uint32_t GetStatusCode() override;
    void SetDownloader(RestDownloader* downloader) override { m_Downloader = downloader; }
    void SetRequestHeader(const std::string& name, const std::string& value) override;
    const std::string* GetRequestHeader(const std::string& name) override;
    // The name as given, else in upper case.
    const std::string* GetResponseHeader(const std::string& name) override;

    const WWWRestHeaderMap& RequestHeaders() const { return m_RequestHeaders; }
    // Clears the request headers set before, then sets these.
    void ReplaceRequestHeaders(const WWWRestHeaderMap& headers);
    const WWWRestHeaderMap& ResponseHeaders();
    bool HasTransfer();

private:
    bool StartRequest();
    // Under the lock: evaluates the response of a done transfer once.
    void EvaluateResponseLocked();
    bool TransferFinishedLocked();
    void ReleaseTransferLocked();

    Mutex m_Lock;
    std::string m_Url;
    const void* m_Body = nullptr;
    uint64_t m_BodyLength = 0;
    RestDownloader* m_Downloader = nullptr;
    WWW* m_Transfer = nullptr;
    uint32_t m_StatusCode = 0;
    int32_t m_Result = 0;  // 0 not evaluated, 1 success, 2 failure
    WWWRestHeaderMap m_RequestHeaders;
    WWWRestHeaderMap m_ResponseHeaders;
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
