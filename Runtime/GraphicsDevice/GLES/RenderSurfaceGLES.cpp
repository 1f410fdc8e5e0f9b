/*
 * Builds an empty surface by zeroing the record, then setting its non-zero defaults.
 */
#include "Runtime/GraphicsDevice/GLES/RenderSurfaceGLES.h"

RenderSurfaceGLES MakeEmptyRenderSurfaceGLES(bool color)
{
    RenderSurfaceGLES surface{};
    surface.samples = 1;
    surface.depth = 1;
    surface.dimension = 2;
    surface.colorSurface = color;
    return surface;
}
