#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

// The GLES back end's render-surface record: the engine's fields, then how GL holds the
// surface when it is not (only) a texture.
struct RenderSurfaceGLES : RenderSurface
{
    static constexpr uint32_t kFlagsRegenerateMipMaps = 0x82;
    static constexpr uint8_t kLoadActionDontCare = 2;

    // 1: its contents may be dropped when it is unbound.
    uint8_t discard;
    uint32_t renderbuffer;
    // Texture-format table row; 0 none.
    int32_t formatRow;
    uint32_t stencilRenderbuffer;

    bool IsDummy() const { return (flags & kFlagNoStorage) != 0; }
};

// An all-zero surface record of one sample and 2D dimension.
RenderSurfaceGLES MakeEmptyRenderSurfaceGLES(bool color);

// Every surface a GLES device hands out is one of its own records.
inline RenderSurfaceGLES* AsGLES(RenderSurface* surface) { return static_cast<RenderSurfaceGLES*>(surface); }
