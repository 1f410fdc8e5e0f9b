/*
 * Delivers each log entry to its receivers in a fixed order: listeners, print callbacks, the
 * console, then the final hook. PostLogEntry first lets the preprocess hook supply stack traces
 * and then calls BroadcastLogEntry, which can also be called directly with finished traces. A
 * per-thread flag stops an entry logged during delivery from being delivered in turn. The hooks
 * and the stack trace setting are atomics shared by all threads.
 */
#include "Runtime/CoreServices/Logging/LogAssert.h"

#include <atomic>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogModeClassification.h"
#include "Runtime/CoreServices/Logging/LogPrintCallbacks.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"

namespace
{
std::atomic<LogPreprocessHook> gLogPreprocessHook{nullptr};
std::atomic<LogFinalHook> gLogFinalHook{nullptr};
std::atomic<int> gStackTraceLogType{1};

// Set while this thread delivers an entry: whatever a listener or hook logs meanwhile is dropped.
thread_local bool tDeliveringLogEntry = false;

// Does not nest: the destructor clears the flag instead of restoring it, so a scope may only be
// opened after the flag was found clear.
class LogDeliveryScope
{
public:
    LogDeliveryScope() { tDeliveringLogEntry = true; }
    ~LogDeliveryScope() { tDeliveringLogEntry = false; }
    LogDeliveryScope(const LogDeliveryScope&) = delete;
    LogDeliveryScope& operator=(const LogDeliveryScope&) = delete;
};

const char* LogTextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The message must not be null. Only a null trace is left out: an empty one still turns "abc" into
// "abc\n", which PrintLogEntryToConsole counts as multi-line.
std::string LogTextWithTrace(const char* message, const char* stackTrace)
{
    std::string text(message);
    if (stackTrace != nullptr)
    {
        text += '\n';
        text += stackTrace;
    }
    return text;
}

void NotifyLogListeners(const std::string& message, const char* processedStackTrace, LogType type)
{
    const std::string stackTrace(LogTextOrEmpty(processedStackTrace));
    const bool onMainThread = CurrentThreadIsMainThread();
    GetGlobalCallbacks().logMessage.Invoke(message, stackTrace, type, onMainThread);
}

// The attribute has the compiler check the arguments from the third on against the format.
void PrintConsoleAs(LogType printerType, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintConsoleAs(LogType printerType, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintConsoleV(printerType, format, arguments);
    va_end(arguments);
}

void PrintLogEntryToConsole(const char* message, const std::string& consoleText, int errorNumber,
                            const char* file, int line, LogMode mode)
{
    const LogType printer = ConsolePrinterTypeOfMode(mode);
    const bool multiLine = consoleText.find('\n') != std::string::npos;
    // An error number always brings the location with it, as in "text (Error: 5 Filename: a.cpp
    // Line: 12)".
    if (errorNumber != 0)
    {
        const char* format = multiLine ? "%s \n(Error: %i Filename: %s Line: %i)\n\n"
                                       : "%s (Error: %i Filename: %s Line: %i)\n";
        PrintConsoleAs(printer, format, consoleText.c_str(), errorNumber, file, line);
    }
    else if (GetStackTraceLogType() != 0 || (mode & 0x300) != 0)
    {
        const char* format = multiLine ? "%s \n(Filename: %s Line: %i)\n\n" : "%s (Filename: %s Line: %i)\n";
        PrintConsoleAs(printer, format, consoleText.c_str(), file, line);
    }
    else
    {
        // Prints the bare message, without the trace in consoleText. It goes through "%s", so
        // percent signs in it are printed as they are.
        PrintConsoleAs(printer, "%s\n", message);
    }
}
}

// Another thread may have loaded the old hook just before and still be calling it after this
// returns, so the old function must stay callable.
void SetLogPreprocessHook(LogPreprocessHook hook)
{
    gLogPreprocessHook.store(hook, std::memory_order_relaxed);
}

void SetLogFinalHook(LogFinalHook hook)
{
    gLogFinalHook.store(hook, std::memory_order_relaxed);
}

// Only 0 is told apart here: it drops the stack traces.
void SetStackTraceLogType(int type)
{
    gStackTraceLogType.store(type, std::memory_order_relaxed);
}

int GetStackTraceLogType()
{
    return gStackTraceLogType.load(std::memory_order_relaxed);
}

void RegisterLogListener(LogListener listener)
{
    GetGlobalCallbacks().logMessage.Register(listener);
}

void UnregisterLogListener(LogListener listener)
{
    GetGlobalCallbacks().logMessage.Unregister(listener);
}

void PostLogEntry(const char* message, int errorNumber, const char* file, int line, LogMode mode, int instanceID,
                  int identifier, int64_t reserved)
{
    message = LogTextOrEmpty(message);
    std::string fileText(LogTextOrEmpty(file));
    std::string processedStackTrace;
    std::string fullStackTrace;
    // Loaded once, so the null test and the call use the same pointer. Without a hook both traces
    // stay empty.
    if (LogPreprocessHook hook = gLogPreprocessHook.load(std::memory_order_relaxed))
        hook(std::string(message), processedStackTrace, fullStackTrace, errorNumber, fileText, line, mode,
             instanceID);
    // Tested after the hook, so whatever traces it supplied are dropped as well.
    if (GetStackTraceLogType() == 0)
    {
        processedStackTrace.clear();
        fullStackTrace.clear();
    }
    BroadcastLogEntry(message, processedStackTrace.c_str(), fullStackTrace.c_str(), errorNumber, fileText.c_str(),
                      line, mode, instanceID, identifier, reserved);
}

void BroadcastLogEntry(const char* message, const char* processedStackTrace, const char* fullStackTrace,
                       int errorNumber, const char* file, int line, LogMode mode, int instanceID, int identifier,
                       int64_t reserved)
{
    // PostLogEntry has no such test, so its preprocess hook still runs for an entry that is
    // dropped here.
    if (tDeliveringLogEntry)
        return;
    LogDeliveryScope delivering;

    message = LogTextOrEmpty(message);
    file = LogTextOrEmpty(file);
    const LogType type = LogTypeOfMode(mode);
    const std::string messageText(message);
    NotifyLogListeners(messageText, processedStackTrace, type);

    // The console gets the full trace, listeners and the final hook get the processed one, and the
    // print callbacks get none.
    const std::string consoleText = LogTextWithTrace(message, fullStackTrace);
    if (errorNumber != 0)
        InvokeLogPrintCallbacks(type, "%s (Error: %d)\n\n", message, errorNumber);
    else
        InvokeLogPrintCallbacks(type, "%s\n\n", message);

    PrintLogEntryToConsole(message, consoleText, errorNumber, file, line, mode);

    if (LogFinalHook finalHook = gLogFinalHook.load(std::memory_order_relaxed))
    {
        const std::string finalText = LogTextWithTrace(message, processedStackTrace);
        // The text lives only until the hook returns, so a hook that keeps it must copy it.
        finalHook(finalText.c_str(), errorNumber, file, line, mode, instanceID, identifier, reserved);
    }
}

void CleanupLogging()
{
    CleanupLogPrintCallbacks();
}
