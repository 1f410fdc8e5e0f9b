#pragma once

// Composite formatting ("{0}", "{1,8:F2}", "{{"), invariant culture.

#include <cstdint>

namespace System
{
struct Object;
struct String;

// A value with a format specification: the class's ToString(String) when it has one,
// else its ToString(); null gives the empty string.
String* FormatValue(Object* value, String* format);
String* FormatComposite(String* format, Object** arguments, int32_t count);
}
