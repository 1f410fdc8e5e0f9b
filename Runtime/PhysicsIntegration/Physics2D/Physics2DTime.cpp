/*
 * Answers the timing questions of 2D physics from an override if one is set, else from the time
 * manager, else from constants, so callers need no time manager.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTime.h"

#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
bool gHasOverride = false;
Physics2DClock gOverride{};
}

void SetPhysics2DClockOverride(const Physics2DClock* clock)
{
    // The clock is copied, so the caller's struct may go away after the call; null only clears the
    // flag.
    gHasOverride = clock != nullptr;
    if (clock != nullptr)
        gOverride = *clock;
}

float GetFixedDeltaTime2D()
{
    if (gHasOverride)
        return gOverride.fixedDeltaTime;
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
}

float GetElapsedSinceFixedStep2D()
{
    if (gHasOverride)
        return gOverride.elapsedSinceFixedStep;
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return 0.0f;
    return float(time->GetCurTime()) - float(time->GetFixedClock().currentTime);
}

float GetInverseFrameDeltaTime2D()
{
    if (gHasOverride)
        return gOverride.inverseFrameDeltaTime;
    const TimeManager* time = GetTimeManagerPtr();
    // The default step of 0.02 s gives 50 here.
    return time != nullptr ? time->GetInvDeltaTime() : 1.0f / TimeManager::kDefaultFixedTimestep;
}
