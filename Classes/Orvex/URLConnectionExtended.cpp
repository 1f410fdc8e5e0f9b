/*
 * Turns a blocking request into an asynchronous one by running it as an operation on the caller's
 * queue.
 */
#include "Classes/Orvex/URLConnectionExtended.h"

#include <utility>

void NSURLConnectionExtended::CustomSendAsynchronousRequest(HostURLRequest request, HostOperationQueue& queue,
                                                            CompletionHandler completion)
{
    // Request and completion are moved into the operation, which may run after the caller has
    // returned.
    queue.AddOperation([request = std::move(request), completion = std::move(completion)] {
        const HostURLConnection::SynchronousResult result = HostURLConnection::SendSynchronousRequest(request);
        if (!completion)
            return;
        completion(result.hasResponse ? &result.response : nullptr, result.failed ? nullptr : &result.data,
                   result.failed ? &result.error : nullptr);
    });
}
