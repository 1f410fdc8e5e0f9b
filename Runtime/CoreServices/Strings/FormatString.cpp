#include "Runtime/CoreServices/Strings/FormatString.h"

#include <cstdio>

std::string FormatStringV(const char* format, va_list arguments)
{
    char small[512];
    va_list copy;
    va_copy(copy, arguments);
    int length = vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (length < 0)
        return std::string();
    if (static_cast<size_t>(length) < sizeof(small))
        return std::string(small, static_cast<size_t>(length));
    std::string result(static_cast<size_t>(length), '\0');
    vsnprintf(result.data(), result.size() + 1, format, arguments);
    return result;
}

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = FormatStringV(format, arguments);
    va_end(arguments);
    return result;
}
