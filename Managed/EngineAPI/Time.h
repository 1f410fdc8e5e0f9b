#pragma once

// OrvexEngine.Time: the engine's clock for scripts. No managed state: every read goes to the
// engine, so two reads in one frame agree only because the engine's clock does.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Time : System::Object
{
    XELCOR_MANAGED_CLASS();

    static float get_time();
    static float get_timeSinceLevelLoad();
    static float get_deltaTime();
    static float get_unscaledTime();
    static float get_unscaledDeltaTime();
    static float get_timeScale();
    // Outside 0 to 100 the engine keeps the old scale and logs an error.
    static void set_timeScale(float value);
    static int32_t get_frameCount();
    static float get_realtimeSinceStartup();
};
}
