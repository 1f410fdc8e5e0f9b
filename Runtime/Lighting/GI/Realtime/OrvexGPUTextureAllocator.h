#pragma once

#include <cstdint>

#include "Platform/Enlighten/GpuTextureInterfaces.h"

class Texture;

// Makes and frees the GI cube-map textures the kit's dynamic cube-map request asks for. The module
// registration installs the real one; until then the request reports failure.
struct GICubemapFactory
{
    // Null on failure; the texture is named "Orvex GI cubemap".
    Texture* (*create)(int32_t resolution) = nullptr;
    void (*destroy)(Texture* texture) = nullptr;
};

void SetGICubemapFactory(const GICubemapFactory& factory);
const GICubemapFactory& GetGICubemapFactory();

// The engine gives the kit no textures of its own making: outputs go into the atlases through
// the atlased systems. A dynamic cube map is made and at once destroyed again, so that a failure
// to make one is reported without leaking a texture per request.
class OrvexGPUTextureAllocator : public Enlighten::IGpuTextureAllocator
{
public:
    Enlighten::IGpuTexture* CreateTexture(int32_t, int32_t, int32_t) override { return nullptr; }
    Enlighten::IGpuTexture* CreateVolumeTexture(int32_t, int32_t, int32_t, int32_t) override { return nullptr; }
    Enlighten::IGpuTexture* CreateDynamicCubemap(int32_t resolution) override;
    Enlighten::IGpuTexture* CreateProbeTexture(int32_t, int32_t, int32_t) override { return nullptr; }
};
