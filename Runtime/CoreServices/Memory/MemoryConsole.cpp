#include "Runtime/CoreServices/Memory/MemoryConsole.h"

#include <cstdarg>
#include <cstdio>

void PrintMemoryConsole(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    fflush(stdout);
}
