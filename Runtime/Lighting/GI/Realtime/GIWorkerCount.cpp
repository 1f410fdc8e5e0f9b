/*
 * Turns a CPU usage percentage into a number of worker threads, with the percentage taken from the
 * lightmap settings when there are some.
 */
#include "Runtime/Lighting/GI/Realtime/GIWorkerCount.h"

#include <algorithm>

#include "Runtime/Lighting/GI/LightmapSettings.h"

namespace
{
constexpr int32_t kDefaultRuntimeCPUUsage = 25;
}  // namespace

int32_t ComputeGIWorkerCountForUsage(int32_t processorCount, int32_t usagePercent)
{
    const float share = std::clamp(float(usagePercent) / 100.0f, 0.0f, 1.0f);
    // The cast rounds down: at 25 %, 6 processors give 1.5 and so 1, while 8 give 2.
    const int32_t count = std::min(int32_t(float(processorCount) * share), processorCount);
    return count < 2 ? 1 : count;
}

int32_t ComputeGIWorkerCount(int32_t processorCount)
{
    const LightmapSettings* settings = FindLightmapSettings();
    const int32_t usage = settings != nullptr ? settings->GetRuntimeCPUUsage() : kDefaultRuntimeCPUUsage;
    return ComputeGIWorkerCountForUsage(processorCount, usage);
}
