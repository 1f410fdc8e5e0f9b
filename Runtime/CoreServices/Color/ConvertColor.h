#pragma once

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"

// Four floats to four bytes: each channel clamped to [0, 1], scaled to 255 and rounded half up.
// NaN counts as 0, so a broken colour never reaches the byte conversion undefined.
inline uint8_t ConvertColorChannelToByte(float channel)
{
    const float clamped = channel >= 1.0f ? 1.0f : (channel > 0.0f ? channel : 0.0f);
    return uint8_t(clamped * 255.0f + 0.5f);
}

inline ColorRGBA32 ConvertColorToRGBA32(const ColorRGBA& color)
{
    return ColorRGBA32(ConvertColorChannelToByte(color.r), ConvertColorChannelToByte(color.g),
                       ConvertColorChannelToByte(color.b), ConvertColorChannelToByte(color.a));
}
