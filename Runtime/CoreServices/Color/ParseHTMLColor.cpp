/*
 * Turns colour text into four bytes. Text that starts with '#' is checked for length and
 * hexadecimal digits, brought to six or eight digits and decoded in pairs; other text, empty text
 * included, is looked up in the name table. The output is written only once the text is known to
 * be valid, apart from the white set at the start.
 */
#include "Runtime/CoreServices/Color/ParseHTMLColor.h"

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"

namespace
{
struct NamedColor
{
    const char* name;
    ColorRGBA32 color;
};

// Searched in this order; "grey" is a name, "gray" is not.
const NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},       {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},        {"orange", {255, 165, 0, 255}},   {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},     {"green", {0, 128, 0, 255}},      {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},       {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only text is lowered, so the names in the table must be lower case. Both must end together:
// "reds" does not match "red".
bool EqualsIgnoringAsciiCase(std::string_view text, const char* name)
{
    size_t i = 0;
    for (; name[i] != '\0'; ++i)
        if (i >= text.size() || LowerAscii(text[i]) != name[i])
            return false;
    return i == text.size();
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool ParseNamedColor(std::string_view text, ColorRGBA32& color)
{
    for (const NamedColor& named : kNamedColors)
    {
        if (EqualsIgnoringAsciiCase(text, named.name))
        {
            color = named.color;
            return true;
        }
    }
    return false;
}

// digits holds 6 or 8 valid hexadecimal characters.
void DecodeHexPairs(const char* digits, int count, ColorRGBA32& color)
{
    // Alpha starts at 255 and keeps that value when only three pairs are given.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (int pair = 0; pair < count / 2; ++pair)
        bytes[pair] = uint8_t(HexDigitValue(digits[2 * pair]) * 16 + HexDigitValue(digits[2 * pair + 1]));
    color = ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
}
}  // namespace

bool ParseHTMLColor(std::string_view text, ColorRGBA32& color)
{
    color = ColorRGBA32(255, 255, 255, 255);
    if (text.empty() || text[0] != '#')
        return ParseNamedColor(text, color);

    const size_t length = text.size();
    // At most eight digits get past this check, which is what the digits buffer holds.
    if (length > 9)
        return false;
    for (size_t i = 1; i < length; ++i)
        if (HexDigitValue(text[i]) < 0)
            return false;

    char digits[8];
    if (length == 4 || length == 5)
    {
        // The short forms double every digit: #rgb reads as #rrggbb.
        for (size_t i = 1; i < length; ++i)
            digits[2 * (i - 1)] = digits[2 * (i - 1) + 1] = text[i];
        // "#f80" becomes "ff8800", so count is 6 and the colour is 255, 136, 0, 255.
        DecodeHexPairs(digits, int(2 * (length - 1)), color);
        return true;
    }
    if (length == 7 || length == 9)
    {
        for (size_t i = 1; i < length; ++i)
            digits[i - 1] = text[i];
        DecodeHexPairs(digits, int(length - 1), color);
        return true;
    }
    // Valid digits in a wrong number end here, such as "#", "#12" or "#12345".
    return false;
}
