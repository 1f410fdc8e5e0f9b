/*
 * Answers queries about the program's arguments by scanning the array that ParseCommandLine
 * stored. Before that call the count is zero, so every option reads as absent. Three switches are
 * looked up once and kept as flags, while other queries scan again each time.
 */
#include "Runtime/CoreServices/CommandLine/CommandLine.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"

namespace
{
int s_ArgumentCount = 0;
const char* const* s_Arguments = nullptr;
bool s_BatchMode = false;
bool s_Automated = false;
bool s_RunNativeTests = false;

bool IsCommandLineOptionNamed(const char* argument, const char* name)
{
    return argument != nullptr && argument[0] == '-' && CompareIgnoreCase(argument + 1, name) == 0;
}

int FindCommandLineOption(const char* name)
{
    // The first match wins, so values after a repeated option are not seen.
    for (int i = 0; i < s_ArgumentCount; ++i)
        if (IsCommandLineOptionNamed(s_Arguments[i], name))
            return i;
    return -1;
}

void ApplyStackTraceLogTypeOption()
{
    if (!HasCommandLineArgument("stackTraceLogType"))
        return;
    // Unlike option names, these values are matched with exact case; any other value leaves the
    // setting as it was.
    std::string value = GetCommandLineArgumentValue("stackTraceLogType");
    if (value == "None")
        SetStackTraceLogType(0);
    else if (value == "ScriptOnly")
        SetStackTraceLogType(1);
    else if (value == "Full")
        SetStackTraceLogType(2);
}
}  // namespace

void ParseCommandLine(int argc, const char* const* argv)
{
    // The arguments must be stored before the lookups below, which read them. A null array counts
    // as no arguments.
    s_ArgumentCount = argv != nullptr && argc > 0 ? argc : 0;
    s_Arguments = argv;
    s_BatchMode = HasCommandLineArgument("batchmode");
    s_Automated = HasCommandLineArgument("automated");
    s_RunNativeTests = HasCommandLineArgument("runNativeTests");
    ApplyStackTraceLogTypeOption();
}

bool HasCommandLineArgument(const char* name)
{
    return FindCommandLineOption(name) >= 0;
}

std::vector<std::string> GetCommandLineArgumentValues(const char* name)
{
    std::vector<std::string> values;
    int option = FindCommandLineOption(name);
    if (option < 0)
        return values;
    for (int i = option + 1; i < s_ArgumentCount; ++i)
    {
        const char* argument = s_Arguments[i];
        // A negative number such as "-5" also ends the list.
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

std::string GetCommandLineArgumentValue(const char* name)
{
    std::vector<std::string> values = GetCommandLineArgumentValues(name);
    // An absent option and one without a value both give "".
    return values.empty() ? std::string() : values.front();
}

bool IsInteractiveRun()
{
    return !s_BatchMode && !s_Automated;
}

bool ShouldRunNativeTests()
{
    return s_RunNativeTests;
}
