#pragma once

#include <cstdint>
#include <memory>

class MTLTexture;

// The sampling settings of a texture, the key of the device's sampler cache.
struct SamplerKeyMetal
{
    uint8_t filterMode = 0;  // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrapMode = 0;    // 0 repeat, 1 clamp
    uint8_t anisotropy = 0;
    uint8_t flags = 0;       // bit 0: has mip maps

    uint32_t Packed() const
    {
        return static_cast<uint32_t>(filterMode) | static_cast<uint32_t>(wrapMode) << 8 |
               static_cast<uint32_t>(anisotropy) << 16 | static_cast<uint32_t>(flags) << 24;
    }
};

// What the device keeps for each texture ID it knows.
struct TextureRecordMetal
{
    std::shared_ptr<MTLTexture> texture;
    SamplerKeyMetal sampler;
    // Where the device's list of records holds this one.
    uint32_t listIndex = 0;
    int32_t textureID = 0;
};
