#pragma once

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

class MTLTexture;

// A Metal render surface: the engine record, then the textures it renders into. The shell
// owns display textures; the record only points at them.
struct RenderSurfaceMetal : RenderSurface
{
    MTLTexture* texture;
    // The single-sample texture a multisampled colour surface resolves into, or the stencil
    // texture of a depth surface.
    MTLTexture* secondTexture;
    // 1: the contents need not be kept after the pass.
    uint8_t storeHint;
};
