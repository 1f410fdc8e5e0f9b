/*
 * Hands printf-style arguments on to PrintConsoleV as a va_list, marked as plain text.
 */
#include "Runtime/CoreServices/Memory/MemoryConsole.h"

#include <cstdarg>

#include "Runtime/CoreServices/Logging/PrintConsole.h"

void PrintMemoryConsole(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintConsoleV(kLogTypePlainText, format, arguments);
    va_end(arguments);
}
