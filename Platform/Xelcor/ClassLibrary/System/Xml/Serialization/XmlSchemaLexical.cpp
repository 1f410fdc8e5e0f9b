/*
 * Converts booleans, floats and 32-bit integers to and from their XML text. Each parser first
 * trims white space, then accepts the rest only as a whole, and answers bad text with an empty
 * optional, leaving it to the caller to raise. Float parsing also filters the characters
 * beforehand and treats a number beyond float's range as a matter of rounding, not as a failure.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSchemaLexical.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"

namespace System::Xml::Serialization
{
namespace
{
// Trims the ends only; white space inside the text stays and makes the parsers refuse it. Text of
// nothing but white space gives an empty view.
std::string_view CollapsedWhiteSpace(std::string_view text)
{
    constexpr std::string_view kWhiteSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Digits with an optional sign, point and exponent: what from_chars would otherwise widen
// with "inf", "nan" and hexadecimal forms.
bool IsDecimalNumberText(std::string_view text)
{
    if (text.empty())
        return false;
    // Checks the characters, not their order: "1e" and "--1" pass here and are refused after
    // from_chars.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    return true;
}

// The number must not be empty, as its first character is read for the sign.
float RoundedOutOfRange(std::string_view number)
{
    double wide = 0.0;
    const std::errc error = std::from_chars(number.data(), number.data() + number.size(), wide).ec;
    const bool negative = number.front() == '-';
    // Within double's range the narrowing does the rounding: "-1e-60" becomes a negative zero.
    if (error != std::errc::result_out_of_range)
        return float(wide);
    const size_t exponent = number.find_first_of("eE");
    // For numbers beyond double as well, "1e-400" gives zero and "1e400" infinity.
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
    const float magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    return negative ? -magnitude : magnitude;
}
}

std::string BooleanLexical(bool value)
{
    return value ? "true" : "false";
}

std::string FloatLexical(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    std::string text;
    NumberFormatting::FormatFloatingPoint(value, true, "R", text);
    return text;
}

std::string Int32Lexical(int32_t value)
{
    return std::to_string(value);
}

std::optional<bool> ParseBooleanLexical(std::string_view text)
{
    const std::string_view value = CollapsedWhiteSpace(text);
    if (value == "true" || value == "1")
        return true;
    if (value == "false" || value == "0")
        return false;
    return std::nullopt;
}

std::optional<float> ParseFloatLexical(std::string_view text)
{
    std::string_view value = CollapsedWhiteSpace(text);
    if (value == "INF")
        return std::numeric_limits<float>::infinity();
    if (value == "-INF")
        return -std::numeric_limits<float>::infinity();
    if (value == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (!IsDecimalNumberText(value))
        return std::nullopt;
    if (value.front() == '+')
        value.remove_prefix(1);
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // from_chars stops at the first character it cannot use, so "1.5e" ends one character short
    // and is refused.
    if (end != value.data() + value.size())
        return std::nullopt;
    // Out of float's range: rounded as a conversion from the exact value rounds, to an
    // infinity or a zero of the sign.
    if (error == std::errc::result_out_of_range)
        return RoundedOutOfRange(value);
    // For a lone "+" the view is empty by now, so the end test above passes and this one refuses
    // it.
    if (error != std::errc())
        return std::nullopt;
    return parsed;
}

std::optional<int32_t> ParseInt32Lexical(std::string_view text)
{
    std::string_view value = CollapsedWhiteSpace(text);
    // from_chars takes a minus sign but no plus sign.
    const bool plus = !value.empty() && value.front() == '+';
    if (plus)
        value.remove_prefix(1);
    // Without the test for a minus after a dropped plus, "+-5" would read as -5.
    if (value.empty() || value.front() == '+' || (plus && value.front() == '-'))
        return std::nullopt;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // Overflow arrives as an error too: "2147483648" gives nothing, while "-2147483648" is
    // accepted.
    if (error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
    return parsed;
}
}
