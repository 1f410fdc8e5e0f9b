#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The platform's strings are sequences of characters made from UTF-8; bytes that are not
// well-formed UTF-8 (overlong forms, surrogates, code points past U+10FFFF, cut sequences)
// make no string at all.
std::optional<std::string> HostStringWithUTF8(const char* bytes);
bool HostIsWellFormedUTF8(const char* bytes, size_t length);
// The length of the well-formed UTF-8 sequence at bytes[index] with its code point, or 0.
size_t HostDecodeUTF8(const char* bytes, size_t length, size_t index, uint32_t& code);
// The text without the XML layout whitespace (space, tab, CR, LF) at either end.
std::string HostTrimmedXMLWhitespace(const std::string& text);
