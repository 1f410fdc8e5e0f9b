#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/GraphicsDevice/OrvexFrameStats.h"

class MTLDevice;
class MTLCommandQueue;
struct RenderSurface;

// What the Metal device asks of the application shell, which owns the Metal device, the
// queue, the layer and its drawables. Unset functions answer as a shell without a Metal
// device: no device, a 0 x 0 screen, no queue, nothing to start or present.
struct MetalShellFunctions
{
    void (*initRenderingMainDisplay)() = nullptr;
    void (*getScreenSize)(uint32_t* width, uint32_t* height) = nullptr;
    MTLDevice* (*getMetalDevice)() = nullptr;
    std::shared_ptr<MTLCommandQueue> (*getMainCommandQueue)() = nullptr;
    // Each display takes its next drawable and registers it as a render surface.
    void (*startFrameRendering)() = nullptr;
    // The main display's engine colour and depth surfaces.
    void (*getMainDisplaySurfaces)(RenderSurface** color, RenderSurface** depth) = nullptr;
    void (*presentFrame)(const OrvexFrameStats& stats) = nullptr;
    // Whether the system is 8.1 or later, where stencil faces follow the winding as set; unset
    // answers yes.
    bool (*systemAtLeast8_1)() = nullptr;
};
void SetMetalShellFunctions(const MetalShellFunctions& functions);
const MetalShellFunctions& GetMetalShellFunctions();
