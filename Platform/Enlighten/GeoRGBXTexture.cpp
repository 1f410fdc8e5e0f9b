/*
 * Loads an RGBX image from a stream into a block it owns, replacing the image it held before.
 */
#include "Platform/Enlighten/GeoRGBXTexture.h"

#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/GeoStream.h"

namespace Geo
{
GeoRGBXTexture::~GeoRGBXTexture()
{
    Clear();
}

void GeoRGBXTexture::Clear()
{
    AnsiAllocator::Free(m_Pixels);
    m_Pixels = nullptr;
    m_Width = 0;
    m_Height = 0;
}

bool GeoRGBXTexture::Load(IGeoStream& stream)
{
    Clear();
    uint32_t size[2] = {0, 0};
    if (stream.Read(size, sizeof(uint32_t), 2) != 2)
        return false;
    // In 32 bits, 65536 x 65536 x 4 would wrap to 0 and pass for an empty image.
    const uint64_t bytes = uint64_t(size[0]) * uint64_t(size[1]) * 4u;
    if (bytes == 0)
    {
        m_Width = size[0];
        m_Height = size[1];
        return true;
    }
    // Checked before allocating, so a damaged size cannot demand a huge block.
    if (!HasBytesLeft(stream, bytes))
        return false;
    auto* pixels = static_cast<uint8_t*>(AnsiAllocator::Allocate(size_t(bytes), "GeoRGBXTexture"));
    if (pixels == nullptr)
        return false;
    if (stream.Read(pixels, 1, size_t(bytes)) != size_t(bytes))
    {
        AnsiAllocator::Free(pixels);
        return false;
    }
    // Members are set only after a complete read, so a failure leaves the texture cleared.
    m_Pixels = pixels;
    m_Width = size[0];
    m_Height = size[1];
    return true;
}
}  // namespace Geo
