#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Platform/Host/URLConnection.h"
#include "Runtime/Networking/ResponseHeaders.h"

class DownloadHandler;
class StatusHelper;
class UploadHandler;

// The platform's side of one connection. The player shell installs its functions at start-up;
// the engine sits below the shell and reaches it only through this table.
struct PlatformWebConnection
{
    // (the transfer state handed back in every callback, method, header dictionary, URL)
    void* (*create)(void* transfer, const char* method, const HostHeaderFields& headers, const char* url) = nullptr;
    void (*start)(void* connection, const void* body, uint32_t length, bool waitForCompletion) = nullptr;
    bool (*isDone)(void* connection) = nullptr;
    void (*wait)(void* connection) = nullptr;
    void (*abort)(void* connection) = nullptr;
    // Cancels what is left, waits until the worker has left every callback, frees the connection.
    void (*destroy)(void* connection) = nullptr;
};

void SetPlatformWebConnection(const PlatformWebConnection& functions);
const PlatformWebConnection& GetPlatformWebConnection();

// Where a transfer's response lands: the status receiver and the response-header map.
struct TransferResponseTargets
{
    StatusHelper* status = nullptr;
    ResponseHeaderMap* headers = nullptr;
};

// One transfer's record, embedded in the platform transfer. The entry points below run on the
// connection's worker; the owner reads the results after the transfer reports done.
struct TransferRequestState
{
    UploadHandler* uploadHandler = nullptr;
    DownloadHandler* downloadHandler = nullptr;
    TransferResponseTargets* responseTargets = nullptr;
    std::string errorText;
    void* connection = nullptr;
    std::atomic<bool> aborted{false};
    bool completionPending = false;
};

constexpr int32_t kTransferStartFailed = 17;

// Verb index 0 "GET", 1 "POST", 2 "PUT", 3 "HEAD", 4 customVerb, anything else "unknown".
// Returns 0 when started; kTransferStartFailed when the state is aborted, the upload handler
// cannot deliver its body, or a request header holds CR, LF or NUL (refused, with the reason
// in errorText).
int32_t StartTransfer(TransferRequestState& state, const std::string& url, int32_t mode, int32_t verbIndex,
                      const std::string& customVerb, const ResponseHeaderMap* headers, UploadHandler* uploadHandler,
                      DownloadHandler* downloadHandler, TransferResponseTargets* responseTargets,
                      bool waitForCompletion);

void OnTransferError(TransferRequestState* state, int64_t code, const char* text);
void OnTransferResponse(TransferRequestState* state, int64_t statusCode, uint64_t expectedLength, const char* headerText);
void OnTransferData(TransferRequestState* state, const void* bytes, uint64_t length, uint32_t expectedLength);
void OnTransferComplete(TransferRequestState* state);
void OnTransferBytesSent(TransferRequestState* state, uint64_t bytesSent, uint64_t bytesExpected);

void AbortTransfer(TransferRequestState& state);
void CancelConnection(TransferRequestState& state);
void WaitForTransfer(TransferRequestState& state);
bool IsConnectionFinished(TransferRequestState& state);
void DestroyTransferState(TransferRequestState& state);
