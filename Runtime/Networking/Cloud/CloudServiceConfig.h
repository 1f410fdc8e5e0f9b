#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvexEngine
{
namespace CloudWebService
{
// How a cloud service posts its events, as the managed configuration gives it.
struct CloudServiceConfig
{
    int32_t maxEventsPerRequest = 1;          // events of a block in one request; 0: all
    int32_t archiveMaxAgeSeconds = 2592000;   // older archived blocks are dropped unsent
    int32_t maxContinuousRequests = 20;       // requests in a row before a pause; 0: no limit
    int32_t continuousPauseSeconds = 60;      // that pause; 0: none
    std::string headerKey = "header";
    std::string eventsKey = "events";
    std::string url;
    std::vector<int32_t> retryIntervals;      // waits after consecutive failed requests
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
