#include "Tests/Support/LogCapture.h"

#include <mutex>

#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
LogCapture* gActiveCapture = nullptr;
std::mutex gCaptureMutex;  // logging may come from any thread
}

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    gActiveCapture = this;
    RegisterLogListener(&LogCapture::OnLog);
    SetConsolePrintHook(&LogCapture::OnConsole);
}

LogCapture::~LogCapture()
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    UnregisterLogListener(&LogCapture::OnLog);
    SetConsolePrintHook(nullptr);
    gActiveCapture = nullptr;
}

void LogCapture::OnLog(const std::string& message, const std::string&, LogType type, bool)
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    if (gActiveCapture)
        gActiveCapture->m_Entries.push_back({message, type});
}

int LogCapture::OnConsole(LogType, const char* format, va_list arguments)
{
    std::string text = FormatStringV(format, arguments);
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    if (gActiveCapture)
        gActiveCapture->m_Console += text;
    return 0;
}

size_t LogCapture::CountOf(const std::string& message) const
{
    size_t count = 0;
    for (const CapturedLog& entry : m_Entries)
        count += entry.message == message ? 1 : 0;
    return count;
}

bool LogCapture::Contains(const std::string& message, LogType type) const
{
    for (const CapturedLog& entry : m_Entries)
        if (entry.message == message && entry.type == type)
            return true;
    return false;
}

bool LogCapture::ContainsSubstring(const std::string& part) const
{
    for (const CapturedLog& entry : m_Entries)
        if (entry.message.find(part) != std::string::npos)
            return true;
    return false;
}

void LogCapture::Clear()
{
    m_Entries.clear();
    m_Console.clear();
}

std::vector<std::string> LogCapture::ErrorMessages() const
{
    std::vector<std::string> errors;
    for (const CapturedLog& entry : m_Entries)
        if (entry.type == kLogTypeError || entry.type == kLogTypeException || entry.type == kLogTypeAssert)
            errors.push_back(entry.message);
    return errors;
}
