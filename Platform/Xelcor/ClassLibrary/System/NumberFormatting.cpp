#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace System::NumberFormatting
{
namespace
{
// A finite value as significant decimal digits and the position of the decimal point:
// value = 0.d1d2d3... * 10^pointPosition.
struct DecimalDigits
{
    std::string digits;
    int32_t pointPosition = 0;
    bool negative = false;
};

bool IsZero(const DecimalDigits& number)
{
    return number.digits == "0";
}

// Only finite values have digits; callers print infinities and NaN by name first.
DecimalDigits ToDigits(double value, int32_t significantDigits)
{
    DecimalDigits result;
    result.negative = std::signbit(value) && value != 0.0;
    if (!std::isfinite(value))
    {
        result.digits = "0";
        return result;
    }
    // Sized for the longest precision a format can ask for: 99 digits, the point and a
    // four-character exponent never reach it.
    char buffer[128];
    int32_t decimals = std::clamp(significantDigits, 1, 99) - 1;
    int length = std::snprintf(buffer, sizeof(buffer), "%.*e", decimals, std::fabs(value));
    std::string_view text(buffer, length > 0 ? std::min<size_t>(size_t(length), sizeof(buffer) - 1) : 0);
    size_t exponentAt = text.find('e');
    if (exponentAt == std::string_view::npos)
    {
        result.digits = "0";
        return result;
    }
    int32_t exponent = std::atoi(buffer + exponentAt + 1);
    for (size_t i = 0; i < exponentAt; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            result.digits += text[i];
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    result.pointPosition = exponent + 1;
    if (result.digits == "0")
        result.pointPosition = 0;
    return result;
}

// value * 100 by moving the decimal point, so values near the top of the range stay finite.
DecimalDigits ToPercentDigits(double value, int32_t significantDigits)
{
    DecimalDigits number = ToDigits(value, significantDigits);
    if (!IsZero(number))
        number.pointPosition += 2;
    return number;
}

// Rounds half away from zero to `decimals` digits after the point.
void RoundDigits(DecimalDigits& number, int32_t decimals)
{
    int32_t keep = number.pointPosition + decimals;
    if (keep < 0)
    {
        number.digits = "0";
        number.pointPosition = 0;
        return;
    }
    if (static_cast<size_t>(keep) >= number.digits.size())
        return;
    bool roundUp = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (roundUp)
    {
        int32_t i = keep - 1;
        while (i >= 0 && number.digits[static_cast<size_t>(i)] == '9')
            number.digits[static_cast<size_t>(i--)] = '0';
        if (i < 0)
        {
            number.digits.insert(number.digits.begin(), '1');
            ++number.pointPosition;
        }
        else
            ++number.digits[static_cast<size_t>(i)];
    }
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty())
    {
        number.digits = "0";
        number.pointPosition = 0;
    }
}

char DigitAt(const DecimalDigits& number, int32_t position)  // position 0 = first digit after the point start
{
    return position >= 0 && static_cast<size_t>(position) < number.digits.size() ? number.digits[static_cast<size_t>(position)] : '0';
}

std::string GroupThousands(const std::string& integerDigits)
{
    std::string grouped;
    int32_t count = static_cast<int32_t>(integerDigits.size());
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0 && (count - i) % 3 == 0)
            grouped += ',';
        grouped += integerDigits[static_cast<size_t>(i)];
    }
    return grouped;
}

std::string FixedText(const DecimalDigits& number, int32_t decimals, bool grouping)
{
    std::string integerPart;
    for (int32_t i = 0; i < number.pointPosition; ++i)
        integerPart += DigitAt(number, i);
    if (integerPart.empty())
        integerPart = "0";
    std::string text = grouping ? GroupThousands(integerPart) : integerPart;
    if (decimals > 0)
    {
        text += '.';
        for (int32_t i = 0; i < decimals; ++i)
            text += DigitAt(number, number.pointPosition + i);
    }
    return (number.negative && !IsZero(number) ? "-" : "") + text;
}

std::string ExponentText(const DecimalDigits& number, int32_t decimals, char exponentLetter, int32_t minimumExponentDigits)
{
    std::string text = number.negative && !IsZero(number) ? "-" : "";
    text += DigitAt(number, 0);
    if (decimals > 0)
    {
        text += '.';
        for (int32_t i = 1; i <= decimals; ++i)
            text += DigitAt(number, i);
    }
    int32_t exponent = IsZero(number) ? 0 : number.pointPosition - 1;
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%c%c%0*d", exponentLetter, exponent < 0 ? '-' : '+', minimumExponentDigits,
                  std::abs(exponent));
    return text + buffer;
}

// "G": fixed notation for exponents in (-5, precision), scientific otherwise, no trailing zeros.
std::string GeneralText(const DecimalDigits& number, int32_t precision, char exponentLetter)
{
    int32_t exponent = number.pointPosition - 1;
    if (IsZero(number))
        return FixedText(number, 0, false);
    if (exponent > -5 && exponent < precision)
    {
        int32_t decimals = static_cast<int32_t>(number.digits.size()) - number.pointPosition;
        return FixedText(number, decimals > 0 ? decimals : 0, false);
    }
    return ExponentText(number, static_cast<int32_t>(number.digits.size()) - 1, exponentLetter, 2);
}

bool ParsePrecision(std::string_view format, int32_t defaultPrecision, int32_t& precision)
{
    if (format.size() <= 1)
    {
        precision = defaultPrecision;
        return true;
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), value);
    if (error != std::errc() || end != format.data() + format.size() || value > 99)
        return false;
    precision = value;
    return true;
}

bool IsStandardFormat(std::string_view format)
{
    if (format.empty())
        return true;
    char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
        return false;
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9')
            return false;
    return format.size() <= 3;
}

// Custom patterns: digits '0' (always shown) and '#' (shown when significant), one '.',
// ',' in the integer part for grouping, '%' multiplies by 100; other characters are literal.
bool FormatCustom(double value, std::string_view format, std::string& out)
{
    size_t point = format.find('.');
    std::string_view integerPattern = format.substr(0, point);
    std::string_view fractionPattern = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
    int32_t minimumIntegerDigits = 0, minimumDecimals = 0, maximumDecimals = 0;
    bool grouping = false, percent = false;
    std::string prefix, suffix;
    bool seenDigit = false;
    for (char c : integerPattern)
    {
        if (c == '0')
            ++minimumIntegerDigits, seenDigit = true;
        else if (c == '#')
            seenDigit = true;
        else if (c == ',')
            grouping = true;
        else if (c == '%')
            percent = true, (seenDigit ? suffix : prefix) += c;
        else
            (seenDigit ? suffix : prefix) += c;
    }
    for (char c : fractionPattern)
    {
        if (c == '0')
            minimumDecimals = ++maximumDecimals;
        else if (c == '#')
            ++maximumDecimals;
        else
        {
            if (c == '%')
                percent = true;
            suffix += c;
        }
    }
    DecimalDigits number = percent ? ToPercentDigits(value, 15) : ToDigits(value, 15);
    RoundDigits(number, maximumDecimals);
    std::string integerDigits;
    for (int32_t i = 0; i < number.pointPosition; ++i)
        integerDigits += DigitAt(number, i);
    while (static_cast<int32_t>(integerDigits.size()) < minimumIntegerDigits)
        integerDigits.insert(integerDigits.begin(), '0');
    std::string fraction;
    for (int32_t i = 0; i < maximumDecimals; ++i)
        fraction += DigitAt(number, number.pointPosition + i);
    while (static_cast<int32_t>(fraction.size()) > minimumDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    out = number.negative && !IsZero(number) ? "-" : "";
    out += prefix + (grouping ? GroupThousands(integerDigits) : integerDigits);
    if (!fraction.empty())
        out += "." + fraction;
    out += suffix;
    return true;
}
}

bool FormatInteger(int64_t value, bool isUnsigned, int32_t bitWidth, std::string_view format, std::string& out)
{
    uint64_t magnitude = isUnsigned ? static_cast<uint64_t>(value)
                                    : (value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    bool negative = !isUnsigned && value < 0;
    if (!IsStandardFormat(format))
        return FormatCustom(isUnsigned ? static_cast<double>(static_cast<uint64_t>(value)) : static_cast<double>(value), format, out);
    char letter = format.empty() ? 'G' : format[0];
    int32_t precision = 0;
    switch (letter)
    {
        case 'G': case 'g': case 'D': case 'd':
        {
            if (!ParsePrecision(format, 0, precision))
                return false;
            std::string digits = std::to_string(magnitude);
            if ((letter == 'D' || letter == 'd') && static_cast<int32_t>(digits.size()) < precision)
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            out = (negative ? "-" : "") + digits;
            return true;
        }
        case 'X': case 'x':
        {
            if (!ParsePrecision(format, 0, precision))
                return false;
            uint64_t bits = static_cast<uint64_t>(value);
            if (bitWidth < 64)
                bits &= (uint64_t{1} << bitWidth) - 1;
            char buffer[32];
            std::snprintf(buffer, sizeof(buffer), letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
            out = buffer;
            if (static_cast<int32_t>(out.size()) < precision)
                out.insert(0, static_cast<size_t>(precision) - out.size(), '0');
            return true;
        }
        default:
            return FormatFloatingPoint(isUnsigned ? static_cast<double>(static_cast<uint64_t>(value)) : static_cast<double>(value),
                                       false, format, out);
    }
}

bool FormatFloatingPoint(double value, bool isSingle, std::string_view format, std::string& out)
{
    if (std::isnan(value))
    {
        out = "NaN";
        return true;
    }
    if (std::isinf(value))
    {
        out = value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    if (!IsStandardFormat(format))
        return FormatCustom(value, format, out);
    int32_t defaultDigits = isSingle ? 7 : 15;
    char letter = format.empty() ? 'G' : format[0];
    int32_t precision = 0;
    switch (letter)
    {
        case 'G': case 'g':
        {
            if (!ParsePrecision(format, defaultDigits, precision))
                return false;
            if (precision == 0)
                precision = defaultDigits;
            out = GeneralText(ToDigits(value, precision), precision, letter == 'G' ? 'E' : 'e');
            return true;
        }
        case 'R': case 'r':
        {
            // The shortest text that reads back to the same value.
            int32_t digits = defaultDigits;
            while (digits < 17)
            {
                DecimalDigits number = ToDigits(value, digits);
                std::string candidate = GeneralText(number, digits, 'E');
                double back = std::strtod(candidate.c_str(), nullptr);
                if (isSingle ? static_cast<float>(back) == static_cast<float>(value) : back == value)
                    break;
                ++digits;
            }
            out = GeneralText(ToDigits(value, digits), digits, 'E');
            return true;
        }
        case 'F': case 'f': case 'N': case 'n': case 'P': case 'p':
        {
            if (!ParsePrecision(format, 2, precision))
                return false;
            bool isPercent = letter == 'P' || letter == 'p';
            DecimalDigits number = isPercent ? ToPercentDigits(value, defaultDigits) : ToDigits(value, defaultDigits);
            RoundDigits(number, precision);
            out = FixedText(number, precision, letter != 'F' && letter != 'f');
            if (isPercent)
                out += " %";
            return true;
        }
        case 'E': case 'e':
        {
            if (!ParsePrecision(format, 6, precision))
                return false;
            DecimalDigits number = ToDigits(value, defaultDigits);
            RoundDigits(number, precision - number.pointPosition + 1);
            out = ExponentText(number, precision, letter, 3);
            return true;
        }
        default:
            return false;
    }
}

namespace
{
std::u16string_view TrimWhiteSpace(std::u16string_view text)
{
    auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}
}

ParseResult ParseInteger(std::u16string_view text, int64_t minimum, uint64_t maximum, bool isUnsigned, int64_t& signedOut,
                         uint64_t& unsignedOut)
{
    text = TrimWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+'))
    {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return ParseResult::kBadFormat;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (char16_t c : text)
    {
        if (c < u'0' || c > u'9')
            return ParseResult::kBadFormat;
        if (magnitude > (UINT64_MAX - static_cast<uint64_t>(c - u'0')) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + static_cast<uint64_t>(c - u'0');
    }
    if (overflow)
        return ParseResult::kOverflow;
    if (isUnsigned)
    {
        if (negative && magnitude != 0)
            return ParseResult::kOverflow;
        if (magnitude > maximum)
            return ParseResult::kOverflow;
        unsignedOut = magnitude;
        return ParseResult::kOk;
    }
    if (negative)
    {
        if (magnitude > static_cast<uint64_t>(-(minimum + 1)) + 1)
            return ParseResult::kOverflow;
        signedOut = magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1;
        return ParseResult::kOk;
    }
    if (magnitude > maximum)
        return ParseResult::kOverflow;
    signedOut = static_cast<int64_t>(magnitude);
    return ParseResult::kOk;
}

ParseResult ParseFloatingPoint(std::u16string_view text, double& out)
{
    text = TrimWhiteSpace(text);
    std::string ascii;
    bool inExponentOrFraction = false;
    for (char16_t c : text)
    {
        if (c > 0x7F)
            return ParseResult::kBadFormat;
        if (c == u'.' || c == u'e' || c == u'E')
            inExponentOrFraction = true;
        if (c == u',')
        {
            if (inExponentOrFraction)
                return ParseResult::kBadFormat;
            continue;
        }
        ascii += static_cast<char>(c);
    }
    if (ascii == "Infinity" || ascii == "+Infinity")
    {
        out = INFINITY;
        return ParseResult::kOk;
    }
    if (ascii == "-Infinity")
    {
        out = -INFINITY;
        return ParseResult::kOk;
    }
    if (ascii == "NaN")
    {
        out = NAN;
        return ParseResult::kOk;
    }
    const char* begin = ascii.c_str();
    if (!ascii.empty() && ascii[0] == '+')
        ++begin;
    if (*begin == '\0' || *begin == '+' || (*begin == '-' && (begin[1] == '-' || begin[1] == '+')))
        return ParseResult::kBadFormat;
    const char* end = ascii.c_str() + ascii.size();
    auto [stop, error] = std::from_chars(begin, end, out, std::chars_format::general);
    if (stop != end)
        return ParseResult::kBadFormat;
    if (error == std::errc::result_out_of_range)
        return ParseResult::kOverflow;
    return error == std::errc() ? ParseResult::kOk : ParseResult::kBadFormat;
}
}
