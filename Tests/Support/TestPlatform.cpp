/*
 * Constructors hand a setting to the host layer and destructors put the host's own answer back.
 * The objects keep no earlier value, so when scopes of one kind nest, the end of the inner one
 * also ends the outer one's setting. Where the platform layer caches an answer, the caches are
 * dropped after the change, never before it.
 */
#include "Tests/Support/TestPlatform.h"

#include "Platform/Host/MachTime.h"
#include "Platform/Host/PreferredLanguages.h"
#include "Platform/Host/SystemControl.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Runtime/PlatformIOS/PlatformCaches.h"

ScopedManualClock::ScopedManualClock(uint64_t startTicks)
{
    HostClockSetManual(startTicks);
    // Restarted after the switch, so that no elapsed time is measured across two unrelated clocks.
    RestartMonotonicClock();
}

ScopedManualClock::~ScopedManualClock()
{
    HostClockUseSystem();
    RestartMonotonicClock();
}

void ScopedManualClock::Advance(uint64_t ticks)
{
    // Ticks equal nanoseconds only under a 1/1 timebase.
    HostClockAdvance(ticks);
}

ScopedTimebase::ScopedTimebase(uint32_t numer, uint32_t denom)
{
    HostClockSetTimebase(numer, denom);
}

ScopedTimebase::~ScopedTimebase()
{
    HostClockResetTimebase();
}

void ScopedTimebase::MakeQueryFail()
{
    HostClockSetTimebaseFails(true);
}

ScopedProcessorCount::ScopedProcessorCount(int count)
{
    HostSetProcessorCount(count);
    ForgetPlatformCaches();
}

ScopedProcessorCount::~ScopedProcessorCount()
{
    // A count of 0 gives the answer back to the host; the failure flag is separate and is cleared
    // even if MakeQueryFail was never called.
    HostSetProcessorCount(0);
    HostSetProcessorCountQueryFails(false);
    ForgetPlatformCaches();
}

void ScopedProcessorCount::MakeQueryFail()
{
    HostSetProcessorCountQueryFails(true);
    ForgetPlatformCaches();
}

ScopedUserFolder::ScopedUserFolder(HostUserDirectory directory, const std::optional<std::string>& path)
{
    // No path makes the folder missing, which is not the same as an empty path.
    if (path)
        HostSetUserDirectory(directory, *path);
    else
        HostSetUserDirectoryMissing(directory);
    ForgetPlatformCaches();
}

ScopedUserFolder::~ScopedUserFolder()
{
    HostResetUserDirectories();
    ForgetPlatformCaches();
}

ScopedPreferredLanguages::ScopedPreferredLanguages(const std::vector<std::string>& languages)
{
    HostSetPreferredLanguages(languages);
    ForgetPlatformCaches();
}

ScopedPreferredLanguages::~ScopedPreferredLanguages()
{
    HostResetPreferredLanguages();
    ForgetPlatformCaches();
}

ScopedReachabilityFlags::ScopedReachabilityFlags(SCNetworkReachabilityFlags flags)
{
    HostSetReachabilityFlags(flags);
}

ScopedReachabilityFlags::~ScopedReachabilityFlags()
{
    HostResetReachability();
}

void ScopedReachabilityFlags::MakeUnreadable()
{
    HostSetReachabilityFlagsUnreadable();
}
