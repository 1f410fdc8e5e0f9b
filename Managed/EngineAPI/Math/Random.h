#pragma once

// OrvexEngine.Random: the engine's global random source. No managed state: every operation is
// an internal call into the engine's one shared generator.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Random : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Both bounds included.
    static float Range(float min, float max);
    // min < max: [min, max); min > max: (max, min]; min == max: min.
    static int32_t Range(int32_t min, int32_t max);
    // [0, 1], both ends included.
    static float get_value();
};
}
