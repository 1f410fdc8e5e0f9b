#pragma once

#include <cstdint>

// FNV-1 style hash with a final avalanche. Bytes count as signed, so 0x80-0xFF are
// sign-extended before the xor; stored hashes depend on that.
uint32_t HashString32(const char* text);
