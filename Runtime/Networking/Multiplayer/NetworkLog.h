#pragma once

#include <string>

// The networking's log levels. Errors are posted while the debug level is 0 or more,
// information from 1, details from 2; the "always" forms are posted at every level.
enum class NetworkLogLevel
{
    kError,
    kInfo,
    kDetail,
    kAlwaysError,
    kAlwaysLog,
};

bool NetworkLogPasses(NetworkLogLevel level, int debugLevel);
void NetworkLog(NetworkLogLevel level, int debugLevel, int instanceID, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
