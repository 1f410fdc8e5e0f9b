#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"

// One handle standing for several batches. Between Begin and End the handle carries the
// group's entry block instead of a batch: add entries to it, but do not wait on it.
void BeginJobHandleGroup(JobWaitHandle& handle, uint32_t capacity);
void AddIndexedJobsToGroup(JobWaitHandle& handle, IndexedJobFunction function, void* userData, uint32_t count,
                           const JobWaitHandle& dependency, JobCompletionFunction completion, uint32_t flags = 0);
// The handle becomes one job that waits for every entry and then frees the block.
void EndJobHandleGroup(JobWaitHandle& handle, uint32_t flags = 0);
