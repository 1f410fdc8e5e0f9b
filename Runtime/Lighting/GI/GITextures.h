#pragma once

#include <cstdint>

class Cubemap;
class Texture2D;

// The textures the real-time GI writes its output into: RGBA32, cleared to zero bytes and
// uploaded, hidden and unsaved, owned by the caller. Kinds 2 and 3 hold RGBM values in linear
// colour space (lightmap format 2); kinds 0, 1, 2 and 7 sample with point filtering.
Texture2D* CreateGITexture2D(int32_t width, int32_t height, int32_t kind, const char* name);
// A size x size cube map named "Orvex GI cubemap": RGBM, linear, trilinear.
Cubemap* CreateGICubemap(int32_t size, bool mipmaps);
