/*
 * Tests the two halves of the background job queue: callbacks handed over to the main thread, and
 * jobs run by low-priority workers. Callbacks may be added from other threads but run inside
 * ExecuteMainThreadCallbacks, on the thread that calls it, which stands for one frame. The small
 * functions at the top leave their traces through the user data pointer, which must stay valid
 * until the callback or job has run. The last test uses the shared queue, while the others build
 * their own.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/CoreServices/BackgroundWork/BackgroundJobQueue.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobScheduler.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"

namespace
{
// Carries the queue along with the trace, so that a callback can add another one while it is
// running.
struct CallbackTrace
{
    BackgroundJobQueue* queue;
    std::vector<std::string> calls;
};

void TraceSecond(void* userData)
{
    static_cast<CallbackTrace*>(userData)->calls.push_back("second");
}

void TraceFirstAndAddSecond(void* userData)
{
    CallbackTrace* trace = static_cast<CallbackTrace*>(userData);
    trace->calls.push_back("first");
    trace->queue->AddMainThreadCallback(&TraceSecond, trace);
}

void TraceThird(void* userData)
{
    static_cast<CallbackTrace*>(userData)->calls.push_back("third");
}

void CountCallback(void* userData)
{
    ++*static_cast<int*>(userData);
}

void RecordWorkerName(void* userData)
{
    // The name asked for is that of the thread executing the job, so it tells who ran it. The
    // zeroed buffer leaves an empty string if the call fails.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    *static_cast<std::string*>(userData) = name;
}
}  // namespace

TEST(BackgroundJobQueueTests, CallbacksAddedDuringAStepRunInTheNextFrame)
{
    BackgroundJobQueue queue;
    CallbackTrace trace{&queue, {}};
    queue.AddMainThreadCallback(&TraceFirstAndAddSecond, &trace);
    queue.AddMainThreadCallback(&TraceThird, &trace);

    // A step runs the callbacks that were waiting when it began. "second" is added in the middle
    // of it and waits for the next call, so a callback that adds itself again cannot keep one
    // frame going for ever.
    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"first", "third"}));
    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"first", "third", "second"}));
    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(trace.calls.size(), 3u);
}

TEST(BackgroundJobQueueTests, CallbacksFromOtherThreadsEachRunOnce)
{
    BackgroundJobQueue queue;
    int count = 0;  // only the main thread touches it, inside the callbacks
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                queue.AddMainThreadCallback(&CountCallback, &count);
        });
    // Runs while the producers are still adding, so additions and steps overlap.
    for (int frame = 0; frame < 50; ++frame)
        queue.ExecuteMainThreadCallbacks();
    for (std::thread& producer : producers)
        producer.join();
    // After the joins nothing more can be added, so this one step must pick up whatever is left
    // and bring the total to 4 * 250 = 1000.
    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(count, 1000);
}

TEST(BackgroundJobQueueTests, StoppedQueueLeavesCallbacksAlone)
{
    BackgroundJobQueue queue;
    EXPECT_FALSE(queue.StartWorkers()) << "construction started them already";
    int count = 0;
    queue.AddMainThreadCallback(&CountCallback, &count);
    queue.Shutdown();
    EXPECT_FALSE(queue.IsStarted());
    // The callback was added before the shutdown and is still waiting, yet a stopped queue does
    // not run it.
    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(count, 0);
    queue.Shutdown();  // a second shutdown does nothing
}

TEST(BackgroundJobQueueTests, WorkersAreOnePerProcessorAtLowestPriority)
{
    BackgroundJobQueue& queue = GetBackgroundJobQueue();
    EXPECT_EQ(&queue, &GetBackgroundJobQueue());
    JobScheduler* scheduler = queue.GetScheduler();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_STREQ(scheduler->GetName(), "Background Workers");
    EXPECT_EQ(scheduler->GetWorkerCount(), uint32_t(GetProcessorCount()));
    for (uint32_t i = 0; i < scheduler->GetWorkerCount(); ++i)
        EXPECT_EQ(scheduler->GetWorker(i)->GetPriority(), int32_t(kLowThreadPriority));

    // Hand the job to the workers without waiting on it here, then wait.
    std::string workerName;
    JobWaitHandle handle;
    queue.ScheduleJob(handle, &RecordWorkerName, &workerName);
    // The handle also tells when workerName may be read: the worker writes it, so it is left alone
    // until the job is done.
    while (!IsJobWaitHandleDone(handle))
        std::this_thread::yield();
    queue.WaitForJob(handle);
    // The worker object keeps the full 16 characters, while the name read back from the system
    // loses the last one.
    EXPECT_STREQ(scheduler->GetWorker(0)->GetName(), "BackgroundWorker");
    EXPECT_EQ(workerName, "BackgroundWorke") << "the system keeps 15 characters of a thread name";
}
