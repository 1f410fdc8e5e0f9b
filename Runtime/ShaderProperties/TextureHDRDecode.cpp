/*
 * Maps a lightmap format and a colour space, where 0 is gamma, to HDR decode values; unlisted
 * formats get the plain set.
 */
#include "Runtime/ShaderProperties/TextureHDRDecode.h"

Vector4f GetTextureHDRDecodeValues(int lightmapFormat, int colorSpace)
{
    const bool linear = colorSpace != 0;
    switch (lightmapFormat)
    {
    case 1:
    case 7: return linear ? Vector4f(4.5947938f, 0.01f, 0.0f, 0.0f) : Vector4f(2.0f, 0.01f, 0.0f, 0.0f);
    case 2:
    case 5: return linear ? Vector4f(34.493244f, 2.2f, 0.0f, 0.0f) : Vector4f(5.0f, 1.0f, 0.0f, 0.0f);
    // Does not depend on the colour space.
    case 4: return Vector4f(2.0f, 0.01f, -1.0f, 0.0f);
    default: return Vector4f(1.0f, 0.01f, 0.0f, 0.0f);
    }
}
