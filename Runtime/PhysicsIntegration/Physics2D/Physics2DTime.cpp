#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTime.h"

#include "Runtime/SceneGraph/TimeManager.h"

float GetFixedDeltaTime2D()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
}

float GetElapsedSinceFixedStep2D()
{
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return 0.0f;
    return float(time->GetCurTime()) - float(time->GetFixedClock().currentTime);
}

float GetInverseFrameDeltaTime2D()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetInvDeltaTime() : 1.0f / TimeManager::kDefaultFixedTimestep;
}
