#pragma once

#include "Platform/Host/SystemControl.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

// The global job scheduler with exactly this many workers for the scope; parallel culling must
// give the same output whatever the count.
class ScopedCullingWorkers
{
public:
    explicit ScopedCullingWorkers(int workers)
    {
        DestroyGlobalJobScheduler();
        HostSetProcessorCount(workers + 1);
        ForgetShellDeviceIdentity();
        CreateDefaultJobScheduler();
    }
    ~ScopedCullingWorkers()
    {
        DestroyGlobalJobScheduler();
        HostSetProcessorCount(0);
        ForgetShellDeviceIdentity();
    }
};

constexpr int kCullingWorkerCounts[] = {0, 1, 7};
