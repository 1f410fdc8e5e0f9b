#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoReleasable.h"

namespace Enlighten
{
// How the kit reaches the texels of an output texture the host gave it: it writes rows of
// `GetPitch` bytes from `GetTexels`, on its worker thread.
class IGpuTextureUpdater : public Geo::IGeoReleasable
{
public:
    virtual void* GetTexels() = 0;
    virtual int32_t GetPitch() = 0;
    virtual void* GetStagingBuffer() = 0;
    virtual bool IsReady() = 0;
    // Sent by the kit around its writes; the last is the commit after an output was updated.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Flush() = 0;
    virtual void Commit() = 0;
    virtual bool IsOutputType(int32_t outputType) = 0;

protected:
    ~IGpuTextureUpdater() override = default;
};

// An output texture the kit owns until it releases it.
class IGpuTexture : public Geo::IGeoReleasable
{
public:
    virtual IGpuTextureUpdater* GetTextureUpdater() = 0;

protected:
    ~IGpuTexture() override = default;
};

// Where the kit asks for textures. Null means the host gives none of that kind.
class IGpuTextureAllocator
{
public:
    virtual ~IGpuTextureAllocator() = default;
    virtual IGpuTexture* CreateTexture(int32_t width, int32_t height, int32_t format) = 0;
    virtual IGpuTexture* CreateVolumeTexture(int32_t width, int32_t height, int32_t depth, int32_t format) = 0;
    virtual IGpuTexture* CreateDynamicCubemap(int32_t resolution) = 0;
    virtual IGpuTexture* CreateProbeTexture(int32_t width, int32_t height, int32_t format) = 0;
};
}  // namespace Enlighten
