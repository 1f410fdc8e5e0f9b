/*
 * Captures what the console printers emit by installing a print hook, then checks the log types
 * and texts. RecordConsolePrints points a global at a local list, installs the hook, runs the
 * prints and undoes both before it returns the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
// The hook is a plain function with no context argument, so it finds its list here; null outside a
// recording.
std::vector<std::pair<LogType, std::string>>* gConsolePrintsForLinesTest = nullptr;

int RecordConsolePrintForLinesTest(LogType type, const char* format, va_list arguments)
{
    // Formatted at once, because the argument list is valid only during the call.
    gConsolePrintsForLinesTest->emplace_back(type, FormatStringV(format, arguments));
    return 0;
}

std::vector<std::pair<LogType, std::string>> RecordConsolePrints(void (*print)())
{
    std::vector<std::pair<LogType, std::string>> prints;
    gConsolePrintsForLinesTest = &prints;
    SetConsolePrintHook(&RecordConsolePrintForLinesTest);
    print();
    SetConsolePrintHook(nullptr);
    gConsolePrintsForLinesTest = nullptr;
    return prints;
}
}

TEST(PrintConsole, EachPrinterUsesItsConsoleType)
{
    auto prints = RecordConsolePrints([] {
        PrintConsole("%d", 5);
        PrintConsoleLog("%s", "l");
        PrintConsoleWarning("w");
        PrintConsoleAssert("a");
        PrintConsoleError("e");
    });
    ASSERT_EQ(prints.size(), 5u);
    const LogType expected[] = {kLogTypePlainText, kLogTypeLog, kLogTypeWarning, kLogTypeAssert, kLogTypeError};
    for (size_t i = 0; i < prints.size(); ++i)
        EXPECT_EQ(prints[i].first, expected[i]) << i;
    EXPECT_EQ(prints[0].second, "5");
    EXPECT_EQ(prints[1].second, "l");
}

TEST(PrintConsole, LongLineIsCutInto1023CharacterPieces)
{
    // Static, because a lambda passed as a plain function pointer cannot capture a local.
    static std::string text;
    text = std::string(3000, 'x');
    auto prints = RecordConsolePrints([] { PrintConsoleLines(text.c_str(), -1); });
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0].second, std::string(1023, 'x') + "\n");
    EXPECT_EQ(prints[1].second, std::string(1023, 'x') + "\n");
    // 3000 - 2 * 1023 = 954 characters remain for the last piece.
    EXPECT_EQ(prints[2].second, std::string(954, 'x') + "\n");
    EXPECT_EQ(prints[0].first, kLogTypePlainText);
}

TEST(PrintConsole, LinesSkipBreakRunsAndHonourTheGivenLength)
{
    auto prints = RecordConsolePrints([] { PrintConsoleLines("\r\n\nfirst\r\n\r\nsecond line\rthird", 6); });
    std::vector<std::string> texts;
    for (auto& print : prints)
        texts.push_back(print.second);
    // With a limit of 6, "first" fits whole, "second line" splits after six characters, and a run
    // such as \r\n\r\n yields no empty line.
    const std::vector<std::string> expected = {"first\n", "second\n", " line\n", "third\n"};
    EXPECT_EQ(texts, expected);

    // A length below one cannot make progress; it prints like -1 instead of hanging.
    auto zeroLength = RecordConsolePrints([] { PrintConsoleLines("ab\ncd", 0); });
    ASSERT_EQ(zeroLength.size(), 2u);
    EXPECT_EQ(zeroLength[1].second, "cd\n");
}
