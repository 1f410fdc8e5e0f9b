/*
 * Gives the current time in milliseconds from a replaceable function, or from the system's UTC
 * clock while none is set.
 */
#include "Managed/Analytics/Session/AnalyticsClock.h"

#include "Managed/EngineAPI/Diagnostics/UnixTimeUtility.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

namespace OrvexEngine::Analytics
{
namespace
{
AnalyticsClockFunction gAnalyticsClock = nullptr;
}

int64_t AnalyticsNowMilliseconds()
{
    // Looked up at each call, so a replaced clock counts at once.
    if (gAnalyticsClock != nullptr)
        return gAnalyticsClock();
    return UnixTimeUtility::ToUnixTimeMilliseconds(System::DateTime::get_UtcNow());
}

void SetAnalyticsClock(AnalyticsClockFunction clock) { gAnalyticsClock = clock; }
}  // namespace OrvexEngine::Analytics
