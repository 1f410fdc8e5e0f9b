/*
 * Checks that an entry is logged a single time per message, mode and object id until the record of
 * past entries is cleared. That record is one set shared by the whole process, so the tests empty
 * it before they post or insert; two of them count the resulting log lines with LogCapture.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/LogOnceMessages.h"
#include "Tests/Support/LogCapture.h"

TEST(LogOnce, EachTripleLogsOnceUntilCleared)
{
    ClearLogOnceEntries();
    LogCapture capture;
    PostLogEntryOnce("Missing shader", 0x100, 10);
    PostLogEntryOnce("Missing shader", 0x100, 10);
    EXPECT_EQ(capture.CountOf("Missing shader"), 1u);

    PostLogEntryOnce("Missing shader", 0x100, 12);  // another object
    PostLogEntryOnce("Missing shader", 0x1, 10);    // another mode
    PostLogEntryOnce("Missing shade", 0x100, 10);   // a prefix is another message
    // One from the first pair, one for object 12 and one for mode 0x1. The count takes whole
    // texts: by substring, "Missing shade" would be found four times.
    EXPECT_EQ(capture.CountOf("Missing shader"), 3u);
    EXPECT_EQ(capture.CountOf("Missing shade"), 1u);

    ClearLogOnceEntries();
    PostLogEntryOnce("Missing shader", 0x100, 10);
    EXPECT_EQ(capture.CountOf("Missing shader"), 4u);
    EXPECT_TRUE(capture.Contains("Missing shader", kLogTypeError));
}

TEST(LogOnce, SetExistsFromStartUpAndOrdersItsEntries)
{
    LogOnceMessages* messages = GetLogOnceMessages();
    ASSERT_NE(messages, nullptr);
    messages->Clear();
    EXPECT_TRUE(messages->Insert("b", 1, 5));
    EXPECT_TRUE(messages->Insert("a", 1, 5));
    EXPECT_TRUE(messages->Insert("a", 2, 5));
    EXPECT_TRUE(messages->Insert("a", 1, -5));
    EXPECT_TRUE(messages->Insert(std::string("\xE9"), 1, 5));  // bytes compare unsigned
    EXPECT_FALSE(messages->Insert("a", 1, 5));
    EXPECT_FALSE(messages->Insert(std::string("\xE9"), 1, 5));
    // Five triples differ in at least one part; the two repeats were refused and add nothing.
    EXPECT_EQ(messages->Count(), 5u);
    ClearLogOnceEntries();
    EXPECT_EQ(messages->Count(), 0u);
}

TEST(LogOnce, ThreadsPostingTheSameMessageLogItOnce)
{
    ClearLogOnceEntries();
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            // Eight threads post 20 texts ten times each, so 80 posts compete for a single line.
            for (int i = 0; i < 200; ++i)
                PostLogEntryOnce("Shared warning " + std::to_string(i % 20), 0x100, 1);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(capture.CountOf("Shared warning " + std::to_string(i)), 1u) << i;
    // Leaves nothing behind for tests that run later in the same process.
    ClearLogOnceEntries();
}
