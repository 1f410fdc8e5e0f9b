/*
 * Prints formatted text to standard output after offering it to an optional hook. The variadic
 * printers come from one macro and differ only in the type they hand to PrintConsoleV.
 * PrintConsoleLines cuts a text into pieces and sends each through PrintConsole, so the hook
 * judges every line separately.
 */
#include "Runtime/CoreServices/Logging/PrintConsole.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace
{
std::atomic<ConsolePrintHook> gConsolePrintHook{nullptr};
constexpr int kPrintConsoleDefaultLineLength = 1023;

bool IsConsoleLineBreak(char c)
{
    return c == '\n' || c == '\r';
}
}

void SetConsolePrintHook(ConsolePrintHook hook)
{
    gConsolePrintHook.store(hook, std::memory_order_relaxed);
}

void PrintConsoleV(LogType type, const char* format, va_list arguments)
{
    ConsolePrintHook hook = gConsolePrintHook.load(std::memory_order_relaxed);
    if (hook != nullptr)
    {
        va_list hookArguments;
        // The hook may read its arguments to the end; the copy leaves the original list intact for
        // vfprintf.
        va_copy(hookArguments, arguments);
        int keep = hook(type, format, hookArguments);
        va_end(hookArguments);
        if (keep == 0)
            return;
    }
    vfprintf(stdout, format, arguments);
    // Without the flush, buffered output could be lost when the process ends abnormally.
    fflush(stdout);
}

#define ORVEX_DEFINE_CONSOLE_PRINTER(name, type)    \
    void name(const char* format, ...)              \
    {                                               \
        va_list arguments;                          \
        va_start(arguments, format);                \
        PrintConsoleV((type), format, arguments);   \
        va_end(arguments);                          \
    }

ORVEX_DEFINE_CONSOLE_PRINTER(PrintConsole, kLogTypePlainText)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintConsoleLog, kLogTypeLog)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintConsoleWarning, kLogTypeWarning)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintConsoleAssert, kLogTypeAssert)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintConsoleError, kLogTypeError)

#undef ORVEX_DEFINE_CONSOLE_PRINTER

void PrintConsoleLines(const char* text, int maxLineLength)
{
    if (text == nullptr)
        return;
    // A limit below one would never advance; treat it like "no limit given".
    size_t limit = maxLineLength < 1 ? kPrintConsoleDefaultLineLength : static_cast<size_t>(maxLineLength);
    const char* position = text;
    // Runs of line breaks are skipped here and after each line, so blank lines are never printed.
    while (IsConsoleLineBreak(*position))
        ++position;
    std::string line;
    while (*position != '\0')
    {
        const char* start = position;
        // With a limit of 4, "abcdef\n\ngh" prints as "abcd", "ef" and "gh".
        while (*position != '\0' && !IsConsoleLineBreak(*position) && static_cast<size_t>(position - start) < limit)
            ++position;
        line.assign(start, position);
        // Passing the line as an argument keeps percent signs in it from being read as
        // conversions.
        PrintConsole("%s\n", line.c_str());
        while (IsConsoleLineBreak(*position))
            ++position;
    }
}
