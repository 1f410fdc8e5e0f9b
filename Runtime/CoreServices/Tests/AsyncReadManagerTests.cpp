/*
 * Runs the asynchronous file reader against in-memory files and checks the status, the bytes and
 * the exact sequence of opens and closes. A test fills in a command, requests it and waits, while
 * a worker thread carries it out through the fake file functions and sets its status. The command
 * and its buffer belong to the test and must outlive the request, so they are not released before
 * completion. The fixture installs the fake functions before it creates the manager and removes
 * them after destroying it. Later tests look at how the worker falls asleep and wakes.
 */
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/AsyncRead/StreamedResource.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// In-memory files that record every open and close; touched by the worker thread only while a
// test waits for it.
struct FakeOpenFile
{
    std::string path;
};

std::map<std::string, std::string> gFakeFileContents;
std::vector<std::string> gFakeFileEvents;

// The attempt is recorded before the lookup, so failed opens appear in the events too. A null
// result means the file cannot be opened; otherwise the handle lives until FakeClose deletes it.
void* FakeOpenForRead(const char* path)
{
    gFakeFileEvents.push_back(std::string("open ") + path);
    if (gFakeFileContents.count(path) == 0)
        return nullptr;
    return new FakeOpenFile{path};
}

uint64_t FakeReadAt(void* file, uint64_t offset, void* buffer, uint64_t size)
{
    const std::string& content = gFakeFileContents[static_cast<FakeOpenFile*>(file)->path];
    // Besides reporting the end of the file, this keeps the unsigned subtraction below from
    // wrapping round to a huge count.
    if (offset >= content.size())
        return 0;
    uint64_t available = std::min<uint64_t>(size, content.size() - offset);
    std::memcpy(buffer, content.data() + offset, size_t(available));
    return available;
}

void FakeClose(void* file)
{
    gFakeFileEvents.push_back("close " + static_cast<FakeOpenFile*>(file)->path);
    delete static_cast<FakeOpenFile*>(file);
}

const AsyncReadFileOperations kFakeFileOperations = {&FakeOpenForRead, &FakeReadAt, &FakeClose};

class AsyncReadManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gFakeFileContents.clear();
        gFakeFileEvents.clear();
        // Each text has 18 characters: "of file" starts at offset 9 and "file N" at offset 12,
        // which the ranges in the tests rely on.
        for (int i = 1; i <= 6; ++i)
            gFakeFileContents["file" + std::to_string(i)] = "contents of file " + std::to_string(i);
        // Set before the manager exists, so its worker finds the fake functions from its first
        // request on.
        SetAsyncReadFileOperations(&kFakeFileOperations);
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        // The manager goes first, so that its worker is stopped before the functions it calls are
        // taken away.
        DestroyAsyncReadManager();
        SetAsyncReadFileOperations(nullptr);
    }

    // Reads the whole range and waits; answers the final status.
    int32_t Read(const std::string& path, uint64_t offset, uint64_t size, char* buffer)
    {
        // The command is a local that the worker writes to, so this method must not return before
        // the wait is over.
        AsyncReadCommand command;
        command.path = path;
        command.offset = offset;
        command.size = size;
        command.buffer = buffer;
        AsyncReadRequest(command);
        AsyncReadWaitForCompletion(command);
        return command.status.load();
    }
};
}

TEST_F(AsyncReadManagerTest, WaitingOnACommandNeverRequestedReturnsAtOnce)
{
    AsyncReadCommand command;
    EXPECT_EQ(command.status.load(), AsyncReadCommand::kStatusIdle);
    // The wait lasts only while a command is queued. An idle one has nobody to finish it, so
    // treating it as pending would hang here.
    AsyncReadWaitForCompletion(command);
    EXPECT_EQ(command.status.load(), AsyncReadCommand::kStatusIdle);
}

TEST_F(AsyncReadManagerTest, ReadsTheRequestedRange)
{
    // One byte longer than the read and zeroed, so the seven characters end up as a terminated
    // string.
    char buffer[8] = {};
    EXPECT_EQ(Read("file3", 9, 7, buffer), AsyncReadCommand::kStatusDone);
    EXPECT_EQ(std::string(buffer), "of file");
    EXPECT_EQ(Read("file3", 0, 0, buffer), AsyncReadCommand::kStatusDone);   // 0 bytes of an openable file
    // A second read of the same file does not reopen it.
    EXPECT_EQ(gFakeFileEvents, (std::vector<std::string>{"open file3"}));
}

TEST_F(AsyncReadManagerTest, SixFilesInTurnReopenTheLeastRecentlyUsed)
{
    char buffer[4];
    for (int i = 1; i <= 6; ++i)
        ASSERT_EQ(Read("file" + std::to_string(i), 0, 4, buffer), AsyncReadCommand::kStatusDone);
    // Five files stay open at once. Opening file6 closes file1, the one unused for longest; asking
    // for file1 again then closes file2. The events also show that the old file is closed before
    // the new one is opened.
    ASSERT_EQ(Read("file1", 0, 4, buffer), AsyncReadCommand::kStatusDone);
    EXPECT_EQ(gFakeFileEvents, (std::vector<std::string>{"open file1", "open file2", "open file3", "open file4",
                                                         "open file5", "close file1", "open file6", "close file2",
                                                         "open file1"}));
}

TEST_F(AsyncReadManagerTest, AnUnopenablePathFailsAndIsReportedOncePerAttempt)
{
    LogCapture log;
    char buffer[4];
    EXPECT_EQ(Read("missing", 0, 4, buffer), AsyncReadCommand::kStatusFailed);
    // A failed open is not remembered: the second request tries again and logs again, hence the
    // count of 2.
    EXPECT_EQ(Read("missing", 0, 4, buffer), AsyncReadCommand::kStatusFailed);
    EXPECT_EQ(log.CountOf("Could not open file missing for read"), 2u);
    EXPECT_TRUE(log.Contains("Could not open file missing for read", kLogTypeError));
}

TEST_F(AsyncReadManagerTest, AShortReadFailsAndKeepsWhatWasRead)
{
    char buffer[32];
    // The filler shows where writing stopped. From offset 12 only 6 of the 10 bytes exist, so
    // "file 2" arrives and the seventh character is still '#'.
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(Read("file2", 12, 10, buffer), AsyncReadCommand::kStatusFailed);
    EXPECT_EQ(std::string(buffer, 7), "file 2#");
}

TEST_F(AsyncReadManagerTest, ClosingCachedFiles)
{
    // A path that is not open is ignored: the events at the end hold no entry for it.
    AsyncReadCloseCachedFile("never opened");

    char buffer[4];
    Read("file1", 0, 4, buffer);
    Read("file2", 0, 4, buffer);
    AsyncReadCloseCachedFile("file1");
    Read("file1", 0, 4, buffer);

    // Closing everything is itself a queued command, with a status to wait on like a read. The
    // events expect file1 to close before file2 although it was reopened later, so closing does
    // not follow the order of opening.
    AsyncReadCommand closeAll;
    closeAll.kind = AsyncReadCommand::kKindCloseAllCachedFiles;
    AsyncReadRequest(closeAll);
    AsyncReadWaitForCompletion(closeAll);
    EXPECT_EQ(closeAll.status.load(), AsyncReadCommand::kStatusDone);
    EXPECT_EQ(gFakeFileEvents, (std::vector<std::string>{"open file1", "open file2", "close file1", "open file1",
                                                         "close file1", "close file2"}));
}

TEST_F(AsyncReadManagerTest, AnUnknownKindFails)
{
    // The command must still complete, with a failure, or the wait below would not return.
    AsyncReadCommand command;
    command.kind = 7;
    AsyncReadRequest(command);
    AsyncReadWaitForCompletion(command);
    EXPECT_EQ(command.status.load(), AsyncReadCommand::kStatusFailed);
}

TEST_F(AsyncReadManagerTest, CommandsFromManyThreadsAllComplete)
{
    constexpr int kThreads = 4;
    constexpr int kReadsPerThread = 200;
    std::vector<std::thread> threads;
    // Each thread adds only to its own element, so the counters need no lock. They are compared
    // after the joins.
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([t, &failures] {
            std::string path = "file" + std::to_string(t + 1);
            std::string expected = "file " + std::to_string(t + 1);
            for (int i = 0; i < kReadsPerThread; ++i)
            {
                // Exactly 6 bytes with no terminator, so the string is built with an explicit
                // length.
                char buffer[6] = {};
                AsyncReadCommand command;
                command.path = path;
                command.buffer = buffer;
                command.size = 6;
                command.offset = 12;
                AsyncReadRequest(command);
                AsyncReadWaitForCompletion(command);
                if (command.status.load() != AsyncReadCommand::kStatusDone || std::string(buffer, 6) != expected)
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
}

namespace
{
// Polls instead of blocking, so that a request the worker never takes up fails the test
// instead of hanging it.
bool CompletesWithin(AsyncReadCommand& command, std::chrono::seconds limit)
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (command.status.load() == AsyncReadCommand::kStatusQueued)
    {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Needs a live manager. Sleeping between looks leaves the processor free, so the poll itself does
// not hold the worker up.
bool FallsAsleepWithin(std::chrono::seconds limit)
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!GetAsyncReadManager()->IsWorkerAsleep())
    {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
}  // namespace

// The worker looks for the next request a short while before it sleeps; with nothing
// requested it must end up asleep, not spinning on a processor.
TEST_F(AsyncReadManagerTest, TheWorkerSleepsWhileNothingIsRequested)
{
    // Covers a worker that has had no request yet. The loop then checks that a sleeping worker
    // wakes for a read and goes back to sleep afterwards.
    EXPECT_TRUE(FallsAsleepWithin(std::chrono::seconds(10)));
    char buffer[4];
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(Read("file1", 0, 4, buffer), AsyncReadCommand::kStatusDone);
        EXPECT_TRUE(FallsAsleepWithin(std::chrono::seconds(10))) << i;
    }
}

// Requests timed from right after a completion to well past the worker's look-ahead, so that
// some arrive just as it decides to sleep: each must be taken up, whether the worker is looking
// for work, falling asleep or asleep.
TEST_F(AsyncReadManagerTest, ARequestAsTheWorkerFallsAsleepIsNotLost)
{
    char buffer[6] = {};
    int lost = 0;
    for (int round = 0; round < 2000; ++round)
    {
        // The gap grows by 200 ns a round, from 0 to 1999 * 200 = 399,800 ns, or about 0.4 ms.
        const auto gap = std::chrono::nanoseconds(round * 200);
        const auto resume = std::chrono::steady_clock::now() + gap;
        // Spins because a sleep may overrun by far more than the 200 ns step and blur the timing.
        while (std::chrono::steady_clock::now() < resume)
        {
        }
        AsyncReadCommand command;
        command.path = "file4";
        command.buffer = buffer;
        command.size = 6;
        command.offset = 12;
        AsyncReadRequest(command);
        if (!CompletesWithin(command, std::chrono::seconds(10)))
        {
            ++lost;
            // The queue still holds the command: stop the worker before the command goes away.
            DestroyAsyncReadManager();
            // TearDown destroys the manager once more, so a new one takes its place.
            CreateAsyncReadManager();
            break;
        }
        EXPECT_EQ(command.status.load(), AsyncReadCommand::kStatusDone);
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(std::string(buffer, 6), "file 4");
}

// Uses no fixture, so no manager exists. The request has to set the failure itself, since a
// command left queued would have no worker to finish it.
TEST(AsyncReadWithoutManager, RequestsFailAtOnce)
{
    AsyncReadCommand command;
    command.path = "anything";
    AsyncReadRequest(command);
    AsyncReadWaitForCompletion(command);
    EXPECT_EQ(command.status.load(), AsyncReadCommand::kStatusFailed);
}

TEST(StreamedResource, EqualWhenPathOffsetAndSizeAreEqual)
{
    StreamedResource a{"sharedassets0.resource", 16, 32};
    StreamedResource b = a;
    EXPECT_EQ(a, b);
    // One field is changed at a time, starting from an equal copy, so each comparison depends on
    // that field alone.
    b.m_Offset = 17;
    EXPECT_NE(a, b);
    b = a;
    b.m_Source = "other";
    EXPECT_NE(a, b);
    b = a;
    b.m_Size = 0;
    EXPECT_NE(a, b);
}
