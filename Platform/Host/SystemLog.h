#pragma once

#include <cstdarg>

// The system log. On this host it is standard error, one entry per call.
void HostSystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void HostSystemLogV(const char* format, va_list arguments);
