#pragma once

#include <cstdint>

// A view of pixels the caller owns: an engine texture format, a size, the bytes from one row
// to the next, and the first row (row 0 is the bottom row of a texture image).
// A plain aggregate, so that the device code can describe its own buffers in one brace; the
// image code (Runtime/TexturesImages/Image.h) builds checked views with MakeImageReference,
// which keeps data null for anything it may not address.
struct ImageReference
{
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    uint8_t* data = nullptr;

    // A sub-view clamped to this one: x and y are clamped to [0, width] and [0, height]
    // (a negative one does not shorten the view), the size to what remains past them.
    // Defined with the image code (Runtime/TexturesImages/Image.cpp).
    ImageReference ClipImage(int32_t x, int32_t y, int32_t clipWidth, int32_t clipHeight) const;
};
