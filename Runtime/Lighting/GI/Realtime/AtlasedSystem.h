#pragma once

#include <cstdint>

#include "Platform/Enlighten/CpuSystem.h"

class EnlightenRuntimeManager;
struct AtlasTextures;

// A kit system whose outputs are windows into its lightmap atlas's textures: the solver writes
// straight into the atlas pixels at the system's rectangle, with the atlas pitch.
class AtlasedSystem : public Enlighten::CpuSystem
{
public:
    AtlasedSystem(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t width, int32_t height);
    ~AtlasedSystem() override;
    AtlasedSystem(const AtlasedSystem&) = delete;
    AtlasedSystem& operator=(const AtlasedSystem&) = delete;

    void Release() override;
    Enlighten::IGpuTexture* CreateOutputTexture(Enlighten::IGpuTextureAllocator* allocator, int32_t outputIndex,
                                                int32_t format) override;
    void OnOutputsUpdated() override;

    AtlasTextures* atlas = nullptr;

private:
    void ReleaseOutput(int outputIndex);

    EnlightenRuntimeManager& m_Manager;
};

// Null when memory runs out.
AtlasedSystem* CreateAtlasedSystem(EnlightenRuntimeManager& manager, const Geo::GeoGuid& guid, int32_t width,
                                   int32_t height);
