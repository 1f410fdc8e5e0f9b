#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"

#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
void StartTimeFrameWithTimeManager(float, int)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->Update();
}

bool StepFixedTimeWithTimeManager()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr && time->StepFixedTime();
}

void TimeManagerAfterPause()
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->DidChangePause();
}

void StartTimeManagerClock(float)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime(true);
}
}  // namespace

void InstallSceneGraphFrameServices()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.startTimeFrame = &StartTimeFrameWithTimeManager;
    services.stepFixedTime = &StepFixedTimeWithTimeManager;
    services.timeAfterPause = &TimeManagerAfterPause;
    services.startTimeClock = &StartTimeManagerClock;
}
