#pragma once

// The argument record of a style's four-flag draw, in the layout the engine reads: the native
// style, the position, then the flags as 0 or 1.

#include <cstdint>

#include "Managed/EngineAPI/Math/Rect.h"

namespace OrvexEngine
{
struct Internal_DrawArguments
{
    void* target;
    Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;

    XELCOR_MANAGED_CLASS();
};
}
