/*
 * Exercises the thread wrapper by running small entry functions that record what they see from the
 * inside, such as their name or stack size, into variables of the test. Those variables live on
 * the starting function's stack, so the thread has to be joined before they are read or go out of
 * scope. Where a test must look at a live thread, a semaphore holds the entry at a known point.
 * The priority mapping and the sleep splitting are checked as plain calculations from tables.
 */
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/PlatformIOS/Semaphore.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct ThreadNameProbe
{
    // Larger than the 16 bytes, terminator included, that Linux keeps for a name, so a cut seen in
    // the test does not come from this buffer.
    char seenName[64] = {};
};

void* RecordOwnThreadName(void* userData)
{
    ThreadNameProbe* probe = static_cast<ThreadNameProbe*>(userData);
    pthread_getname_np(pthread_self(), probe->seenName, sizeof(probe->seenName));
    return nullptr;
}

std::string NameSeenByThreadNamed(const char* name)
{
    ThreadNameProbe probe;
    Thread thread;
    thread.SetName(name);
    thread.Run(&RecordOwnThreadName, &probe);
    thread.Join();
    return probe.seenName;
}
}

TEST(Thread, NamesAreCutToTheFifteenCharactersLinuxKeeps)
{
    struct Case
    {
        const char* name;
        const char* seen;
    };
    const Case kCases[] = {
        {"OrvexPreload", "OrvexPreload"},
        {"AsyncReadManager", "AsyncReadManage"},   // 16 characters
        {"OrvexGfxDeviceWorker", "OrvexGfxDeviceW"},
        {"Worker Thread", "Worker Thread"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(NameSeenByThreadNamed(c.name), c.seen) << c.name;
}

namespace
{
struct EntryProbe
{
    std::atomic<int> calls{0};
    Semaphore mayReturn;
};

// Keeps the entry from returning until the test signals, so IsRunning can be checked without
// racing the end of the thread.
void* CountCallAndWaitForPermission(void* userData)
{
    EntryProbe* probe = static_cast<EntryProbe*>(userData);
    probe->calls.fetch_add(1);
    probe->mayReturn.Wait();
    return userData;
}
}

TEST(Thread, RunsTheEntryOnceAndClearsRunningWhenItReturns)
{
    EntryProbe probe;
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetPriority(), kNormalThreadPriority);
    thread.Run(&CountCallAndWaitForPermission, &probe);
    EXPECT_TRUE(thread.IsRunning());
    probe.mayReturn.Signal();
    // Polls instead of joining, to show that the entry's return clears the flag and not Join.
    while (thread.IsRunning())
        Thread::SleepSeconds(0.001);
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(probe.calls.load(), 1);
}

namespace
{
void* RecordOwnStackSize(void* userData)
{
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, static_cast<size_t*>(userData));
    pthread_attr_destroy(&attributes);
    return nullptr;
}

size_t StackSizeOfThreadStartedWith(size_t stackSize)
{
    size_t seen = 0;
    Thread thread;
    thread.Run(&RecordOwnStackSize, &seen, stackSize, 1);
    thread.Join();
    return seen;
}
}

TEST(Thread, GivenStackSizeIsUsed)
{
    // Zero selects the default size; the second call asks for 0x20000 bytes, which is 128 KiB.
    size_t defaultSize = StackSizeOfThreadStartedWith(0);
    size_t givenSize = StackSizeOfThreadStartedWith(0x20000);
    // Sanitizers may enlarge small stacks; a plain build keeps the size exactly.
    EXPECT_GE(givenSize, 0x20000u);
    // Fails if the size is ignored, since both threads would then report the same value.
    EXPECT_LT(givenSize, defaultSize);
}

namespace
{
void* LoopUntilQuitRequested(void* userData)
{
    Thread* self = static_cast<Thread*>(userData);
    while (!self->IsQuitRequested())
        Thread::SleepSeconds(0.0005);
    return nullptr;
}

void* ReturnAtOnce(void*)
{
    return nullptr;
}
}

TEST(Thread, JoinWithQuitRequestStopsAPollingLoop)
{
    Thread thread;
    // The thread gets its own object as user data, so the loop can poll the flag that Join raises.
    thread.Run(&LoopUntilQuitRequested, &thread);
    EXPECT_FALSE(thread.IsQuitRequested());
    // The loop has no other exit, so a Join that did not raise the request would hang here.
    thread.Join(Thread::kJoinRequestQuit);
    EXPECT_TRUE(thread.IsQuitRequested());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, PlainJoinDoesNotRequestQuitAndRunClearsAnOldRequest)
{
    Thread thread;
    thread.RequestQuit();
    EXPECT_TRUE(thread.IsQuitRequested());
    thread.Run(&ReturnAtOnce, nullptr);
    // The entry never touches the flag, so it is Run that cleared it.
    EXPECT_FALSE(thread.IsQuitRequested());
    thread.Join(0);
    EXPECT_FALSE(thread.IsQuitRequested());
}

namespace
{
// Kept for the process: a thread that joined itself still runs its epilogue after the test.
Thread gSelfJoiningThread;
Semaphore gSelfJoinDone;

void* JoinOwnThread(void*)
{
    gSelfJoiningThread.Join();
    gSelfJoinDone.Signal();
    return nullptr;
}
}

TEST(Thread, JoiningItselfReportsBothMessagesAndReturns)
{
    LogCapture capture;
    gSelfJoiningThread.SetName("SelfJoiner");
    gSelfJoiningThread.Run(&JoinOwnThread, nullptr);
    // Signalled after the inner Join has returned, so both messages are already captured when they
    // are counted.
    gSelfJoinDone.Wait();
    ASSERT_EQ(capture.Count(), 2u);
    EXPECT_EQ(capture.Entries()[0].message, "***Thread 'SelfJoiner' tried to join itself!***");
    EXPECT_EQ(capture.Entries()[0].type, kLogTypeError);
    // EDEADLK is the code pthread_join gives to a thread that joins itself.
    EXPECT_EQ(capture.Entries()[1].message, "Error joining threads: " + std::to_string(EDEADLK));
    EXPECT_EQ(capture.Entries()[1].type, kLogTypeError);
}

TEST(Thread, JoiningAThreadNeverStartedDoesNothing)
{
    LogCapture capture;
    Thread thread;
    thread.Join(Thread::kJoinRequestQuit);
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_FALSE(thread.IsQuitRequested());  // only a running thread is asked to quit
}

TEST(Thread, PriorityTargetsWithinThePolicyRange)
{
    struct Case
    {
        int32_t priority;
        int expected;
    };
    // Range 15..47 with a system default of 31.
    const Case kCases[] = {
        {kLowThreadPriority, 15},
        {kBelowNormalThreadPriority, 23},
        {kNormalThreadPriority, 31},
        {3, 15},  // not an engine priority: treated like the lowest
        {kHighThreadPriority, 47},
    };
    // Below normal lies halfway between the minimum and the default: 15 + (31 - 15) / 2 = 23.
    for (const Case& c : kCases)
        EXPECT_EQ(ThreadPriorityTarget(c.priority, 15, 47, 31), c.expected) << c.priority;
    // A policy whose range is the single value 0 leaves nothing to choose.
    EXPECT_EQ(ThreadPriorityTarget(kBelowNormalThreadPriority, 0, 0, 0), 0);
    EXPECT_EQ(ThreadPriorityTarget(kBelowNormalThreadPriority, 1, 99, 50), 25);  // (50 - 1) / 2 truncates
}

TEST(Thread, PriorityIsStoredAndAppliedWithoutHarm)
{
    EntryProbe probe;
    Thread thread;
    thread.SetPriority(kLowThreadPriority);
    EXPECT_EQ(thread.GetPriority(), kLowThreadPriority);
    thread.Run(&CountCallAndWaitForPermission, &probe);
    // The semaphore still holds the entry, so this call reaches a live thread; the stored value
    // changes even if the system refuses the new priority.
    thread.SetPriority(kHighThreadPriority);  // best effort: ordinary users cannot raise it
    EXPECT_EQ(thread.GetPriority(), kHighThreadPriority);
    probe.mayReturn.Signal();
    thread.Join();
    EXPECT_EQ(probe.calls.load(), 1);
}

TEST(Thread, SleepDurationSplitsWholeSecondsAndMicroseconds)
{
    struct Case
    {
        double seconds;
        time_t wholeSeconds;
        long nanoseconds;
    };
    // Seconds are rounded down, not towards zero, so the nanoseconds stay non-negative: -0.25
    // becomes -1 s plus 750000000 ns. 0.0000019 s is 1.9 microseconds, cut to 1, hence 1000 ns.
    const Case kCases[] = {
        {1.5, 1, 500000000},
        {-0.25, -1, 750000000},
        {0.0, 0, 0},
        {0.0000019, 0, 1000},  // below a microsecond is dropped
        {3.0, 3, 0},
    };
    for (const Case& c : kCases)
    {
        timespec duration = Thread::SleepDuration(c.seconds);
        EXPECT_EQ(duration.tv_sec, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(duration.tv_nsec, c.nanoseconds) << c.seconds;
    }
}
