#pragma once

// The internal calls of Time, one per property accessor. The managed side instantiates the
// wrappers; the engine's native side builds its registration table from the same list.

#include <cstdint>

#define ORVEX_TIME_INTERNAL_CALLS(X)                                                                   \
    X(Time_get_time, float, (), "OrvexEngine.Time::get_time", "()")                                     \
    X(Time_get_timeSinceLevelLoad, float, (), "OrvexEngine.Time::get_timeSinceLevelLoad", "()")         \
    X(Time_get_deltaTime, float, (), "OrvexEngine.Time::get_deltaTime", "()")                           \
    X(Time_get_unscaledTime, float, (), "OrvexEngine.Time::get_unscaledTime", "()")                     \
    X(Time_get_unscaledDeltaTime, float, (), "OrvexEngine.Time::get_unscaledDeltaTime", "()")           \
    X(Time_get_timeScale, float, (), "OrvexEngine.Time::get_timeScale", "()")                           \
    X(Time_set_timeScale, void, (float), "OrvexEngine.Time::set_timeScale", "(System.Single)")          \
    X(Time_get_frameCount, int32_t, (), "OrvexEngine.Time::get_frameCount", "()")                       \
    X(Time_get_realtimeSinceStartup, float, (), "OrvexEngine.Time::get_realtimeSinceStartup", "()")
