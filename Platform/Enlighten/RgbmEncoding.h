#pragma once

#include <cmath>
#include <cstdint>

namespace Enlighten
{
// The range of the kit's RGBM outputs: the alpha byte scales the colour bytes by up to 5, as the
// engine's dynamic lightmaps decode them (colour x alpha x range).
constexpr float kRgbmRange = 5.0f;

inline uint8_t ToUnitByte(float value)
{
    // Written so that a NaN lands on 0.
    if (!(value > 0.0f))
        return 0;
    return value >= 1.0f ? 255 : uint8_t(value * 255.0f + 0.5f);
}

// Linear colour into RGBM bytes: the smallest multiplier byte that holds the brightest channel,
// then the channels rounded against it. Colours beyond the range saturate.
inline void EncodeRgbm(const float colour[3], uint8_t texel[4])
{
    float brightest = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (colour[i] > brightest)
            brightest = colour[i];
    const float share = brightest / kRgbmRange;
    const float multiplier = share >= 1.0f ? 255.0f : std::ceil(share * 255.0f);
    if (!(multiplier > 0.0f))
    {
        texel[0] = texel[1] = texel[2] = texel[3] = 0;
        return;
    }
    const float scale = kRgbmRange * multiplier / 255.0f;
    for (int i = 0; i < 3; ++i)
        texel[i] = ToUnitByte(colour[i] / scale);
    texel[3] = uint8_t(multiplier);
}
}  // namespace Enlighten
