#pragma once

#include <cstdint>

// Texture dimension codes as property sheets and the device use them.
enum TextureDimension : int32_t
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
    kTexDimAny = 5,
};

// What a property sheet reads of a texture when one is assigned. The texture classes live
// above this library and describe themselves with this record.
struct TexturePropertyValues
{
    int32_t textureID = 0;
    // The ID to draw with: a 2D texture may redirect drawing to a second texture it keeps.
    int32_t drawTextureID = 0;
    TextureDimension dimension = kTexDim2D;
    // Y is negative for a vertically flipped texture.
    float texelSizeX = 1.0f;
    float texelSizeY = 1.0f;
    int32_t gpuWidth = 0;
    int32_t gpuHeight = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t lightmapFormat = 0;
    int32_t colorSpace = 0;
};
