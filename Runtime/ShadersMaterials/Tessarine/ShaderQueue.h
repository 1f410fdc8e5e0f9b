#pragma once

#include <cstdint>

// Render queues by name: "Background" 1000, "Geometry" 2000, "AlphaTest" 2450,
// "Transparent" 3000, "Overlay" 4000, in any letter case and optionally followed by a signed
// offset ("Transparent+10" is 3010). False, with `queue` unchanged, for text naming no queue.
bool ParseShaderQueue(const char* text, int32_t& queue);
