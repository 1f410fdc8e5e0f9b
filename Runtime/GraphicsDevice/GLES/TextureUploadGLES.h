#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"

class ApiLayerGLES;
struct GraphicsCaps;

// One texture's data in an engine texture format: faces (6 for a cube) `faceStride` bytes
// apart, each the mip chain from the largest level down, 3D levels holding their slices.
struct TextureUploadGLES
{
    GLuint texture = 0;
    int32_t dimension = 2;  // 2 2D, 3 3D, 4 cube
    int32_t format = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t faceStride = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t mipCount = 1;
    bool sRGB = false;
};

// The format the device uploads data of an engine format as: unsupported compressed formats
// are decompressed to RGBA32, formats GL lacks are converted to their nearest GL form.
int32_t GetUploadFormat(const GraphicsCaps& caps, int32_t format);

// Creates the storage and uploads every level the data holds, converting on the CPU where the
// upload format differs. The texture must be bound on the active unit. Returns the bytes
// uploaded (in the upload format); 0 for a format outside the tables, which is refused.
// Data shorter than the size, mip count or face stride need uploads the levels it covers.
size_t UploadTexture(ApiLayerGLES& api, const TextureUploadGLES& upload);

// A rectangle of one mip level of a 2D texture bound on the active unit; refused (logged)
// when the data is shorter than the rectangle.
void UploadTextureSubImage(ApiLayerGLES& api, GLuint texture, int32_t format, const uint8_t* data, size_t dataSize,
                           int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height, bool sRGB);

// Converts `slices` images of one size between two uncompressed formats; false when either
// format cannot be converted.
bool ConvertImage(int32_t sourceFormat, int32_t destinationFormat, int32_t width, int32_t height, int32_t slices,
                  const uint8_t* source, uint8_t* destination);
