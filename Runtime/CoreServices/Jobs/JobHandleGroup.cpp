/*
 * Gathers the handles of several indexed-job batches in a temporary block and turns them into one
 * handle. Begin stores the block's address in the handle, Add schedules its work at once and
 * records the resulting handle, and End replaces the address with a job that waits for the
 * recorded handles and frees the block. Without a block, after zero capacity or a failed
 * allocation, Add schedules nothing and End leaves the handle empty.
 */
#include "Runtime/CoreServices/Jobs/JobHandleGroup.h"

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
struct JobHandleGroupBlock
{
    uint32_t capacity;
    uint32_t entries;
    uint32_t closed;
    uint32_t padding;
    // Declared with one element but allocated with room for capacity of them.
    JobWaitHandle handles[1];
};

JobHandleGroupBlock* GroupBlockOf(const JobWaitHandle& handle)
{
    return reinterpret_cast<JobHandleGroupBlock*>(handle.batch);
}

void WaitForGroupAndFree(void* userData)
{
    JobHandleGroupBlock* block = static_cast<JobHandleGroupBlock*>(userData);
    for (uint32_t i = 0; i < block->entries; ++i)
        WaitForJobWaitHandle(block->handles[i]);
    FreeLabeled(block, kMemTempJobAlloc);
}
}  // namespace

void BeginJobHandleGroup(JobWaitHandle& handle, uint32_t capacity)
{
    WaitForJobWaitHandle(handle);
    if (capacity == 0)
        return;
    size_t size = offsetof(JobHandleGroupBlock, handles) + sizeof(JobWaitHandle) * capacity;
    JobHandleGroupBlock* block = static_cast<JobHandleGroupBlock*>(ORVEX_MALLOC(kMemTempJobAlloc, size));
    if (block == nullptr)
        return;
    block->capacity = capacity;
    block->entries = 0;
    block->closed = 0;
    handle.batch = reinterpret_cast<JobBatch*>(block);
    handle.tag = 0;
}

void AddIndexedJobsToGroup(JobWaitHandle& handle, IndexedJobFunction function, void* userData, uint32_t count,
                           const JobWaitHandle& dependency, JobCompletionFunction completion, uint32_t flags)
{
    JobHandleGroupBlock* block = GroupBlockOf(handle);
    if (block == nullptr)
        return;
    if (block->entries >= block->capacity)
    {
        // No room to remember the work: run it now rather than lose track of it.
        ErrorString("Job handle group is full");
        JobWaitHandle extra;
        ScheduleIndexedJobsAfter(extra, function, userData, count, dependency, completion, flags);
        WaitForJobWaitHandle(extra);
        return;
    }
    JobWaitHandle& entry = block->handles[block->entries];
    // The slot is raw memory until now, and scheduling first waits on whatever the handle holds,
    // so it must be empty.
    entry = {};
    ScheduleIndexedJobsAfter(entry, function, userData, count, dependency, completion, flags);
    ++block->entries;
}

void EndJobHandleGroup(JobWaitHandle& handle, uint32_t flags)
{
    JobHandleGroupBlock* block = GroupBlockOf(handle);
    // Emptied before scheduling below, which would otherwise wait on the block as if it were a
    // batch.
    handle = {};
    if (block == nullptr)
        return;
    block->closed = 1;
    if (block->entries == 0)
    {
        FreeLabeled(block, kMemTempJobAlloc);
        return;
    }
    // The first entry is the job's dependency; the job itself waits for the others.
    ScheduleJobAfter(handle, &WaitForGroupAndFree, block, block->handles[0], flags);
}
