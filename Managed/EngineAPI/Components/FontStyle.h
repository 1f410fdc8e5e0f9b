#pragma once

// The style a text is drawn in; 0 asks for none beyond the font's own. Shared by the text
// generator's settings and the immediate-mode GUI's styles.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::FontStyle);
