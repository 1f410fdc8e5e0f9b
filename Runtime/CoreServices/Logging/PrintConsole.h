#pragma once

#include <cstdarg>

#include "Runtime/CoreServices/Logging/LogAssert.h"

// printf-style printers to standard output, each with its console type; the console print hook
// (SetConsolePrintHook) sees every print first and may suppress it.
void PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleV(LogType type, const char* format, va_list arguments);

// Prints a multi-line text one line per PrintConsole("%s\n", line); lines longer than
// maxLineLength (1023 when -1) are cut and continue on the next line.
void PrintConsoleLines(const char* text, int maxLineLength);
