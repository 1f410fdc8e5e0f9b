#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace OrvexEngine
{
namespace CloudWebService
{
class SessionEventHandler;

enum CloudEventFlags : uint32_t
{
    kCloudEventCloseBlock = 1,
    kCloudEventWriteThrough = 2,
};

// One queued analytics event: the JSON text the managed client gave, its flags and the handler
// that queued it. Shared between the main thread, the cloud worker and its block by reference
// count; the last release frees it.
struct CloudEvent
{
    std::string text;
    std::string group;
    uint32_t flags = 0;
    SessionEventHandler* owner = nullptr;
    std::atomic<int32_t> referenceCount{1};

    static CloudEvent* Create(const std::string& text, uint32_t flags);
    void Retain() { referenceCount.fetch_add(1, std::memory_order_relaxed); }
    void Release();
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
