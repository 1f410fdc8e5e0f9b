/*
 * Converts between bytes and hex digits, two digits per byte; both string-returning functions go
 * through BytesToHex.
 */
#include "Runtime/CoreServices/Strings/HexText.h"

namespace
{
const char kLowerHexDigits[] = "0123456789abcdef";

uint8_t HexTextDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    // Zero is also the value of '0', so callers cannot tell a bad digit from a real one.
    return 0;
}
}

void HexStringToBytes(const char* text, size_t byteCount, uint8_t* out)
{
    // "7f" gives 7 << 4 = 112, then 112 | 15 = 127. The text must hold two characters for each
    // byte.
    for (size_t i = 0; i < byteCount; ++i)
        out[i] = static_cast<uint8_t>((HexTextDigitValue(text[2 * i]) << 4) | HexTextDigitValue(text[2 * i + 1]));
}

void BytesToHex(const uint8_t* bytes, size_t byteCount, char* out)
{
    for (size_t i = 0; i < byteCount; ++i)
    {
        out[2 * i] = kLowerHexDigits[bytes[i] >> 4];
        out[2 * i + 1] = kLowerHexDigits[bytes[i] & 0xF];
    }
}

std::string BytesToHexString(const void* bytes, size_t byteCount)
{
    // Sized up front because BytesToHex writes in place and does not extend the string.
    std::string result(2 * byteCount, '\0');
    BytesToHex(static_cast<const uint8_t*>(bytes), byteCount, result.data());
    return result;
}

std::string Hash128ToHexString(const uint8_t hash[16])
{
    return BytesToHexString(hash, 16);
}
