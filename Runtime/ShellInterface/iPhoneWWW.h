#pragma once

#include <atomic>
#include <string>

#include "Runtime/Networking/ResponseHeaders.h"
#include "Runtime/Networking/TransferHandlers.h"
#include "Runtime/Networking/TransferRequestState.h"
#include "Runtime/Networking/WWW.h"

class iPhoneWWW;

// The body of a POST, reporting the bytes the connection has sent to its transfer.
class iPhoneWWWUploadHandler : public UploadHandlerRaw
{
public:
    iPhoneWWWUploadHandler(const void* data, uint64_t length, iPhoneWWW* owner);
    void OnBytesSent(uint64_t count) override;

private:
    iPhoneWWW* m_Owner;
};

// The response body: remembers the announced size and refreshes the transfer's estimate.
class iPhoneWWWDownloadBuffer : public DownloadHandlerBuffer
{
public:
    explicit iPhoneWWWDownloadBuffer(iPhoneWWW* owner) : m_Owner(owner) {}
    uint32_t OnReceiveData(const void* bytes, uint32_t count) override;
    void OnReceiveContentLength(uint32_t length) override;
    void OnCompleteContent() override;
    uint64_t GetExpectedSize() const { return m_ExpectedSize; }

private:
    iPhoneWWW* m_Owner;
    uint64_t m_ExpectedSize = 0;
};

// A web download over the shell's connection: a GET, or a POST when it has a body.
class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* body, int32_t length, const RequestHeaders& headers, bool cached,
              uint64_t cacheKeyLow, uint64_t cacheKeyHigh, uint32_t expectedCrc);

    const uint8_t* GetData() override { return m_DownloadBuffer->GetData(); }
    size_t GetDataLength() override { return m_DownloadBuffer->GetLength(); }
    double GetETA() override;
    void Cancel() override { AbortTransfer(m_Transport); }
    // Keeps the download buffer from growing (and moving) until UnlockPartialData.
    WWW* LockPartialData() override;
    WWW* UnlockPartialData() override;
    float GetProgress() override { return m_DownloadBuffer->GetProgress(); }
    float GetUploadProgress() override;
    const char* GetError() override;
    const std::string& GetUrl() override { return m_URL; }
    // "Name: value\r\n" per header in name order; the status line is the header "Status".
    std::string GetResponseHeaders() override { return BuildResponseHeaderText(m_ResponseHeaders); }
    bool IsDownloadComplete() override { return m_DownloadBuffer->IsDone(); }
    // Also waits for the archive load's last bytes, unless the transfer was aborted.
    void BlockUntilDone() override;
    // An aborted transfer is done even when its archive load never got all of its data.
    bool IsDone() override { return m_Transport.aborted.load() || WWW::IsDone(); }
    bool IsTransferDone() override;
    uint64_t GetExpectedSize() override { return m_DownloadBuffer->GetExpectedSize(); }

    int64_t GetStatusCode() const { return m_Status.GetStatusCode(); }
    const ResponseHeaderMap& GetResponseHeaderMap() const { return m_ResponseHeaders; }

private:
    friend class iPhoneWWWUploadHandler;
    friend class iPhoneWWWDownloadBuffer;
    ~iPhoneWWW() override;

    iPhoneWWWUploadHandler* m_UploadHandler = nullptr;
    iPhoneWWWDownloadBuffer* m_DownloadBuffer = nullptr;
    TransferResponseTargets m_ResponseTargets;
    StatusHelper m_Status;
    std::string m_URL;
    ResponseHeaderMap m_ResponseHeaders;
    TransferRequestState m_Transport;
    double m_StartTime = 0;
    std::atomic<double> m_EstimatedTimeRemaining{0};
    std::atomic<float> m_UploadProgress{0};
    std::atomic<bool> m_DownloadStarted{false};
};
