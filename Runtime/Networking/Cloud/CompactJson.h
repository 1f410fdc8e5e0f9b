#pragma once

#include <string>

namespace OrvexEngine
{
namespace CloudWebService
{
// True when text is exactly one JSON value (white space around it allowed); output is the same
// value without the white space between tokens. Strings and numbers keep their bytes, so a
// valid text holds no raw line break afterwards. Strings must be well-formed UTF-8; nesting
// deeper than 512 levels is refused.
bool CompactJsonText(const std::string& text, std::string& output);
// True when text is exactly one JSON value written without white space between its tokens.
bool IsCompactJsonValue(const std::string& text);
// Appends text as a JSON string: quoted, with quotes, backslashes and control bytes escaped,
// and bytes that are not well-formed UTF-8 replaced by U+FFFD.
void AppendJsonString(std::string& output, const std::string& text);
}  // namespace CloudWebService
}  // namespace OrvexEngine
