#pragma once

// The engine's global job scheduler with an exact worker count, for tests and benchmarks that
// compare worker counts: it is made while the calling thread may run on only workers + 1
// processors (the workers inherit that set), then the thread's own set comes back. 0 workers
// means no scheduler, so jobs run on the thread that schedules them.

#include <cstdint>
#include <sched.h>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"

class ScopedJobWorkers
{
public:
    explicit ScopedJobWorkers(int workers)
    {
        if (workers <= 0 || HasGlobalJobScheduler())
            return;
        cpu_set_t saved;
        if (sched_getaffinity(0, sizeof(saved), &saved) != 0)
            return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken <= workers; ++cpu)
            if (CPU_ISSET(cpu, &saved))
            {
                CPU_SET(cpu, &narrowed);
                ++taken;
            }
        sched_setaffinity(0, sizeof(narrowed), &narrowed);
        CreateGlobalJobScheduler("Scoped workers", "Worker Thread");
        sched_setaffinity(0, sizeof(saved), &saved);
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
