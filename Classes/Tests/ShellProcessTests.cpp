/*
 * Checks the shell's two ways of reporting trouble: an uncaught exception is logged and ends the
 * process, while a failed ShellAssert is logged and returns.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "Classes/ShellProcess.h"

namespace
{
void ThrowTheReason()
{
    throw std::runtime_error("the reason");
}

// Nothing may leave it: an exception that does ends the process through the terminate handler.
void RunWithoutCatching() noexcept
{
    ThrowTheReason();
}
}  // namespace

TEST(ShellProcessDeathTest, AnUncaughtExceptionIsLoggedWithItsReasonBeforeTheProcessEnds)
{
    // This style runs the test program anew for the dying part, so threads of other tests cannot
    // disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ShellInstallExceptionHandler();
            RunWithoutCatching();
        },
        "Uncaught exception: .*runtime_error: the reason\n");
}

TEST(ShellProcess, ABrokenShellRuleIsReportedAndTheShellCarriesOn)
{
    testing::internal::CaptureStderr();
    // A rule that holds prints nothing, so the captured text is the second call's line alone.
    ShellAssert(true, "never shown");
    ShellAssert(false, "animationFrameInterval >= 1");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Assertion failure: animationFrameInterval >= 1\n");
}
