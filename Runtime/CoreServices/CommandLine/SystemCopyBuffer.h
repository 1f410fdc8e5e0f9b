#pragma once

#include <string>

// The immediate-mode GUI's process-wide copy buffer; empty at start.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const char* text);
