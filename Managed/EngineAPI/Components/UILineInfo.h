#pragma once

// OrvexEngine.UILineInfo: the first character, height and upper edge of one line of laid-out
// text, in the engine's 12-byte layout.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;
    float topY;

    XELCOR_MANAGED_CLASS();
};
static_assert(sizeof(UILineInfo) == 12 && XELCOR_OFFSETOF(UILineInfo, topY) == 8,
              "the line record crosses to the engine as 12 bytes");
}
