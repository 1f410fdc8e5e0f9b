// Links: Xelcor
// The managed runtime's invariant number formatting and parsing and its UTF-8/UTF-16
// conversion, on outside text and any value. The first 8 bytes are the value (as a double and
// as an int64), the 9th picks the variant, the rest is both the format and the text parsed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
#include "Platform/Xelcor/TextEncoding.h"

namespace
{
namespace Formatting = System::NumberFormatting;

// "R" is the shortest text that reads back to the same value.
void CheckRoundTrip(double value, bool isSingle)
{
    if (!std::isfinite(value))
        return;
    std::string text;
    if (!Formatting::FormatFloatingPoint(value, isSingle, "R", text))
        std::abort();
    double back = 0;
    std::u16string wide = xelcor::Utf8ToUtf16(text.data(), text.size());
    if (Formatting::ParseFloatingPoint(wide, back) != Formatting::ParseResult::kOk)
        std::abort();
    bool same = isSingle ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    if (!same)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    double value = 0;
    int64_t integer = 0;
    std::memcpy(&value, data, 8);
    std::memcpy(&integer, data, 8);
    uint8_t variant = data[8];
    const char* rest = reinterpret_cast<const char*>(data + 9);
    size_t restSize = size - 9;
    std::string_view format(rest, restSize);

    std::string out;
    bool isSingle = (variant & 1) != 0;
    double formatted = isSingle ? static_cast<double>(static_cast<float>(value)) : value;
    Formatting::FormatFloatingPoint(formatted, isSingle, format, out);
    static const int32_t kWidths[] = {8, 16, 32, 64};
    int32_t width = kWidths[(variant >> 1) & 3];
    bool isUnsigned = (variant & 8) != 0;
    int64_t narrowed = width == 64 ? integer : (isUnsigned ? int64_t(uint64_t(integer) & ((uint64_t{1} << width) - 1))
                                                           : (integer << (64 - width)) >> (64 - width));
    Formatting::FormatInteger(narrowed, isUnsigned, width, format, out);
    CheckRoundTrip(formatted, isSingle);

    // The same bytes as text: UTF-8 into UTF-16 and back, and as a number.
    std::u16string wide = xelcor::Utf8ToUtf16(rest, restSize);
    std::string narrow = xelcor::Utf16ToUtf8(wide.data(), wide.size());
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    Formatting::ParseInteger(wide, INT32_MIN, INT32_MAX, false, signedValue, unsignedValue);
    Formatting::ParseInteger(wide, 0, UINT64_MAX, true, signedValue, unsignedValue);
    double parsed = 0;
    Formatting::ParseFloatingPoint(wide, parsed);

    // And as UTF-16 units taken directly, lone surrogates included.
    std::u16string units(restSize / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), rest, units.size() * 2);
    narrow = xelcor::Utf16ToUtf8(units.data(), units.size());
    Formatting::ParseFloatingPoint(units, parsed);
    return 0;
}
