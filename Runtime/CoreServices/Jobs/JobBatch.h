#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Threads/AtomicNode.h"
#include "Runtime/CoreServices/Threads/AtomicTaggedPointer.h"

// One job. The link comes first so a node travels through the lock-free stacks as an
// AtomicNode. Nodes are pooled and never freed while a scheduler exists.
struct JobNode
{
    AtomicNode link;
    void* function;
    void* userData;
    JobBatch* batch;
    uint32_t index;  // bit 31 set: an indexed job, called with the index in the low bits

    static JobNode* FromLink(AtomicNode* node) { return reinterpret_cast<JobNode*>(node); }
    JobNode* Next() const { return FromLink(link.LoadNext()); }
};

constexpr uint32_t kIndexedJobBit = 0x80000000u;
// Set in the job count while the batch's holder sits in a queue; whoever takes the holder
// out clears it, and only a count of exactly zero lets the batch return to the pool.
constexpr uint32_t kJobCountQueuedBit = 0x80000000u;

// A group of jobs that finishes as one. The tagged pointer's tag is the batch's state:
// t prepared (pointer = its own job chain), t + 1 running (pointer = other batches' jobs
// waiting for this one), t + 2 done (null). A recycled batch keeps its tag, so every life
// uses new tags and old handles keep reporting done.
struct alignas(16) JobBatch
{
    AtomicTaggedPointer state;
    std::atomic<uint32_t> jobCount{0};
    JobNode* lastNode = nullptr;
    JobCompletionFunction completion = nullptr;
    void* completionData = nullptr;
    // The node that carries the batch through the queues and the pool; its first payload
    // word points back at the batch.
    AtomicNode* holder = nullptr;
    JobBatch* dependency = nullptr;
    uint64_t dependencyTag = 0;
    std::atomic<int32_t> submitMode{0};
    // Main-thread batches keep their jobs here while queued, so that dependents see them
    // running and never start them on another thread.
    JobNode* mainThreadChain = nullptr;
};
