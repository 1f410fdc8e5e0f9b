#pragma once

#include <cstdint>

struct JobBatch;

using JobFunction = void (*)(void* userData);
using IndexedJobFunction = void (*)(void* userData, uint32_t index);
using JobCompletionFunction = void (*)(void* userData);

// How a submitted batch reaches the threads that run it.
enum JobSubmitMode : int32_t
{
    kJobSubmitToBatchQueue = 0,  // a worker takes the batch from the queue and starts it
    kJobSubmitRelease = 1,       // the jobs go to the ready stack (or wait on the dependency) at once
    kJobSubmitMainThread = 4,    // only the main thread runs it
};

// Flag bit of the scheduling functions: the job has no dependency at all, not even the root
// batch. The other bits select the submit mode.
constexpr uint32_t kJobFlagNoRootDependency = 2;

// Stands for the work of one batch. The work is pending while the batch's state tag is
// tag - 2 (prepared) or tag - 1 (running); any other tag means done, so a handle stays
// valid after its batch was recycled for other work.
struct JobWaitHandle
{
    JobBatch* batch = nullptr;
    uint64_t tag = 0;

    bool IsEmpty() const { return batch == nullptr; }
};

// One piece of a range that split work hands to a job.
struct JobRange
{
    int64_t start;
    int64_t count;
    int64_t jobCount;
};

constexpr int kMaxJobRanges = 16;
