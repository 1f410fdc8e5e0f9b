#pragma once

// The text the message boxes type: the line-break marker written into a message becomes a line
// break, and a step types one Unicode code point (both halves of a surrogate pair at once).

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::TypedText
{
// Written into a message where it breaks the line.
inline constexpr char kLineBreakMarker[] = "\\n";

inline System::String* Shown(System::String* text)
{
    return xelcor::NullCheck(text)->Replace(System::String::FromUtf8(kLineBreakMarker), System::String::FromUtf8("\n"));
}

// The UTF-16 units of the code point at the index: 2 for a whole surrogate pair, else 1.
inline int32_t CodePointUnitsAt(System::String* text, int32_t index)
{
    if (index + 1 >= text->get_Length())
        return 1;
    const char16_t first = text->get_Chars(index);
    const char16_t second = text->get_Chars(index + 1);
    const bool pair = first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF;
    return pair ? 2 : 1;
}
}
