#pragma once

#include <cstdint>

// A vertex channel named in shader text, compared upper-cased: "VERTEX" 0, "NORMAL" 1, "COLOR" 2,
// "TEXCOORD" 3, "TEXCOORD1" 4, "TEXCOORD2" 5, "TEXCOORD3" 6, "TANGENT" 7; any other text -1.
int32_t GetShaderChannelFromName(const char* name);
