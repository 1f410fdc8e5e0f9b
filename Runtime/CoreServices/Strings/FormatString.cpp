/*
 * Formats printf-style text through a fixed stack buffer, with the variadic function wrapping the
 * va_list one.
 */
#include "Runtime/CoreServices/Strings/FormatString.h"

#include <cstdio>

std::string FormatStringV(const char* format, va_list arguments)
{
    char buffer[kFormatStringBufferSize];
    int length = vsnprintf(buffer, sizeof(buffer), format, arguments);
    // A formatting error yields an empty string.
    if (length < 0)
        return std::string();
    // vsnprintf returns the untruncated length, so a result of 12000 must be lowered to the 10239
    // characters actually stored.
    size_t kept = static_cast<size_t>(length) < kFormatStringMaxLength ? static_cast<size_t>(length)
                                                                        : kFormatStringMaxLength;
    return std::string(buffer, kept);
}

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = FormatStringV(format, arguments);
    va_end(arguments);
    return result;
}
