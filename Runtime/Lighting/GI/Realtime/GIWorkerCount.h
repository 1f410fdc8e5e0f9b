#pragma once

#include <cstdint>

// How many kit worker threads the runtime CPU usage percentage asks for on n processors: the
// share of n truncated, at most n, and 1 when that leaves fewer than 2.
int32_t ComputeGIWorkerCountForUsage(int32_t processorCount, int32_t usagePercent);
// With the usage of the current lightmap settings, or 25 % when there are none.
int32_t ComputeGIWorkerCount(int32_t processorCount);
