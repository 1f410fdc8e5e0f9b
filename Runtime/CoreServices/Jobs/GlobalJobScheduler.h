#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"

class JobScheduler;

// The engine's one job scheduler: min(processors - 1, 128) workers, none on a single
// processor (jobs then run on whoever waits for them). The processors are the device's, or the
// fewer the creating thread may run on: workers beyond those would only take turns.
void CreateDefaultJobScheduler();
void CreateGlobalJobScheduler(const char* name, const char* threadName);
// Exactly this many workers, whatever the machine has (tests and benchmarks that compare worker
// counts; more threads than processors only take turns).
void CreateGlobalJobSchedulerWithWorkers(uint32_t workers, const char* name = "Orvex Job System",
                                         const char* threadName = "Worker Thread");
void DestroyGlobalJobScheduler();
bool HasGlobalJobScheduler();
JobScheduler* GetGlobalJobScheduler();
uint32_t GetJobWorkerCount();
// The worker count a machine with this many processors gets.
uint32_t JobWorkerCountForProcessors(int processorCount);
// The processors the job system is sized for: the allowed ones when they are known (above 0)
// and fewer than the device's.
int JobProcessorCount(int deviceProcessors, int allowedProcessors);

// Runs at most one main-thread batch; the player loop calls it once per frame.
bool ExecuteMainThreadJobs();
// Runs one ready job or starts one queued batch on the calling thread.
bool HelpExecuteOneJob();

// Each waits for the work the handle still refers to, then fills it with the new work.
// Flags: kJobFlagNoRootDependency, the rest the submit mode (JobSubmitMode).
void ScheduleJob(JobWaitHandle& handle, JobFunction function, void* userData, uint32_t flags = 0);
void ScheduleJobAfter(JobWaitHandle& handle, JobFunction function, void* userData, const JobWaitHandle& dependency,
                      uint32_t flags = 0);
// count jobs in one batch; count 0 leaves the handle as it was.
void ScheduleJobList(JobWaitHandle& handle, const JobFunction* functions, void* const* userData, uint32_t count,
                     const JobWaitHandle& dependency, uint32_t flags = 0);
void ScheduleJobListNoDependency(JobWaitHandle& handle, const JobFunction* functions, void* const* userData,
                                 uint32_t count, uint32_t flags = 0);
// function(userData, i) for i in 0..count-1, then completion(userData) once before the
// handle reports done.
void ScheduleIndexedJobs(JobWaitHandle& handle, IndexedJobFunction function, void* userData, uint32_t count,
                         JobCompletionFunction completion, uint32_t flags = 0);
void ScheduleIndexedJobsAfter(JobWaitHandle& handle, IndexedJobFunction function, void* userData, uint32_t count,
                              const JobWaitHandle& dependency, JobCompletionFunction completion, uint32_t flags = 0);

// Waits, running jobs meanwhile, then clears the handle.
void WaitForJobWaitHandle(JobWaitHandle& handle);
bool IsJobWaitHandleDone(const JobWaitHandle& handle);
void ResetJobWaitHandle(JobWaitHandle& handle);
