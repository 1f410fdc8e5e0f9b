#pragma once

#include <cstdarg>

#include "Runtime/CoreServices/Logging/LogAssert.h"

// Receives every delivered log entry as (type, format, arguments) after the log listeners.
using LogPrintCallback = void (*)(LogType type, const char* format, va_list arguments);

// The engine registers none; the list exists for embedders that want formatted output.
void AddLogPrintCallback(LogPrintCallback callback);
void RemoveLogPrintCallback(LogPrintCallback callback);

// Calls every print callback, in the order added, with the type, format and arguments.
void InvokeLogPrintCallbacks(LogType type, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Empties and frees the list; it is null again until the next AddLogPrintCallback.
void CleanupLogPrintCallbacks();
