#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Host/OperationQueue.h"
#include "Platform/Host/URLConnection.h"

// Asynchronous requests on an operation queue of the caller's choice.
struct NSURLConnectionExtended
{
    // Each pointer is null where the request produced nothing of that kind: no response, no
    // body (a failure), no error (a load). Valid only during the call.
    using CompletionHandler =
        std::function<void(const HostURLResponse* response, const std::vector<uint8_t>* data, const HostURLError* error)>;

    // Adds an operation to the queue that runs the request synchronously and then calls the
    // completion with its outcome, on the queue's thread.
    static void CustomSendAsynchronousRequest(HostURLRequest request, HostOperationQueue& queue,
                                              CompletionHandler completion);
};
