/*
 * Checks that FormatString returns both a short text and one of 2001 characters whole, and that
 * LogCapture records an error's text and type.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Tests/Support/LogCapture.h"

TEST(FormatString, FormatsShortAndLongTexts)
{
    EXPECT_EQ(FormatString("%d-%s", 7, "x"), "7-x");
    std::string longText(2000, 'a');
    EXPECT_EQ(FormatString("%s!", longText.c_str()), longText + "!");
}

TEST(LogCapture, RecordsMessageAndType)
{
    LogCapture capture;
    ErrorString("broken");
    EXPECT_TRUE(capture.Contains("broken", kLogTypeError));
}
