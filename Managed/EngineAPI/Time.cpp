#include "Managed/EngineAPI/Time.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/TimeInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_TIME_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Time, OrvexEngine::kEngineImageName, "OrvexEngine", "Time", System::Object)
{
    using OrvexEngine::Time;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&Time::get_time>("get_time");
    c.Method<&Time::get_timeSinceLevelLoad>("get_timeSinceLevelLoad");
    c.Method<&Time::get_deltaTime>("get_deltaTime");
    c.Method<&Time::get_unscaledTime>("get_unscaledTime");
    c.Method<&Time::get_unscaledDeltaTime>("get_unscaledDeltaTime");
    c.Method<&Time::get_timeScale>("get_timeScale");
    c.Method<&Time::set_timeScale>("set_timeScale");
    c.Method<&Time::get_frameCount>("get_frameCount");
    c.Method<&Time::get_realtimeSinceStartup>("get_realtimeSinceStartup");
    c.Property("time", "get_time");
    c.Property("timeSinceLevelLoad", "get_timeSinceLevelLoad");
    c.Property("deltaTime", "get_deltaTime");
    c.Property("unscaledTime", "get_unscaledTime");
    c.Property("unscaledDeltaTime", "get_unscaledDeltaTime");
    c.Property("timeScale", "get_timeScale", "set_timeScale");
    c.Property("frameCount", "get_frameCount");
    c.Property("realtimeSinceStartup", "get_realtimeSinceStartup");
}

namespace OrvexEngine
{
using namespace InternalCalls;

float Time::get_time() { return Time_get_time::Invoke(); }
float Time::get_timeSinceLevelLoad() { return Time_get_timeSinceLevelLoad::Invoke(); }
float Time::get_deltaTime() { return Time_get_deltaTime::Invoke(); }
float Time::get_unscaledTime() { return Time_get_unscaledTime::Invoke(); }
float Time::get_unscaledDeltaTime() { return Time_get_unscaledDeltaTime::Invoke(); }
float Time::get_timeScale() { return Time_get_timeScale::Invoke(); }
void Time::set_timeScale(float value) { Time_set_timeScale::Invoke(value); }
int32_t Time::get_frameCount() { return Time_get_frameCount::Invoke(); }
float Time::get_realtimeSinceStartup() { return Time_get_realtimeSinceStartup::Invoke(); }
}
