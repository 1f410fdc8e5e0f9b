#pragma once

// The argument records of a style's four-flag draw and of its draw with a text selection, in the
// layouts the engine reads: the native style, the position, (the selection and its colours,)
// then the flags as 0 or 1.

#include <cstdint>

#include "Managed/EngineAPI/Math/Color.h"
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

struct Internal_DrawWithTextSelectionArguments
{
    void* target;
    Rect position;
    int32_t firstPos;
    int32_t lastPos;
    Color cursorColor;
    Color selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;

    XELCOR_MANAGED_CLASS();
};
}
