// The letter and case questions of System.Char, answered by ICU's character properties: one
// UTF-16 unit is looked up as the code point of the same value.

#include <unicode/uchar.h>

#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"

namespace
{
// A unit that is half of a surrogate pair has no category of its own and keeps its case.
bool IsSurrogateUnit(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

char16_t AsUnit(UChar32 mapped, char16_t original)
{
    // A mapping that leaves the Basic Multilingual Plane cannot be one unit: keep the unit.
    return mapped >= 0 && mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : original;
}
}

namespace System
{
bool Char::IsLetter(char16_t c)
{
    switch (u_charType(c))
    {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return true;
    default:
        return false;
    }
}

bool Char::IsUpper(char16_t c)
{
    return u_charType(c) == U_UPPERCASE_LETTER;
}

bool Char::IsLower(char16_t c)
{
    return u_charType(c) == U_LOWERCASE_LETTER;
}

char16_t Char::ToUpperInvariant(char16_t c)
{
    return IsSurrogateUnit(c) ? c : AsUnit(u_toupper(c), c);
}

char16_t Char::ToLowerInvariant(char16_t c)
{
    return IsSurrogateUnit(c) ? c : AsUnit(u_tolower(c), c);
}
}
