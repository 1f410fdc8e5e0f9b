/*
 * Turns raw bytes into checked UTF-8 text: one decoder validates a single sequence, the
 * well-formedness test walks a buffer with it, and a C string becomes a string only when that walk
 * reaches its end.
 */
#include "Platform/Host/PlatformString.h"

#include <cstring>

size_t HostDecodeUTF8(const char* bytes, size_t length, size_t index, uint32_t& code)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char lead = text[index];
    if (lead < 0x80)
    {
        code = lead;
        return 1;
    }
    // Lead bytes 0x80 to 0xC1 get count 0: they are continuation bytes, or could only begin an
    // overlong two-byte form.
    const size_t count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (count == 0 || lead > 0xF4 || index + count > length)
        return 0;
    // The mask drops the length bits. E2 82 AC has count 3 and mask 0x0F, giving 0x2, then 0x82,
    // then 0x20AC.
    code = lead & (0xFF >> (count + 1));
    for (size_t k = 1; k < count; ++k)
    {
        if ((text[index + k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (text[index + k] & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[count] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return count;
}

bool HostIsWellFormedUTF8(const char* bytes, size_t length)
{
    uint32_t code = 0;
    for (size_t i = 0; i < length;)
    {
        const size_t count = HostDecodeUTF8(bytes, length, i, code);
        if (count == 0)
            return false;
        i += count;
    }
    return true;
}

std::optional<std::string> HostStringWithUTF8(const char* bytes)
{
    if (bytes == nullptr)
        return std::nullopt;
    const size_t length = strlen(bytes);
    if (!HostIsWellFormedUTF8(bytes, length))
        return std::nullopt;
    return std::string(bytes, length);
}

std::string HostTrimmedXMLWhitespace(const std::string& text)
{
    const char* whitespace = " \t\r\n";
    const size_t first = text.find_first_not_of(whitespace);
    // Blank text must return here, because substr throws when its start is npos.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}
