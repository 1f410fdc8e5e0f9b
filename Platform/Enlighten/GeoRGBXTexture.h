#pragma once

#include <cstdint>

namespace Geo
{
class IGeoStream;

// An RGBX image of the kit. Its stored form here: uint32 width, uint32 height, then width x
// height x 4 bytes.
class GeoRGBXTexture
{
public:
    GeoRGBXTexture() = default;
    ~GeoRGBXTexture();
    GeoRGBXTexture(const GeoRGBXTexture&) = delete;
    GeoRGBXTexture& operator=(const GeoRGBXTexture&) = delete;

    // False (the texture left empty) for a short stream or a size beyond the bytes left.
    bool Load(IGeoStream& stream);
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    const uint8_t* GetPixels() const { return m_Pixels; }

private:
    void Clear();

    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint8_t* m_Pixels = nullptr;
};
}  // namespace Geo
