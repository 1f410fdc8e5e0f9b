#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"

// The global job scheduler with exactly this many workers for the scope; parallel culling must
// give the same output whatever the count.
class ScopedCullingWorkers
{
public:
    explicit ScopedCullingWorkers(int workers)
    {
        DestroyGlobalJobScheduler();
        CreateGlobalJobSchedulerWithWorkers(uint32_t(workers));
    }
    ~ScopedCullingWorkers() { DestroyGlobalJobScheduler(); }
};

constexpr int kCullingWorkerCounts[] = {0, 1, 7};
