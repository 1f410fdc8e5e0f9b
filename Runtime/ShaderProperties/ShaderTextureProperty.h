#pragma once

#include <cstdint>

#include "Runtime/ShaderProperties/TexturePropertyValues.h"

struct FastPropertyName;

// The value of a texture property: seven int32, stored as is in property sheets and in their
// flat form. Companion offsets are value offsets in the same sheet, -1 while absent.
struct ShaderTextureProperty
{
    int32_t textureID = 0;
    int32_t boundDimension = kTexDimNone;
    int32_t propertyDimension = kTexDimAny;
    int32_t defaultTextureName = -1;
    int32_t scaleOffsetValue = -1;
    int32_t texelSizeValue = -1;
    int32_t hdrValue = -1;

    // Stores the ID and dimension; a texture whose dimension the property does not accept is
    // reported (and stored all the same).
    void SetTexture(int32_t id, int32_t dimension, FastPropertyName propertyName);
};
static_assert(sizeof(ShaderTextureProperty) == 28, "the texture value block is seven int32");

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "" for other codes.
const char* GetTextureDimensionName(int32_t dimension);
