#pragma once

#include <cstdint>

// A view of pixels the caller owns: an engine texture format, a size, the bytes from one row
// to the next, and the first row.
struct ImageReference
{
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    uint8_t* data = nullptr;
};
