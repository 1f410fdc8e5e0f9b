/*
 * Holds the one scheduler pointer and forwards the free job functions to it. Creation sizes the
 * worker pool from the processor count, and a second creation is ignored until the scheduler has
 * been destroyed. The scheduling calls need an existing scheduler, while the queries and the
 * helping calls answer null, 0 or false without one. The pointer is a plain variable, so creation
 * and destruction must not overlap other calls.
 */
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"

#include "Runtime/CoreServices/Jobs/AllowedProcessorCount.h"
#include "Runtime/CoreServices/Jobs/JobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"

namespace
{
JobScheduler* s_GlobalJobScheduler = nullptr;
constexpr int kMaxJobWorkers = 128;
}  // namespace

// One less than the processors, held to 0..128: 8 processors give 7 workers, 1 or 0 give none, 200
// give 128.
uint32_t JobWorkerCountForProcessors(int processorCount)
{
    int workers = processorCount - 1;
    if (workers < 0)
        workers = 0;
    return uint32_t(workers < kMaxJobWorkers ? workers : kMaxJobWorkers);
}

// With 16 device processors, 4 allowed gives 4, while 0 (unknown) or 32 allowed gives 16.
int JobProcessorCount(int deviceProcessors, int allowedProcessors)
{
    if (allowedProcessors > 0 && allowedProcessors < deviceProcessors)
        return allowedProcessors;
    return deviceProcessors;
}

void CreateDefaultJobScheduler()
{
    CreateGlobalJobScheduler("Orvex Job System", "Worker Thread");
}

void CreateGlobalJobScheduler(const char* name, const char* threadName)
{
    // The function called below tests this too; returning here also skips the processor queries.
    if (s_GlobalJobScheduler != nullptr)
        return;
    const int processors = JobProcessorCount(GetProcessorCountForJobs(), CountAllowedProcessors());
    CreateGlobalJobSchedulerWithWorkers(JobWorkerCountForProcessors(processors), name, threadName);
}

void CreateGlobalJobSchedulerWithWorkers(uint32_t workers, const char* name, const char* threadName)
{
    if (s_GlobalJobScheduler != nullptr)
        return;
    s_GlobalJobScheduler = NewLabeled<JobScheduler>(kMemThread, workers, -1, name, threadName);
}

void DestroyGlobalJobScheduler()
{
    DeleteLabeled(s_GlobalJobScheduler, kMemThread);
    // Clearing the pointer lets a later create call build a new scheduler.
    s_GlobalJobScheduler = nullptr;
}

bool HasGlobalJobScheduler()
{
    return s_GlobalJobScheduler != nullptr;
}

JobScheduler* GetGlobalJobScheduler()
{
    return s_GlobalJobScheduler;
}

uint32_t GetJobWorkerCount()
{
    return s_GlobalJobScheduler != nullptr ? s_GlobalJobScheduler->GetWorkerCount() : 0;
}

bool ExecuteMainThreadJobs()
{
    return s_GlobalJobScheduler != nullptr && s_GlobalJobScheduler->ExecuteMainThreadBatch();
}

bool HelpExecuteOneJob()
{
    return s_GlobalJobScheduler != nullptr && s_GlobalJobScheduler->HelpExecuteOne();
}

void ScheduleJob(JobWaitHandle& handle, JobFunction function, void* userData, uint32_t flags)
{
    s_GlobalJobScheduler->ScheduleJob(handle, function, userData, flags);
}

void ScheduleJobAfter(JobWaitHandle& handle, JobFunction function, void* userData, const JobWaitHandle& dependency,
                      uint32_t flags)
{
    s_GlobalJobScheduler->ScheduleJobAfter(handle, function, userData, dependency, flags);
}

void ScheduleJobList(JobWaitHandle& handle, const JobFunction* functions, void* const* userData, uint32_t count,
                     const JobWaitHandle& dependency, uint32_t flags)
{
    s_GlobalJobScheduler->ScheduleJobList(handle, functions, userData, count, dependency, flags);
}

void ScheduleJobListNoDependency(JobWaitHandle& handle, const JobFunction* functions, void* const* userData,
                                 uint32_t count, uint32_t flags)
{
    ScheduleJobList(handle, functions, userData, count, JobWaitHandle{}, flags);
}

void ScheduleIndexedJobs(JobWaitHandle& handle, IndexedJobFunction function, void* userData, uint32_t count,
                         JobCompletionFunction completion, uint32_t flags)
{
    ScheduleIndexedJobsAfter(handle, function, userData, count, JobWaitHandle{}, completion, flags);
}

void ScheduleIndexedJobsAfter(JobWaitHandle& handle, IndexedJobFunction function, void* userData, uint32_t count,
                              const JobWaitHandle& dependency, JobCompletionFunction completion, uint32_t flags)
{
    // The scheduler's method takes the completion before the dependency, the reverse of this
    // function's order.
    s_GlobalJobScheduler->ScheduleIndexedJobsAfter(handle, function, userData, count, completion, dependency, flags);
}

void WaitForJobWaitHandle(JobWaitHandle& handle)
{
    // An empty handle returns before the scheduler is touched, so this wait works even when none
    // exists.
    if (handle.IsEmpty())
        return;
    s_GlobalJobScheduler->WaitForJobWaitHandle(handle);
}

bool IsJobWaitHandleDone(const JobWaitHandle& handle)
{
    if (handle.IsEmpty())
        return true;
    // The handle stores the done tag, two above the prepared one. With a handle tag of 12, a batch
    // at 10 is prepared and at 11 running; at 12 it is done, and a higher tag means it was
    // recycled after finishing.
    uint64_t tag = handle.batch->state.LoadTag();
    return tag != handle.tag - 2 && tag != handle.tag - 1;
}

void ResetJobWaitHandle(JobWaitHandle& handle)
{
    // Only the handle is cleared: its jobs are neither waited for nor cancelled.
    handle = {};
}
