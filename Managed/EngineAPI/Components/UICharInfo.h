#pragma once

// OrvexEngine.UICharInfo: where the caret stands at one character of laid-out text and how wide
// the character is, in the engine's 12-byte layout.

#include "Managed/EngineAPI/Math/Vector2.h"

namespace OrvexEngine
{
struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth;

    XELCOR_MANAGED_CLASS();
};
static_assert(sizeof(UICharInfo) == 12 && XELCOR_OFFSETOF(UICharInfo, charWidth) == 8,
              "the character record crosses to the engine as 12 bytes");
}
