#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// Triangles of a strip: each run of three indices that are pairwise different, odd positions
// with their first two swapped so every triangle keeps the strip's winding.
int32_t CountTrianglesInStrip(const uint16_t* strip, int32_t count);
// Both write 3 x CountTrianglesInStrip indices.
void StripToTriangles(const uint16_t* strip, int32_t count, int32_t* destination);
void StripToTriangles16(const uint16_t* strip, int32_t count, uint16_t* destination);
// Appends the strip's triangles behind what the destination already holds.
void AppendStripTriangles(const uint16_t* strip, int32_t count, dynamic_array<int32_t>& destination);
