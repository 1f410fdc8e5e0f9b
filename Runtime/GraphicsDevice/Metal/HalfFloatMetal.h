#pragma once

#include <cstdint>

// Half-precision bits of a float (truncating), through conversion tables built on first use.
uint16_t HalfFromFloatMetal(float value);
