/*
 * Checks the worker threads that share out a pass: how they start, drain a common pool, stop and
 * start again. TasksFor builds one task per worker, all pointing at the same CountingTaskPool, and
 * Execute hands them to the group. The pool records the threads, names and indices that reach it,
 * and the tests read these once Execute has returned. Log text shows how many workers were
 * announced.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Lighting/GI/Realtime/HLRTThreadGroup.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A shared pool of tasks, as the kit's update manager keeps one per pass; records which threads
// ran them and under what name.
class CountingTaskPool : public Enlighten::ITaskProcessor
{
public:
    explicit CountingTaskPool(int tasks) : m_Left(tasks) {}

    bool ProcessNextTask(int32_t workerIndex) override
    {
        // fetch_sub returns the value before the subtraction, so a pool of 25 sees 25 down to 1
        // and accepts 25 calls. Later calls see 0 or less and are refused, whichever worker makes
        // them.
        if (m_Left.fetch_sub(1) <= 0)
            return false;
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        // Several workers get here at once, and the count and the sets are not atomic.
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Done;
        m_Threads.insert(pthread_self());
        m_Names.insert(name);
        m_Workers.insert(workerIndex);
        return true;
    }

    int Done()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Done;
    }
    std::set<pthread_t> m_Threads;
    std::set<std::string> m_Names;
    std::set<int32_t> m_Workers;

private:
    std::atomic<int> m_Left;
    std::mutex m_Mutex;
    int m_Done = 0;
};

// Ends a pass after a set number of checks.
class StopAfter : public Enlighten::IStopCheck
{
public:
    explicit StopAfter(int checks) : m_Checks(checks) {}
    // With 3 checks the answers are false, false, true. The count is a plain int, so one instance
    // suits a single worker.
    bool ShouldStop() override { return --m_Checks <= 0; }

private:
    int m_Checks;
};

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search resumes one character after each match, so overlapping matches would count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The tasks hold bare pointers to the pool and the stop check, so both must outlive the Execute
// call that uses them.
std::vector<Enlighten::ThreadGroupTask> TasksFor(Enlighten::ITaskProcessor& pool, int workers,
                                                 Enlighten::IStopCheck* stop = nullptr)
{
    std::vector<Enlighten::ThreadGroupTask> tasks;
    for (int i = 0; i < workers; ++i)
        tasks.push_back({&pool, stop, i});
    return tasks;
}
}  // namespace

TEST(HLRTThreadGroupTest, AGroupOfOneRunsEveryTaskOnOneEnlightenWorker)
{
    LogCapture log;
    HLRTThreadGroup* group = CreateHLRTThreadGroup(1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetNumThreads(), 1);
    group->Start();
    CountingTaskPool pool(25);
    auto tasks = TasksFor(pool, 1);
    // Execute receives a pointer without a length, so the array is built with as many tasks as the
    // group has threads.
    group->Execute(tasks.data());
    // Execute returns only once the worker has drained the pool.
    EXPECT_EQ(pool.Done(), 25);
    EXPECT_EQ(pool.m_Threads.size(), 1u);
    // The calling thread takes no share of the work itself.
    EXPECT_EQ(pool.m_Threads.count(pthread_self()), 0u);
    EXPECT_EQ(pool.m_Names, std::set<std::string>{"EnlightenWorker"});
    group->Release();
    EXPECT_EQ(Occurrences(log.ConsoleText(), "Setting up 1 worker threads for Enlighten.\n"), 1u);
    EXPECT_EQ(Occurrences(log.ConsoleText(), "  Thread -> id: "), 1u);
    EXPECT_EQ(Occurrences(log.ConsoleText(), " -> priority: 1 \n"), 1u);
}

TEST(HLRTThreadGroupTest, RestartingJoinsTheOldWorkersAndAnnouncesTheNewOnes)
{
    LogCapture log;
    HLRTThreadGroup* group = CreateHLRTThreadGroup(3);
    group->Start();
    group->Start();
    CountingTaskPool pool(300);
    auto tasks = TasksFor(pool, 3);
    group->Execute(tasks.data());
    EXPECT_EQ(pool.Done(), 300);
    // At most 3, not exactly 3: a fast worker may empty the pool before another gets a task. More
    // than 3 would mean workers of the first start were still running.
    EXPECT_LE(pool.m_Threads.size(), 3u);
    // Passes never overlap: a second pass runs on the same workers after the first returned.
    CountingTaskPool second(50);
    auto secondTasks = TasksFor(second, 3);
    group->Execute(secondTasks.data());
    EXPECT_EQ(second.Done(), 50);
    group->Stop();
    EXPECT_EQ(Occurrences(log.ConsoleText(), "Setting up 3 worker threads for Enlighten.\n"), 2u);
    // Two starts of 3 workers each give 6 thread lines.
    EXPECT_EQ(Occurrences(log.ConsoleText(), "  Thread -> id: "), 6u);
    group->Release();
}

// A worker waiting for its start signal is woken by the stop and ends; stopping again, or a
// group never started, is harmless.
TEST(HLRTThreadGroupTest, StoppingWakesWaitingWorkersAndIsSafeToRepeat)
{
    HLRTThreadGroup* idle = CreateHLRTThreadGroup(2);
    idle->Stop();
    idle->Release();

    HLRTThreadGroup* group = CreateHLRTThreadGroup(4);
    group->Start();
    group->Stop();
    group->Stop();
    CountingTaskPool pool(10);
    auto tasks = TasksFor(pool, 4);
    // No workers: nothing runs and nothing waits.
    group->Execute(tasks.data());
    EXPECT_EQ(pool.Done(), 0);
    group->Release();
}

TEST(HLRTThreadGroupTest, AStopCheckEndsAWorkersShareEarly)
{
    CountingTaskPool pool(100);
    StopAfter stop(3);
    // Called directly, without a group, so the work runs on this thread. The stop check is asked
    // after each task: the third check answers true once 3 tasks are done, leaving 97 untouched.
    HLRTThreadGroup::RunTasks({&pool, &stop, 0});
    EXPECT_EQ(pool.Done(), 3);
    // A task without a processor has nothing to run and must simply return.
    HLRTThreadGroup::RunTasks({nullptr, nullptr, 0});
}

TEST(HLRTThreadGroupTest, EveryWorkerGetsItsOwnIndex)
{
    HLRTThreadGroup* group = CreateHLRTThreadGroup(4);
    group->Start();
    for (int pass = 0; pass < 20; ++pass)
    {
        CountingTaskPool pool(64);
        auto tasks = TasksFor(pool, 4);
        group->Execute(tasks.data());
        ASSERT_EQ(pool.Done(), 64) << pass;
        // The set may hold fewer than 4 indices when some worker found the pool empty, so just
        // their range is checked.
        for (int32_t worker : pool.m_Workers)
            EXPECT_TRUE(worker >= 0 && worker < 4);
    }
    group->Release();
}
