#pragma once

// The kind of one automatic-layout option; 8 to 12 are reserved and change nothing.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class GUILayoutOptionType : int32_t
{
    FixedWidth = 0,
    FixedHeight = 1,
    MinWidth = 2,
    MaxWidth = 3,
    MinHeight = 4,
    MaxHeight = 5,
    StretchWidth = 6,
    StretchHeight = 7,
    AlignStart = 8,
    AlignMiddle = 9,
    AlignEnd = 10,
    AlignJustify = 11,
    EqualSize = 12,
    Spacing = 13,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::GUILayoutOptionType);
