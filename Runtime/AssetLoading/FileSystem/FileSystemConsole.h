#pragma once

// Plain console text of the file system (not a log entry).
void PrintFileSystemConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
