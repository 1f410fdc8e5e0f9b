#pragma once

// The engine's global job scheduler with an exact worker count, for tests and benchmarks that
// compare worker counts, on any machine: the workers are started whatever the processors are.
// 0 workers means no scheduler, so jobs run on the thread that schedules them.

#include <cstdint>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"

class ScopedJobWorkers
{
public:
    explicit ScopedJobWorkers(int workers)
    {
        if (workers <= 0 || HasGlobalJobScheduler())
            return;
        CreateGlobalJobSchedulerWithWorkers(uint32_t(workers), "Scoped workers");
        m_Made = true;
    }
    ~ScopedJobWorkers()
    {
        if (m_Made)
            DestroyGlobalJobScheduler();
    }
    ScopedJobWorkers(const ScopedJobWorkers&) = delete;
    ScopedJobWorkers& operator=(const ScopedJobWorkers&) = delete;

    uint32_t Count() const { return m_Made ? GetJobWorkerCount() : 0; }

private:
    bool m_Made = false;
};
