#pragma once

#include <string>

// The C library's atol.
long StringToLong(const char* text);
// "%i" formatting.
std::string IntToString(int value);
// Optional sign, digits, optionally '.' and more digits; no exponent. consumed (may be null)
// receives the characters read, counting a '.' even when no digit follows it.
float StringToFloat(const char* text, int* consumed);
