#pragma once

#include <cstdint>

struct RenderSurfaceGLES;

// What a framebuffer manager asks of the device that owns it. Without a device the manager
// clears through the API layer itself, keeps no mip-map queue and deletes a destroyed
// surface's texture through the texture-ID map.
class FramebufferDeviceGLES
{
public:
    virtual ~FramebufferDeviceGLES() = default;
    // Clears the bound target; bits are GL clear bits.
    virtual void ClearBoundTarget(uint32_t bits, const float color[4], int32_t stencil, float depth) = 0;
    // Mip maps of render textures rendered by the previous target.
    virtual void RegenerateQueuedMipMaps() = 0;
    virtual void QueueMipMapRegeneration(RenderSurfaceGLES* surface) = 0;
    virtual void ForgetMipMapSurface(RenderSurfaceGLES* surface) = 0;
    virtual void DeleteSurfaceTexture(int32_t textureID) = 0;
};
