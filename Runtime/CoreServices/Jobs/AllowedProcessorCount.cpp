/*
 * Counts the processors in the calling thread's affinity mask, which pid 0 selects.
 */
#include "Runtime/CoreServices/Jobs/AllowedProcessorCount.h"

#include <sched.h>

int CountAllowedProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return 0;
    return CPU_COUNT(&allowed);
}
