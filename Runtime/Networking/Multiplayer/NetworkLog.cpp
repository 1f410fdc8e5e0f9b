/*
 * Decides whether a message passes the debug level, formats it and posts it to the log as an error
 * or a plain entry.
 */
#include "Runtime/Networking/Multiplayer/NetworkLog.h"

#include <cstdarg>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

bool NetworkLogPasses(NetworkLogLevel level, int debugLevel)
{
    switch (level)
    {
        case NetworkLogLevel::kError:
            return debugLevel >= 0;
        case NetworkLogLevel::kInfo:
            return debugLevel >= 1;
        case NetworkLogLevel::kDetail:
            return debugLevel >= 2;
        // The always forms end here, so they pass even at a negative debug level, which silences
        // kError.
        default:
            return true;
    }
}

void NetworkLog(NetworkLogLevel level, int debugLevel, int instanceID, const char* format, ...)
{
    // Tested before formatting, so a filtered message costs no string work.
    if (!NetworkLogPasses(level, debugLevel))
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatStringV(format, arguments);
    va_end(arguments);
    const bool error = level == NetworkLogLevel::kError || level == NetworkLogLevel::kAlwaysError;
    PostLogEntry(message.c_str(), 0, "", 0, error ? kLogModeError : kLogModeLog, instanceID);
}
