#pragma once

// Where a text sits in its box: row (upper, middle, lower) times 3 plus column (left, centre,
// right), the value the native layout takes. Shared by the text generator's settings and the
// immediate-mode GUI's styles.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::TextAnchor);
