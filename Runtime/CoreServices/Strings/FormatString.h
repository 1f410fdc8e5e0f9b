#pragma once

#include <cstdarg>
#include <string>

// printf-style formatting into a new string. Output longer than kFormatStringMaxLength
// characters is cut there, as the engine's fixed formatting buffer does.
constexpr size_t kFormatStringBufferSize = 10240;
constexpr size_t kFormatStringMaxLength = kFormatStringBufferSize - 1;

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list arguments);
