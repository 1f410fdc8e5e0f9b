/*
 * Holds one process-wide creator function in an atomic pointer and forwards each request to the
 * one stored last.
 */
#include "Runtime/Networking/WebTransferCreator.h"

#include <atomic>

#include "Runtime/CoreServices/Logging/LogAssert.h"

namespace
{
// Installed at start-up, read by the main thread and the cloud worker.
std::atomic<WebTransferCreator> gWebTransferCreator{nullptr};
}  // namespace

void SetWebTransferCreator(WebTransferCreator creator)
{
    gWebTransferCreator.store(creator, std::memory_order_release);
}

WWW* CreateWebTransfer(const char* url, const void* body, int32_t length, const WWW::RequestHeaders& headers)
{
    // Read once, so the null test and the call use the same pointer even if another thread stores
    // meanwhile.
    const WebTransferCreator creator = gWebTransferCreator.load(std::memory_order_acquire);
    if (creator == nullptr)
    {
        ErrorString("No web transfer is installed: the request is not made");
        return nullptr;
    }
    // Always uncached, with zero cache key halves and expected checksum.
    return creator(url, body, length, headers, false, 0, 0, 0);
}
