#pragma once

// UTF-8 and UTF-16 conversion of managed strings.

#include <cstddef>
#include <string>

namespace xelcor
{
// Length of the leading run of bytes below 0x80, which convert one unit per byte.
size_t AsciiPrefixLength(const char* text, size_t byteCount);
// Widens bytes known to be below 0x80 into as many UTF-16 units.
void WidenAscii(const char* text, size_t byteCount, char16_t* units);
// Malformed UTF-8 becomes U+FFFD per offending byte.
std::u16string Utf8ToUtf16(const char* text, size_t byteCount);
// Whether Utf8ToUtf16 of the bytes would give exactly these units, without converting.
bool Utf8EqualsUtf16(const char* text, size_t byteCount, const char16_t* units, size_t unitCount);
// A surrogate pair becomes one four-byte sequence; an unpaired surrogate becomes the
// three-byte sequence of its own value.
std::string Utf16ToUtf8(const char16_t* units, size_t unitCount);
}
