#pragma once

// Values in XML Schema's lexical forms, as the XML serializer writes and reads them: booleans
// "true" and "false" ("1" and "0" read too), floats culture-independent with "INF", "-INF" and
// "NaN", ints as decimal digits with an optional sign. Reading collapses the white space around
// a value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace System::Xml::Serialization
{
std::string BooleanLexical(bool value);
std::string FloatLexical(float value);
std::string Int32Lexical(int32_t value);
std::optional<bool> ParseBooleanLexical(std::string_view text);
std::optional<float> ParseFloatLexical(std::string_view text);
// Nothing for a value outside Int32's range.
std::optional<int32_t> ParseInt32Lexical(std::string_view text);
}
