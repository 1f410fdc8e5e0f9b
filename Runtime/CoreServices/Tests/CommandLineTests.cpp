/*
 * Checks how options and their values are found on the command line, how the stack trace setting
 * is read from it, and how the system copy buffer stores text. ParseCommandLine fills state shared
 * by the whole process, which the query functions then read. The fixture therefore parses fresh
 * arguments through Parse and clears that state after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/CommandLine/SystemCopyBuffer.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"

namespace
{
// Parses a command line that stays alive for the test, and puts the process state back.
class CommandLineTests : public testing::Test
{
protected:
    void SetUp() override { m_SavedStackTraceLogType = GetStackTraceLogType(); }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the argument strings still exist
        // while the parsed state is replaced.
        ParseCommandLine(0, nullptr);
        SetStackTraceLogType(m_SavedStackTraceLogType);
    }

    void Parse(std::vector<std::string> arguments)
    {
        // The pointers taken below point into these strings, so m_Texts has to be filled first and
        // left alone while they are in use.
        m_Texts = std::move(arguments);
        m_Pointers.clear();
        for (const std::string& text : m_Texts)
            m_Pointers.push_back(text.c_str());
        ParseCommandLine(int(m_Pointers.size()), m_Pointers.data());
    }

private:
    std::vector<std::string> m_Texts;
    std::vector<const char*> m_Pointers;
    int m_SavedStackTraceLogType = 1;
};
}  // namespace

TEST_F(CommandLineTests, OptionsNeedTheDashAndIgnoreCase)
{
    struct Case
    {
        std::vector<std::string> arguments;
        bool interactive;
        bool nativeTests;
    };
    // A single leading dash is part of the match, so "--batchmode" does not count. Running native
    // tests leaves the run interactive, unlike -batchmode and -Automated.
    const Case cases[] = {
        {{"/app/player"}, true, false},
        {{"/app/player", "-BATCHMODE"}, false, false},
        {{"/app/player", "batchmode"}, true, false},
        {{"/app/player", "-Automated"}, false, false},
        {{"/app/player", "-runnativetests"}, true, true},
        {{"-batchmode"}, false, false},  // the program path is an argument too
        {{"/app/player", "--batchmode"}, true, false},
    };
    for (const Case& c : cases)
    {
        Parse(c.arguments);
        EXPECT_EQ(IsInteractiveRun(), c.interactive) << c.arguments.back();
        EXPECT_EQ(ShouldRunNativeTests(), c.nativeTests) << c.arguments.back();
    }
}

TEST_F(CommandLineTests, ValuesRunUpToTheNextOption)
{
    // "-OPT" names the same option as "-opt", but the first occurrence wins, so "z" is not among
    // the values.
    Parse({"/app/player", "-opt", "a", "b", "-x", "c", "-OPT", "z"});
    EXPECT_EQ(GetCommandLineArgumentValues("opt"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetCommandLineArgumentValue("opt"), "a");
    EXPECT_EQ(GetCommandLineArgumentValues("x"), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(GetCommandLineArgumentValues("missing").empty());
    EXPECT_EQ(GetCommandLineArgumentValue("missing"), "");

    // An option without a value and a missing option both give an empty string; only
    // HasCommandLineArgument tells them apart.
    Parse({"/app/player", "-flag", "-other"});
    EXPECT_TRUE(HasCommandLineArgument("flag"));
    EXPECT_EQ(GetCommandLineArgumentValue("flag"), "");
}

TEST_F(CommandLineTests, StackTraceLogTypeTakesOnlyItsExactNames)
{
    struct Case
    {
        const char* value;
        int expected;
    };
    // Option names ignore case but these values do not: "none" and "FULL" end at 1, the setting
    // made before the parse.
    const Case cases[] = {{"None", 0}, {"ScriptOnly", 1}, {"Full", 2}, {"none", 1}, {"FULL", 1}};
    for (const Case& c : cases)
    {
        SetStackTraceLogType(1);
        Parse({"/app/player", "-stackTraceLogType", c.value});
        EXPECT_EQ(GetStackTraceLogType(), c.expected) << c.value;
    }
    SetStackTraceLogType(2);
    Parse({"/app/player", "-stackTraceLogType"});
    EXPECT_EQ(GetStackTraceLogType(), 2) << "no value leaves it alone";
}

TEST_F(CommandLineTests, EmptyCommandLineHasNoOptions)
{
    ParseCommandLine(0, nullptr);
    EXPECT_FALSE(HasCommandLineArgument("batchmode"));
    EXPECT_TRUE(IsInteractiveRun());
}

TEST(SystemCopyBufferTests, HoldsTheLastTextSet)
{
    // A copy of the user's text, put back at the end because the buffer outlives the test.
    std::string saved = GetSystemCopyBuffer();
    SetSystemCopyBuffer("copied text");
    EXPECT_EQ(GetSystemCopyBuffer(), "copied text");
    SetSystemCopyBuffer(nullptr);
    EXPECT_EQ(GetSystemCopyBuffer(), "");
    SetSystemCopyBuffer(saved.c_str());
}
