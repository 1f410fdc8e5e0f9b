#pragma once

#include "Runtime/CoreServices/Math/Vector4.h"

// The decode vector shaders use to expand a texture's encoded HDR range, from its lightmap
// format and colour space (nonzero: linear).
Vector4f GetTextureHDRDecodeValues(int lightmapFormat, int colorSpace);
