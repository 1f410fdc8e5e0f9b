#pragma once

// Console text of the allocators (pool walks, failed large allocations, the out-of-memory
// report): plain text, not a log entry.
void PrintMemoryConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
