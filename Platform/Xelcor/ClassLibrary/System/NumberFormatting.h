#pragma once

// Invariant-culture formatting and parsing of numbers, as the core library's ToString and
// Parse give them: "." decimal point, "," group separator, "-" sign, "Infinity", "NaN".

#include <cstdint>
#include <string>
#include <string_view>

namespace System::NumberFormatting
{
// Standard formats: "" / "G", "D[n]", "X[n]" / "x[n]", "N[n]", "F[n]", "P[n]", "E[n]".
// Returns false for a format it does not know.
bool FormatInteger(int64_t value, bool isUnsigned, int32_t bitWidth, std::string_view format, std::string& out);
// Standard formats: "" / "G[n]", "R", "F[n]", "N[n]", "P[n]", "E[n]"; custom digit patterns
// of '0', '#', '.' and ',' (e.g. "0.00", "#,##0.#").
bool FormatFloatingPoint(double value, bool isSingle, std::string_view format, std::string& out);

// Leading and trailing white space, an optional sign, decimal digits. False on bad text or
// a value outside [minimum, maximum] (overflow reported separately).
enum class ParseResult
{
    kOk,
    kBadFormat,
    kOverflow,
};
ParseResult ParseInteger(std::u16string_view text, int64_t minimum, uint64_t maximum, bool isUnsigned, int64_t& signedOut,
                         uint64_t& unsignedOut);
// Decimal and exponent notation, group separators in the integer part, "Infinity",
// "-Infinity", "NaN".
ParseResult ParseFloatingPoint(std::u16string_view text, double& out);
}
