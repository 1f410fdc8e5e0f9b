#include "Runtime/TexturesImages/DeviceDrawing.h"

#include <algorithm>

#include "Runtime/GraphicsDevice/GfxDevice.h"

void DrawBlitQuad(GfxDevice& device, const VertexInputBindings* channels, bool flipV, float uMax, float vMax)
{
    const float vBottom = flipV ? vMax : 0.0f;
    const float vTop = flipV ? 0.0f : vMax;
    device.ImmediateBegin(kPrimitiveQuads, channels);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, vBottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, vTop, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(uMax, vTop, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(uMax, vBottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}

void SetRenderTargetsFromSurfaces(GfxDevice& device, int32_t colorCount, RenderSurface* const* colorSurfaces,
                                  RenderSurface* depthSurface, int32_t mipLevel, int32_t face, uint32_t flags)
{
    RenderTargetSetup setup;
    setup.colorCount = std::clamp(colorCount, 0, int32_t(RenderTargetSetup::kMaxColorSurfaces));
    for (int32_t i = 0; i < setup.colorCount; ++i)
    {
        RenderSurface* surface = colorSurfaces[i];
        setup.color[i] = surface;
        if (surface == nullptr)
            continue;
        setup.colorLoadAction[i] = surface->loadAction;
        setup.colorStoreAction[i] = surface->storeAction;
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    setup.depth = depthSurface;
    if (depthSurface != nullptr)
    {
        setup.depthLoadAction = depthSurface->loadAction;
        setup.depthStoreAction = depthSurface->storeAction;
        depthSurface->loadAction = 0;
        depthSurface->storeAction = 0;
    }
    setup.mipLevel = mipLevel;
    setup.cubeFace = face;
    setup.flags = flags;
    device.SetRenderTargets(setup);
}
