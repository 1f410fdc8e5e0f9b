#pragma once

#include <string>

namespace OrvexEngine
{
namespace CloudWebService
{
// True when text is exactly one JSON value (white space around it allowed); output is the same
// value without the white space between tokens. Strings and numbers keep their bytes, so a
// valid text holds no raw line break afterwards. Nesting deeper than 512 levels is refused.
bool CompactJsonText(const std::string& text, std::string& output);
}  // namespace CloudWebService
}  // namespace OrvexEngine
