/*
 * Binds the managed Time class to the engine's clock. The call list expands into wrapper types,
 * the class definition registers the accessors as properties, and each accessor forwards to the
 * wrapper that bears its name.
 */
#include "Managed/EngineAPI/Time.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/TimeInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Produces one wrapper per list entry, named by the entry's first argument: the entry
// Time_get_time becomes the type that get_time invokes.
ORVEX_TIME_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Time, OrvexEngine::kEngineImageName, "OrvexEngine", "Time", System::Object)
{
    using OrvexEngine::Time;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&Time::get_time>("time");
    c.Property<&Time::get_timeSinceLevelLoad>("timeSinceLevelLoad");
    c.Property<&Time::get_deltaTime>("deltaTime");
    c.Property<&Time::get_unscaledTime>("unscaledTime");
    c.Property<&Time::get_unscaledDeltaTime>("unscaledDeltaTime");
    // The only property registered with a setter; managed code can only read the others.
    c.Property<&Time::get_timeScale, &Time::set_timeScale>("timeScale");
    c.Property<&Time::get_frameCount>("frameCount");
    c.Property<&Time::get_realtimeSinceStartup>("realtimeSinceStartup");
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
// Passes the value on as it is, so 150 reaches the engine unclamped and the range check happens
// there.
void Time::set_timeScale(float value) { Time_set_timeScale::Invoke(value); }
int32_t Time::get_frameCount() { return Time_get_frameCount::Invoke(); }
float Time::get_realtimeSinceStartup() { return Time_get_realtimeSinceStartup::Invoke(); }
}
