/*
 * Runs a web transfer over a table of platform functions: StartTransfer checks the headers,
 * creates the connection, gathers the upload body and starts it. The platform then reports back
 * through the OnTransfer functions, which pass status and headers to the response targets and body
 * bytes to the download handler. The transfer state ties both directions together, since the
 * platform hands its pointer back in every callback. It must therefore stay at its address until
 * DestroyTransferState has taken the connection down.
 */
#include "Runtime/Networking/TransferRequestState.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Networking/TransferHandlers.h"
#include "Runtime/PlatformIOS/PlatformDictionaries.h"

namespace
{
// One table for the whole process, copied in without a lock, so it has to be installed before
// transfers start. Until then its entries are null, which the functions below check for.
PlatformWebConnection gPlatform;

bool HoldsLineBreakOrNul(const std::string& text)
{
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the
    // string would end before it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

const char* VerbText(int32_t verbIndex, const std::string& customVerb)
{
    switch (verbIndex)
    {
    case 0: return "GET";
    case 1: return "POST";
    case 2: return "PUT";
    case 3: return "HEAD";
    // This pointer belongs to the caller's string and is valid only as long as that string is
    // unchanged.
    case 4: return customVerb.c_str();
    default: return "unknown";
    }
}
} // namespace

void SetPlatformWebConnection(const PlatformWebConnection& functions)
{
    gPlatform = functions;
}

const PlatformWebConnection& GetPlatformWebConnection()
{
    return gPlatform;
}

int32_t StartTransfer(TransferRequestState& state, const std::string& url, int32_t mode, int32_t verbIndex,
                      const std::string& customVerb, const ResponseHeaderMap* headers, UploadHandler* uploadHandler,
                      DownloadHandler* downloadHandler, TransferResponseTargets* responseTargets,
                      bool waitForCompletion)
{
    // An aborted state is refused before anything is stored or created.
    if (state.aborted.load())
        return kTransferStartFailed;
    const char* verb = VerbText(verbIndex, customVerb);

    HostHeaderFields dictionary = NewMutableDictionary(headers != nullptr ? headers->size() : 0);
    if (headers != nullptr)
    {
        for (const auto& [name, value] : *headers)
        {
            // A line break would let a value add headers (or a second request) of its own.
            if (HoldsLineBreakOrNul(name) || HoldsLineBreakOrNul(value) || name.empty() ||
                name.find(':') != std::string::npos)
            {
                // Going through c_str() cuts the name at its first NUL, so the message holds no
                // embedded NUL from it.
                state.errorText = "Request header \"" + std::string(name.c_str()) +
                                  "\" holds a line break, a NUL or a colon and is refused";
                ErrorString(state.errorText);
                return kTransferStartFailed;
            }
            DictionarySetStringPair(dictionary, name, value);
        }
    }

    // Stored before the connection is created, because callbacks find their receivers through the
    // state. No reference is taken here, so the caller must keep the handlers and targets alive
    // for the transfer.
    state.uploadHandler = uploadHandler;
    state.downloadHandler = downloadHandler;
    state.responseTargets = responseTargets;
    // Only mode -1 with a download handler lets OnTransferComplete mark the content complete; in
    // other modes the handler's done flag is not set from here.
    state.completionPending = downloadHandler != nullptr && mode == -1;

    if (gPlatform.create == nullptr || gPlatform.start == nullptr)
    {
        state.errorText = "No platform connection is installed";
        ErrorString(state.errorText);
        return kTransferStartFailed;
    }
    state.connection = gPlatform.create(&state, verb, dictionary, url.c_str());

    uint8_t* body = nullptr;
    uint32_t bodyLength = 0;
    if (uploadHandler != nullptr)
    {
        const uint64_t remaining = uploadHandler->Remaining();
        // Caps the body at 2147483647 bytes, so the casts to 32 bits below lose nothing.
        if (remaining > 0x7FFFFFFFu)
        {
            state.errorText = "Request body too large";
            return kTransferStartFailed;
        }
        if (remaining > 0)
        {
            body = static_cast<uint8_t*>(ORVEX_MALLOC(kMemTempAlloc, size_t(remaining)));
            uint64_t done = 0;
            // The handler may deliver in pieces, so reading goes on until all is there or it
            // returns 0. If 10 bytes remain and it gives 6 and then 0, a body of 6 is sent.
            while (body != nullptr && done < remaining)
            {
                const uint32_t read = uploadHandler->Read(body + done, 1, uint32_t(remaining - done));
                // The handler has no data to give, so the temporary block is freed on this way out
                // as well.
                if (read == 0xFFFFFFFFu)
                {
                    ORVEX_FREE(kMemTempAlloc, body);
                    return kTransferStartFailed;
                }
                if (read == 0)
                    break;
                done += read;
            }
            bodyLength = uint32_t(done);
        }
    }
    // The body is freed as soon as start returns, so the platform function must not keep the
    // pointer beyond the call.
    gPlatform.start(state.connection, body, bodyLength, waitForCompletion);
    if (body != nullptr)
        ORVEX_FREE(kMemTempAlloc, body);
    return 0;
}

void OnTransferError(TransferRequestState* state, int64_t code, const char* text)
{
    // The error code goes where an HTTP status would, so readers of the status receiver see either
    // one. A null text leaves an earlier message in place.
    if (state->responseTargets != nullptr && state->responseTargets->status != nullptr)
        state->responseTargets->status->SetStatusCode(code);
    if (text != nullptr)
        state->errorText = text;
}

void OnTransferResponse(TransferRequestState* state, int64_t statusCode, uint64_t expectedLength, const char* headerText)
{
    if (state->responseTargets != nullptr)
    {
        // The status is set before any body arrives, because OnTransferData uses it to recognise a
        // redirect.
        if (state->responseTargets->status != nullptr)
            state->responseTargets->status->SetStatusCode(statusCode);
        if (headerText != nullptr && state->responseTargets->headers != nullptr)
            ParseHeaderBlock(*state->responseTargets->headers, headerText, std::strlen(headerText));
    }
    const uint32_t length = uint32_t(expectedLength);
    // A length of 0 means none was announced, and the handler is then not told.
    if (length != 0 && state->downloadHandler != nullptr)
        state->downloadHandler->OnReceiveContentLength(length);
}

void OnTransferData(TransferRequestState* state, const void* bytes, uint64_t length, uint32_t expectedLength)
{
    if (state->aborted.load())
        return;
    // The body of a redirect such as 302 is dropped so that it does not end up in front of the
    // final answer's bytes; 304 does not count as a redirect here.
    if (state->responseTargets != nullptr && state->responseTargets->status != nullptr &&
        state->responseTargets->status->IsRedirect())
        return;
    if (state->downloadHandler == nullptr)
        return;
    // Announced before the append so that the buffer can reserve room first; DownloadHandlerBuffer
    // ignores a 0.
    state->downloadHandler->OnReceiveContentLength(expectedLength);
    const uint32_t count = uint32_t(length);
    if (state->downloadHandler->OnReceiveData(bytes, count) != count)
    {
        // Bytes that could not be kept must not end as a download that looks complete.
        state->errorText = "Out of memory while receiving the response body";
        ErrorString(state->errorText);
        AbortTransfer(*state);
    }
}

void OnTransferComplete(TransferRequestState* state)
{
    if (state->completionPending)
    {
        // Cleared before the call so that a repeated completion does not report the content
        // complete again.
        state->completionPending = false;
        if (state->downloadHandler != nullptr)
            state->downloadHandler->OnCompleteContent();
    }
    // From here on, late data or a late response finds no handler and is ignored.
    state->downloadHandler = nullptr;
}

void OnTransferBytesSent(TransferRequestState* state, uint64_t bytesSent, uint64_t)
{
    if (state->uploadHandler != nullptr)
        state->uploadHandler->OnBytesSent(bytesSent);
}

void AbortTransfer(TransferRequestState& state)
{
    // Without a connection there is nothing to stop, and the aborted flag stays as it was.
    if (state.connection == nullptr)
        return;
    if (gPlatform.abort != nullptr)
        gPlatform.abort(state.connection);
    // Once set, OnTransferData discards further bytes and StartTransfer refuses this state.
    state.aborted.store(true);
}

void CancelConnection(TransferRequestState& state)
{
    // Unlike AbortTransfer, this leaves the aborted flag alone, so bytes still on their way are
    // passed to the handler.
    if (state.connection != nullptr && gPlatform.abort != nullptr)
        gPlatform.abort(state.connection);
}

void WaitForTransfer(TransferRequestState& state)
{
    if (state.connection != nullptr && gPlatform.wait != nullptr)
        gPlatform.wait(state.connection);
}

bool IsConnectionFinished(TransferRequestState& state)
{
    // A transfer that never got a connection counts as finished, so an owner polling for the end
    // does not wait forever.
    if (state.connection == nullptr || gPlatform.isDone == nullptr)
        return true;
    return gPlatform.isDone(state.connection);
}

void DestroyTransferState(TransferRequestState& state)
{
    // Must come first: destroy waits until the worker has left its callbacks, which may still
    // write errorText.
    if (state.connection != nullptr && gPlatform.destroy != nullptr)
        gPlatform.destroy(state.connection);
    // A second call then finds no connection to destroy.
    state.connection = nullptr;
    // Swapping with an empty temporary gives the text's storage back, which clear() need not do.
    std::string().swap(state.errorText);
}
