/*
 * Tests the job scheduler through effects that jobs leave behind: counters, positions drawn from a
 * shared sequence and the id of the thread that ran them. Most tests create the global scheduler
 * through a scoped object with a chosen processor count, schedule callbacks on wait handles, then
 * wait and inspect the records. A processor count of 1 gives no workers, which keeps work pending
 * until the test itself waits and so makes the order predictable. Records are plain or atomic
 * objects on the test's stack, so the jobs using them have to finish before they go out of scope.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Host/SystemControl.h"
#include "Runtime/CoreServices/Jobs/AllowedProcessorCount.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobChainSubmitter.h"
#include "Runtime/CoreServices/Jobs/JobHandleGroup.h"
#include "Runtime/CoreServices/Jobs/JobScheduler.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

namespace
{
// The global scheduler with the workers a machine with the given number of processors gets,
// started whatever this machine has.
class ScopedGlobalJobScheduler
{
public:
    // The argument counts processors, not workers: 1 starts no worker and 4 starts three.
    explicit ScopedGlobalJobScheduler(int processors)
    {
        CreateGlobalJobSchedulerWithWorkers(JobWorkerCountForProcessors(processors));
    }
    ~ScopedGlobalJobScheduler() { DestroyGlobalJobScheduler(); }
};

// The engine's own start-up sizing, on a device that claims the given number of processors.
class ScopedDefaultJobScheduler
{
public:
    explicit ScopedDefaultJobScheduler(int deviceProcessors)
    {
        // The claimed count is set and the device identity forgotten before the scheduler is
        // created, because creation is where the number of workers is decided.
        HostSetProcessorCount(deviceProcessors);
        ForgetShellDeviceIdentity();
        CreateDefaultJobScheduler();
    }
    ~ScopedDefaultJobScheduler()
    {
        // The scheduler goes first, then the claimed count is reset, so later tests do not start
        // with this device's number.
        DestroyGlobalJobScheduler();
        HostSetProcessorCount(0);
        ForgetShellDeviceIdentity();
    }
};

// One counter per index, so an index that is skipped or called twice shows up even when the total
// number of calls would be right.
struct IndexedWork
{
    static constexpr uint32_t kCount = 500;
    std::atomic<int> calls[kCount] = {};
    std::atomic<int> completions{0};
    std::atomic<bool> allCallsBeforeCompletion{false};
};

void CountIndexedCall(void* userData, uint32_t index)
{
    static_cast<IndexedWork*>(userData)->calls[index].fetch_add(1);
}

// Runs as the completion callback and checks at that moment that every index has been called
// exactly once; a call still outstanding would leave a 0 and make the flag false. The flag is
// stored before the completion count rises, so whoever reads the new count also sees the flag.
void CompleteIndexedWork(void* userData)
{
    IndexedWork* work = static_cast<IndexedWork*>(userData);
    bool all = true;
    for (auto& call : work->calls)
        all = all && call.load() == 1;
    work->allCallsBeforeCompletion.store(all);
    work->completions.fetch_add(1);
}

void IncrementCounter(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
}

// Several steps share one sequence, and each takes the next number when it runs. A position of -1
// means the step has not run. The position is a plain int, so it is read only when the wait handle
// says the job is finished or while no other thread could be running it.
struct OrderedStep
{
    std::atomic<int>* sequence;
    int position = -1;
};

void RecordStepPosition(void* userData)
{
    OrderedStep* step = static_cast<OrderedStep*>(userData);
    step->position = step->sequence->fetch_add(1);
}

// A default-constructed id matches no running thread, so it stands for "not run yet".
struct ThreadRecord
{
    std::thread::id runOn;
};

void RecordThread(void* userData)
{
    static_cast<ThreadRecord*>(userData)->runOn = std::this_thread::get_id();
}

// Occupies whichever thread runs it until the flag is set. The flag must be set before a test
// waits without workers, since the waiting thread would then be the one spinning here.
void SpinUntilReleased(void* userData)
{
    while (!static_cast<std::atomic<bool>*>(userData)->load())
        std::this_thread::yield();
}
}  // namespace

TEST(JobSchedulerTests, WorkerCountIsProcessorsLessOneUpTo128)
{
    EXPECT_EQ(JobWorkerCountForProcessors(1), 0u);
    EXPECT_EQ(JobWorkerCountForProcessors(4), 3u);
    // The upper limit applies after subtracting one: 200 processors would give 199 workers, and
    // 128 remain.
    EXPECT_EQ(JobWorkerCountForProcessors(200), 128u);
    {
        // The start-up sizes from the device's processors, or the fewer this process may use.
        ScopedDefaultJobScheduler scheduler(3);
        // The expected value is computed rather than written down, because the machine running the
        // test may allow this process fewer than 3 processors. The enclosing scope ends this
        // scheduler before the next global one is created.
        EXPECT_EQ(GetJobWorkerCount(), JobWorkerCountForProcessors(JobProcessorCount(3, CountAllowedProcessors())));
        EXPECT_STREQ(GetGlobalJobScheduler()->GetName(), "Orvex Job System");
    }
    ScopedGlobalJobScheduler scheduler(3);
    EXPECT_EQ(GetJobWorkerCount(), 2u);
    EXPECT_STREQ(GetGlobalJobScheduler()->GetWorker(0)->GetName(), "Worker Thread");
    EXPECT_STREQ(GetGlobalJobScheduler()->GetName(), "Orvex Job System");
}

TEST(JobSchedulerTests, JobsAreSizedForTheAllowedProcessorsWhenFewerThanTheDevices)
{
    struct Case
    {
        int device;
        int allowed;
        int expected;
    };
    // 0 allowed: the system did not say, the device's count stands.
    const Case cases[] = {{15, 3, 3}, {3, 15, 3}, {4, 0, 4}, {4, -1, 4}, {1, 1, 1}, {200, 200, 200}};
    // The smaller count wins as long as the allowed count is positive. The limit of 128 belongs to
    // the worker count, so 200 passes through unchanged here.
    for (const Case& c : cases)
        EXPECT_EQ(JobProcessorCount(c.device, c.allowed), c.expected) << c.device << " and " << c.allowed;
}

// A thread confined to `cores` of the cores this one may use creates the global scheduler.
static void CreateSchedulerOnConfinedThread(int cores, int& allowedSeen, uint32_t& workers)
{
    // A thread of its own is used because the affinity call with id 0 changes only the calling
    // thread; the test's main thread keeps its full set of cores for the tests that follow.
    std::thread confined([&] {
        cpu_set_t mine;
        CPU_ZERO(&mine);
        // A failing assertion here leaves only the lambda. The output arguments then keep the
        // caller's starting values, which the caller's own checks reject.
        ASSERT_EQ(sched_getaffinity(0, sizeof(mine), &mine), 0);
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        int taken = 0;
        // Picks from the cores already allowed, since those need not begin at 0: with cores 2, 3
        // and 5 allowed and two wanted, the new set is 2 and 3.
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
        {
            if (CPU_ISSET(cpu, &mine))
            {
                CPU_SET(cpu, &narrowed);
                ++taken;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof(narrowed), &narrowed), 0);
        allowedSeen = CountAllowedProcessors();
        ScopedDefaultJobScheduler scheduler(16);
        workers = GetJobWorkerCount();
    });
    confined.join();
}

TEST(JobSchedulerTests, AWorkerPoolStartsOneWorkerLessThanTheCoresItsProcessMayUse)
{
    const int available = CountAllowedProcessors();
    ASSERT_GT(available, 0);
    // On a machine with one or two usable cores the second value shrinks to what is there, so the
    // confined thread never asks for more cores than it can get.
    for (int cores : {1, available < 3 ? available : 3})
    {
        int allowedSeen = 0;
        // A value that neither round expects, so a count that was never written cannot pass.
        uint32_t workers = 99;
        CreateSchedulerOnConfinedThread(cores, allowedSeen, workers);
        EXPECT_EQ(allowedSeen, cores);
        // The device claims 16 processors; only the allowed cores count.
        EXPECT_EQ(workers, uint32_t(cores - 1)) << cores << " allowed cores";
    }
}

// The parameter is a number of processors, so the values 1, 2 and 4 run each test with zero, one
// and three workers.
class JobSchedulerWorkerCountTests : public testing::TestWithParam<int>
{
};

TEST_P(JobSchedulerWorkerCountTests, IndexedJobsCompleteOnceBeforeTheHandleIsDone)
{
    ScopedGlobalJobScheduler scheduler(GetParam());
    for (int mode : {int(kJobSubmitToBatchQueue), int(kJobSubmitRelease)})
    {
        IndexedWork work;
        JobWaitHandle handle;
        // Without workers the loop below ends only because this thread executes jobs itself;
        // merely polling the handle would spin forever.
        ScheduleIndexedJobs(handle, &CountIndexedCall, &work, IndexedWork::kCount, &CompleteIndexedWork, mode);
        // Whoever sees the handle done must also see the completion's effects.
        while (!IsJobWaitHandleDone(handle))
            HelpExecuteOneJob();
        EXPECT_EQ(work.completions.load(), 1) << "mode " << mode;
        EXPECT_TRUE(work.allCallsBeforeCompletion.load()) << "mode " << mode;
        // The work is already finished here, so this wait checks that waiting also empties the
        // handle.
        WaitForJobWaitHandle(handle);
        EXPECT_TRUE(handle.IsEmpty());
    }
}

TEST_P(JobSchedulerWorkerCountTests, DependentJobsRunInOrder)
{
    ScopedGlobalJobScheduler scheduler(GetParam());
    for (int round = 0; round < 200; ++round)
    {
        std::atomic<int> sequence{0};
        OrderedStep steps[3] = {{&sequence}, {&sequence}, {&sequence}};
        JobWaitHandle first, second, third;
        // Alternates the two submission modes from round to round, so the same dependency chain is
        // run under both.
        uint32_t mode = round % 2 == 0 ? kJobSubmitToBatchQueue : kJobSubmitRelease;
        ScheduleJob(first, &RecordStepPosition, &steps[0], mode);
        ScheduleJobAfter(second, &RecordStepPosition, &steps[1], first, mode);
        ScheduleJobAfter(third, &RecordStepPosition, &steps[2], second, mode);
        // The third job depends on the second and that one on the first, so waiting for the last
        // is enough to read all three positions. The other two handles are still waited on
        // afterwards.
        WaitForJobWaitHandle(third);
        ASSERT_EQ(steps[0].position, 0) << "round " << round;
        ASSERT_EQ(steps[1].position, 1) << "round " << round;
        ASSERT_EQ(steps[2].position, 2) << "round " << round;
        WaitForJobWaitHandle(first);
        WaitForJobWaitHandle(second);
    }
}

TEST_P(JobSchedulerWorkerCountTests, ManyThreadsScheduleAndWaitAtOnce)
{
    ScopedGlobalJobScheduler scheduler(GetParam());
    std::atomic<int> counter{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&counter] {
            for (int i = 0; i < 300; ++i)
            {
                // Both handles belong to one iteration of one thread; the threads share only the
                // scheduler and the counter. Waiting on the dependent job first means its
                // predecessor is already done when the second wait comes.
                JobWaitHandle a, b;
                ScheduleJob(a, &IncrementCounter, &counter, i % 2 == 0 ? kJobSubmitRelease : kJobSubmitToBatchQueue);
                ScheduleJobAfter(b, &IncrementCounter, &counter, a);
                WaitForJobWaitHandle(b);
                WaitForJobWaitHandle(a);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter.load(), 4 * 300 * 2);
}

INSTANTIATE_TEST_SUITE_P(Workers, JobSchedulerWorkerCountTests, testing::Values(1, 2, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             // Names the variants after their workers, not their processors:
                             // 0Workers, 1Workers and 3Workers.
                             return std::to_string(info.param - 1) + "Workers";
                         });

TEST(JobSchedulerTests, WithoutWorkersJobsRunOnTheThreadThatWaits)
{
    ScopedGlobalJobScheduler scheduler(1);
    ASSERT_EQ(GetJobWorkerCount(), 0u);
    ThreadRecord record;
    JobWaitHandle handle;
    ScheduleJob(handle, &RecordThread, &record);
    // Nothing can have run the job: there is no worker and nobody has waited yet.
    EXPECT_FALSE(IsJobWaitHandleDone(handle));
    EXPECT_EQ(record.runOn, std::thread::id());

    std::thread waiter([&handle] { WaitForJobWaitHandle(handle); });
    // Read before the join, because a joined std::thread reports the default id.
    std::thread::id waiterId = waiter.get_id();
    waiter.join();
    EXPECT_EQ(record.runOn, waiterId);
}

TEST(JobSchedulerTests, RecycledBatchKeepsOldHandlesDone)
{
    ScopedGlobalJobScheduler scheduler(1);  // no workers: new work stays pending until waited on
    std::atomic<int> counter{0};
    JobWaitHandle old;
    ScheduleJob(old, &IncrementCounter, &counter);
    // The copy keeps the batch pointer and tag, while the wait below acts on the original handle.
    JobWaitHandle kept = old;
    WaitForJobWaitHandle(old);

    JobWaitHandle reused;
    ScheduleJob(reused, &IncrementCounter, &counter);
    // With the same batch behind both handles, only the tag can tell them apart. The old handle
    // must still read as done while the new job is pending, otherwise a waiter could mistake the
    // new work for its own.
    ASSERT_EQ(reused.batch, kept.batch) << "the pool should hand the same batch out again";
    EXPECT_FALSE(IsJobWaitHandleDone(reused));
    EXPECT_TRUE(IsJobWaitHandleDone(kept));
    EXPECT_EQ(counter.load(), 1);
    WaitForJobWaitHandle(reused);
    EXPECT_EQ(counter.load(), 2);
}

TEST(JobSchedulerTests, EmptyJobListLeavesTheHandleAlone)
{
    ScopedGlobalJobScheduler scheduler(1);
    std::atomic<int> counter{0};
    JobWaitHandle handle;
    ScheduleJob(handle, &IncrementCounter, &counter);
    JobWaitHandle before = handle;
    // A list of zero jobs must neither replace the batch and tag in the handle nor run the job
    // already pending on it.
    ScheduleJobList(handle, nullptr, nullptr, 0, JobWaitHandle{});
    EXPECT_EQ(handle.batch, before.batch);
    EXPECT_EQ(handle.tag, before.tag);
    EXPECT_EQ(counter.load(), 0);
    WaitForJobWaitHandle(handle);
    EXPECT_EQ(counter.load(), 1);
}

TEST(JobSchedulerTests, ReschedulingOnAPendingHandleFinishesTheOldWorkFirst)
{
    ScopedGlobalJobScheduler scheduler(1);
    std::atomic<int> sequence{0};
    OrderedStep first{&sequence}, second{&sequence};
    JobWaitHandle handle;
    ScheduleJob(handle, &RecordStepPosition, &first);
    // The handle still stands for unfinished work, and overwriting it would lose the only way to
    // wait for that work. The position checked next shows that the first job has run by the time
    // this call returns, with no worker to do it.
    ScheduleJob(handle, &RecordStepPosition, &second);
    EXPECT_EQ(first.position, 0);
    WaitForJobWaitHandle(handle);
    EXPECT_EQ(second.position, 1);
}

TEST(JobSchedulerTests, SubmittingAfterAPreparedBatchStartsItAndWaitsForItsCompletion)
{
    JobScheduler scheduler(2, -1, "Test Jobs", "Test Worker");
    std::atomic<int> sequence{0};
    OrderedStep dependencyStep{&sequence}, completionStep{&sequence}, dependentStep{&sequence};

    // The batch is filled by hand and stays merely prepared. Its state word holds the link of its
    // job node, from which FromLink gets back to the node whose function and data are set here.
    JobBatch* dependency = scheduler.AcquireBatch(1, nullptr, 0);
    JobNode* node = JobNode::FromLink(static_cast<AtomicNode*>(dependency->state.LoadPointer()));
    node->function = reinterpret_cast<void*>(&RecordStepPosition);
    node->userData = &dependencyStep;
    dependency->completion = &RecordStepPosition;
    dependency->completionData = &completionStep;
    // The handle tag of this batch is its prepared tag plus 2. It is worked out here because the
    // batch is never submitted by the test, so no call returns a handle for it.
    uint64_t dependencyHandleTag = dependency->state.LoadTag() + 2;

    JobBatch* dependent = scheduler.AcquireBatch(1, dependency, dependencyHandleTag);
    node = JobNode::FromLink(static_cast<AtomicNode*>(dependent->state.LoadPointer()));
    node->function = reinterpret_cast<void*>(&RecordStepPosition);
    node->userData = &dependentStep;
    // Only the dependent batch is submitted, and that has to start the prepared one too, or the
    // wait below would not end. The expected order is the dependency's job at 0, its completion at
    // 1 and the dependent job at 2, so the dependent waits for the completion as well.
    JobWaitHandle handle = scheduler.SubmitBatch(dependent, kJobSubmitRelease);

    scheduler.WaitForJobWaitHandle(handle);
    EXPECT_EQ(dependencyStep.position, 0);
    EXPECT_EQ(completionStep.position, 1);
    EXPECT_EQ(dependentStep.position, 2);
    // Subtracting 2 gives back the tag read while the batch was prepared.
    EXPECT_NE(dependency->state.LoadTag(), dependencyHandleTag - 2) << "the dependency never left its prepared state";
}

TEST(JobSchedulerTests, MainThreadJobsRunOnlyOnTheMainThread)
{
    ScopedGlobalJobScheduler scheduler(4);
    ThreadRecord mainThreadJob, dependentJob;
    JobWaitHandle onMain, after;
    ScheduleJob(onMain, &RecordThread, &mainThreadJob, kJobSubmitMainThread);
    // Released to the workers at once, yet it cannot start: three workers are running, but its
    // predecessor waits for the main thread.
    ScheduleJobAfter(after, &RecordThread, &dependentJob, onMain, kJobSubmitRelease);
    EXPECT_FALSE(IsJobWaitHandleDone(onMain));
    EXPECT_FALSE(IsJobWaitHandleDone(after));

    EXPECT_TRUE(ExecuteMainThreadJobs());
    EXPECT_EQ(mainThreadJob.runOn, std::this_thread::get_id());
    EXPECT_TRUE(IsJobWaitHandleDone(onMain));
    WaitForJobWaitHandle(after);
    // Checks only that the job ran, since which thread picks it up is left open.
    EXPECT_NE(dependentJob.runOn, std::thread::id());
    // The main-thread queue is empty by now, and the false result reports that nothing was run.
    EXPECT_FALSE(ExecuteMainThreadJobs());
}

TEST(JobSchedulerTests, WaitingOnTheMainThreadRunsMainThreadWorkItDependsOn)
{
    ScopedGlobalJobScheduler scheduler(2);
    std::atomic<int> sequence{0};
    OrderedStep onMainStep{&sequence}, afterStep{&sequence};
    JobWaitHandle onMain, after;
    ScheduleJob(onMain, &RecordStepPosition, &onMainStep, kJobSubmitMainThread);
    ScheduleJobAfter(after, &RecordStepPosition, &afterStep, onMain);
    // Nobody calls ExecuteMainThreadJobs here, so the waiting thread has to run the first job
    // itself; a wait that merely blocked would never return, as the worker may not take that job.
    WaitForJobWaitHandle(after);
    EXPECT_EQ(onMainStep.position, 0);
    EXPECT_EQ(afterStep.position, 1);
}

TEST(JobSchedulerTests, ShutdownRunsMainThreadBatchesLeftInTheQueue)
{
    std::atomic<int> counter{0};
    {
        JobScheduler scheduler(1, -1, "Test Jobs", "Test Worker");
        JobWaitHandle handle;
        // Nothing waits for this job or runs the main-thread queue, so only the scheduler's
        // destructor at the end of the scope can do it. The counter is declared outside the scope
        // because the job still writes to it then.
        scheduler.ScheduleJob(handle, &IncrementCounter, &counter, kJobSubmitMainThread);
    }
    EXPECT_EQ(counter.load(), 1);
}

TEST(JobSchedulerTests, HandleGroupWaitsForEveryEntry)
{
    ScopedGlobalJobScheduler scheduler(3);
    IndexedWork works[3];
    JobWaitHandle group;
    // The group is opened for three entries, filled, then closed, and from then on the one handle
    // stands for all of them. Each entry is 500 indexed calls followed by its own completion, and
    // the completions must be done as well when the wait returns.
    BeginJobHandleGroup(group, 3);
    for (IndexedWork& work : works)
        AddIndexedJobsToGroup(group, &CountIndexedCall, &work, IndexedWork::kCount, JobWaitHandle{},
                              &CompleteIndexedWork);
    EndJobHandleGroup(group);
    ASSERT_FALSE(group.IsEmpty());
    WaitForJobWaitHandle(group);
    for (IndexedWork& work : works)
    {
        EXPECT_EQ(work.completions.load(), 1);
        EXPECT_TRUE(work.allCallsBeforeCompletion.load());
    }
}

TEST(JobSchedulerTests, EmptyHandleGroupEndsEmpty)
{
    ScopedGlobalJobScheduler scheduler(2);
    JobWaitHandle group;
    BeginJobHandleGroup(group, 0);
    EndJobHandleGroup(group);
    EXPECT_TRUE(group.IsEmpty());
    BeginJobHandleGroup(group, 2);
    EndJobHandleGroup(group);  // closed without entries: the block is freed, nothing scheduled
    EXPECT_TRUE(group.IsEmpty());
}

TEST(JobSchedulerTests, ChainSubmitterSendsItsJobsInOneGo)
{
    for (int processors : {1, 3})
    {
        ScopedGlobalJobScheduler scheduler(processors);
        std::atomic<int> counter{0};
        std::atomic<bool> released{false};
        JobWaitHandle handles[6];
        {
            JobChainSubmitter submitter(0, JobChainSubmitter::kUnlimited);
            // With no limit the submitter holds everything back, so the pending count reaches 6
            // whatever the number of workers. The first job spins until released, which happens
            // before the chain is sent; with one processor the waiting thread runs it and could
            // not release it afterwards.
            submitter.Schedule(handles[0], &SpinUntilReleased, &released);
            for (int i = 1; i < 6; ++i)
                submitter.Schedule(handles[i], &IncrementCounter, &counter);
            EXPECT_EQ(submitter.PendingCount(), 6);
            released.store(true);
        }  // the destructor kicks the chain
        for (JobWaitHandle& handle : handles)
            WaitForJobWaitHandle(handle);
        // Six jobs were sent, but the first one only waits on the flag, so five increments remain.
        EXPECT_EQ(counter.load(), 5) << processors << " processors";
        // Every batch found its way back to the pool: a new one comes from it.
        while (HelpExecuteOneJob())
        {
        }
    }
}

TEST(JobSchedulerTests, ChainSubmitterKicksAtTheWorkerCount)
{
    ScopedGlobalJobScheduler scheduler(3);
    std::atomic<int> counter{0};
    // Three processors give two workers, so the second scheduled job reaches the limit and the
    // chain goes out while the submitter is still alive. The pending count therefore goes from 1
    // back to 0 instead of reaching 2.
    JobChainSubmitter submitter(0, JobChainSubmitter::kMaximumWorkerCount);
    JobWaitHandle a, b;
    submitter.Schedule(a, &IncrementCounter, &counter);
    EXPECT_EQ(submitter.PendingCount(), 1);
    submitter.Schedule(b, &IncrementCounter, &counter, a);
    EXPECT_EQ(submitter.PendingCount(), 0);
    WaitForJobWaitHandle(b);
    WaitForJobWaitHandle(a);
    EXPECT_EQ(counter.load(), 2);
}
