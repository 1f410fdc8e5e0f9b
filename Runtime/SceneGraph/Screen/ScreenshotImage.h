#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// An owning image of 8-bit channels: 4 (RGBA, as captured) or 3 (RGB, as saved), rows from
// the bottom of the screen up, as the graphics device reads them back.
struct ScreenshotImage
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 4;
    dynamic_array<uint8_t> pixels{kMemTexture};

    // False when the pixels could not be allocated.
    bool Allocate(int32_t inWidth, int32_t inHeight, int32_t inChannels);
    uint8_t* Pixel(int32_t x, int32_t y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels); }
    // Drops the alpha channel in place.
    void ConvertToRGB();
};
