#pragma once

// OrvexEngine.Screen: size and density of the screen, and the orientation request, all from the
// engine's screen manager.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
enum class ScreenOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct Screen : System::Object
{
    XELCOR_MANAGED_CLASS();

    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    static void set_orientation(ScreenOrientation value);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::ScreenOrientation);
