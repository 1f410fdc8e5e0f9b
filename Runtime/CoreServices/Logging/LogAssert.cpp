// Interim delivery to standard output; the full logging path replaces it.
#include "Runtime/CoreServices/Logging/LogAssert.h"

#include <cstdio>

#include "Runtime/CoreServices/Threads/CurrentThread.h"

namespace
{
LogListener gListeners[64];
int gListenerCount = 0;
ConsolePrintHook gConsoleHook = nullptr;

void PrintConsoleLine(LogType type, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    if (gConsoleHook == nullptr || gConsoleHook(type, format, arguments) != 0)
    {
        va_list again;
        va_start(again, format);
        vprintf(format, again);
        va_end(again);
        fflush(stdout);
    }
    va_end(arguments);
}
}

void RegisterLogListener(LogListener listener)
{
    if (gListenerCount < 64)
        gListeners[gListenerCount++] = listener;
}

void UnregisterLogListener(LogListener listener)
{
    for (int i = 0; i < gListenerCount; ++i)
        if (gListeners[i] == listener)
        {
            gListeners[i] = gListeners[--gListenerCount];
            return;
        }
}

void SetConsolePrintHook(ConsolePrintHook hook)
{
    gConsoleHook = hook;
}

void PostLogEntry(const char* message, int errorNumber, const char* file, int line, LogMode mode, int instanceID,
                  int identifier, int64_t reserved)
{
    BroadcastLogEntry(message, nullptr, nullptr, errorNumber, file, line, mode, instanceID, identifier, reserved);
}

void BroadcastLogEntry(const char* message, const char*, const char*, int, const char* file, int line, LogMode mode,
                       int, int, int64_t)
{
    LogType type = (mode & 0x20000) ? kLogTypeException : (mode & 0x102951) ? kLogTypeError
                 : (mode & 0x200002) ? kLogTypeAssert : (mode & 0x1280) ? kLogTypeWarning : kLogTypeLog;
    for (int i = 0; i < gListenerCount; ++i)
        gListeners[i](message, std::string(), type, CurrentThreadIsMainThread());
    PrintConsoleLine(type, "%s (Filename: %s Line: %i)\n", message, file, line);
}

void PostLogEntryOnce(const std::string& message, LogMode mode, int instanceID)
{
    PostLogEntry(message.c_str(), 0, "", 0, mode, instanceID);
}

void ClearLogOnceEntries() {}
