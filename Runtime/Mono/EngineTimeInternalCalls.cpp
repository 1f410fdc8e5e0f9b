/*
 * Forwards each time query from scripts to the engine's time manager, with the time scale as the
 * one value scripts can set here. Nothing is cached, so each read reflects the manager's state at
 * that moment.
 */
#include "Runtime/Mono/EngineTimeInternalCalls.h"

#include <iterator>

#include "Managed/EngineAPI/TimeInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
// The manager keeps its clocks in double precision; scripts read them narrowed.
float Time_get_time() { return static_cast<float>(GetTimeManager().GetCurTime()); }
float Time_get_timeSinceLevelLoad() { return static_cast<float>(GetTimeManager().GetTimeSinceSceneLoad()); }
float Time_get_deltaTime() { return GetTimeManager().GetDeltaTime(); }
// Narrowing costs precision as the clock grows: from 131072 seconds on, neighbouring float values
// lie 1/64 of a second apart, so short intervals are better taken from the delta values.
float Time_get_unscaledTime() { return static_cast<float>(GetTimeManager().GetUnscaledTime()); }
float Time_get_unscaledDeltaTime() { return static_cast<float>(GetTimeManager().GetUnscaledDeltaTime()); }
float Time_get_timeScale() { return GetTimeManager().GetTimeScale(); }
void Time_set_timeScale(float value) { GetTimeManager().SetTimeScale(value); }
int32_t Time_get_frameCount() { return GetTimeManager().GetFrameCount(); }
float Time_get_realtimeSinceStartup() { return static_cast<float>(GetTimeManager().GetRealtimeSinceStartup()); }

const xelcor::InternalCallEntry kEngineTimeCalls[] = {ORVEX_TIME_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineTimeInternalCalls(size_t& count)
{
    count = std::size(kEngineTimeCalls);
    return kEngineTimeCalls;
}
