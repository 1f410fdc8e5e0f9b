#pragma once

#include <cstdint>

class GfxDevice;
struct RenderSurface;
struct VertexInputBindings;

// Small drawing routines between render targets and the device.

// One full-viewport quad for a pass already applied: corners (0, 0)..(1, 1) at z 0.1, white,
// texture coordinates (0..uMax, 0..vMax) on every unit, v reversed when flipV.
void DrawBlitQuad(GfxDevice& device, const VertexInputBindings* channels, bool flipV, float uMax, float vMax);

// Binds the surfaces as the render targets. Each surface's pending load and store actions go
// into the setup and are reset on the surface: a binding consumes them.
void SetRenderTargetsFromSurfaces(GfxDevice& device, int32_t colorCount, RenderSurface* const* colorSurfaces,
                                  RenderSurface* depthSurface, int32_t mipLevel, int32_t face, uint32_t flags);
