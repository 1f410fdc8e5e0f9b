#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Memory/TempLabelString.h"

// "Could not allocate memory: ..." with the memory overview, on the console and in the log.
void ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file);
// Appends "Memory overview\n\n" and one line per registered allocator.
void AppendMemoryOverview(TempLabelString& text);
// printf-style into TempAlloc memory; output beyond 10,239 characters is cut.
TempLabelString FormatTempString(const char* format, ...) __attribute__((format(printf, 1, 2)));
