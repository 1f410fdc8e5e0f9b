#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/PlatformIOS/Semaphore.h"

// One read (or close) request. The caller owns it and keeps it alive until it is done; it may
// be requested again once it is done or failed.
struct AsyncReadCommand
{
    enum Status : int32_t
    {
        kStatusDone = 0,
        kStatusQueued = 1,
        kStatusFailed = 2,
        kStatusIdle = 3,
    };
    enum Kind : int32_t
    {
        kKindRead = 0,
        kKindCloseCachedFile = 1,
        kKindCloseAllCachedFiles = 2,
    };

    std::string path;
    void* buffer = nullptr;       // the caller's memory, at least `size` bytes
    uint64_t size = 0;
    uint64_t offset = 0;
    std::atomic<int32_t> status{kStatusIdle};
    int32_t kind = kKindRead;
    bool waiting = false;         // guarded by the manager's mutex
    Semaphore completion;
};
