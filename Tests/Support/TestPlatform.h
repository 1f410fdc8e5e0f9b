#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/NetworkReachability.h"
#include "Platform/Host/UserDirectories.h"

// Scoped settings of the host platform for tests. Each restores the host's own answer when
// it ends; those that change a device answer also make the platform layer forget its cached
// answers, so the engine sees the setting at once.

// A clock that stands still at the given tick until advanced. The engine's monotonic clock
// starts again from 0 at the start and at the end of the scope.
class ScopedManualClock
{
public:
    explicit ScopedManualClock(uint64_t startTicks);
    ~ScopedManualClock();
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
    void Advance(uint64_t ticks);
};

class ScopedTimebase
{
public:
    ScopedTimebase(uint32_t numer, uint32_t denom);
    ~ScopedTimebase();
    ScopedTimebase(const ScopedTimebase&) = delete;
    ScopedTimebase& operator=(const ScopedTimebase&) = delete;
    void MakeQueryFail();
};

class ScopedProcessorCount
{
public:
    explicit ScopedProcessorCount(int count);
    ~ScopedProcessorCount();
    ScopedProcessorCount(const ScopedProcessorCount&) = delete;
    ScopedProcessorCount& operator=(const ScopedProcessorCount&) = delete;
    void MakeQueryFail();
};

// One user folder at a given path, or missing (std::nullopt).
class ScopedUserFolder
{
public:
    ScopedUserFolder(HostUserDirectory directory, const std::optional<std::string>& path);
    ~ScopedUserFolder();
    ScopedUserFolder(const ScopedUserFolder&) = delete;
    ScopedUserFolder& operator=(const ScopedUserFolder&) = delete;
};

class ScopedPreferredLanguages
{
public:
    explicit ScopedPreferredLanguages(const std::vector<std::string>& languages);
    ~ScopedPreferredLanguages();
    ScopedPreferredLanguages(const ScopedPreferredLanguages&) = delete;
    ScopedPreferredLanguages& operator=(const ScopedPreferredLanguages&) = delete;
};

class ScopedReachabilityFlags
{
public:
    explicit ScopedReachabilityFlags(SCNetworkReachabilityFlags flags);
    ~ScopedReachabilityFlags();
    ScopedReachabilityFlags(const ScopedReachabilityFlags&) = delete;
    ScopedReachabilityFlags& operator=(const ScopedReachabilityFlags&) = delete;
    void MakeUnreadable();
};
