/*
 * Formats messages printf-style to standard error and flushes each one; the variadic form forwards
 * to the va_list form.
 */
#include "Platform/Host/SystemLog.h"

#include <cstdio>

void HostSystemLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    HostSystemLogV(format, arguments);
    va_end(arguments);
}

void HostSystemLogV(const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    std::fflush(stderr);
}
