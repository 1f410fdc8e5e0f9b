#pragma once

#include <string>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"

struct CapturedLog
{
    std::string message;
    LogType type;
};

// Records every log entry (message, type) and the console text while it lives, and keeps
// the console quiet. One capture at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<CapturedLog>& Entries() const { return m_Entries; }
    size_t Count() const { return m_Entries.size(); }
    size_t CountOf(const std::string& message) const;
    bool Contains(const std::string& message, LogType type) const;
    bool ContainsSubstring(const std::string& part) const;
    // The messages of the errors, exceptions and failed asserts, in order.
    std::vector<std::string> ErrorMessages() const;
    const std::string& ConsoleText() const { return m_Console; }
    void Clear();

private:
    static void OnLog(const std::string& message, const std::string& stackTrace, LogType type, bool onMainThread);
    static int OnConsole(LogType type, const char* format, va_list arguments);

    std::vector<CapturedLog> m_Entries;
    std::string m_Console;
};
