#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoReleasable.h"

namespace Enlighten
{
// What a worker pulls work from: the kit's update manager, whose shared task pool every worker
// of a pass drains.
class ITaskProcessor
{
public:
    // Runs one pending task on the given worker; false when none was left.
    virtual bool ProcessNextTask(int32_t workerIndex) = 0;

protected:
    ~ITaskProcessor() = default;
};

// Asked between tasks whether a pass must end early.
class IStopCheck
{
public:
    virtual bool ShouldStop() = 0;

protected:
    ~IStopCheck() = default;
};

// One worker's share of a pass; the kit passes one per thread.
struct ThreadGroupTask
{
    ITaskProcessor* manager;
    IStopCheck* stopCheck;
    int32_t workerIndex;
};

// The host's threads that the kit spreads its per-system work over.
class IThreadGroup : public Geo::IGeoReleasable
{
public:
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual int32_t GetNumThreads() = 0;
    // Runs tasks[i] on worker i and returns when every worker has finished.
    virtual void Execute(ThreadGroupTask* tasks) = 0;

protected:
    ~IThreadGroup() override = default;
};
}  // namespace Enlighten
