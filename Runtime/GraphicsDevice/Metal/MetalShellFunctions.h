#pragma once

#include <cstdint>
#include <memory>

class MTLDevice;
class MTLCommandQueue;
struct RenderSurface;

// The frame statistics record handed to the shell at present.
struct OrvexFrameStats
{
    int64_t timing[9];
    int32_t frameCount;
    int32_t reserved;
    int64_t drawTime;
    int32_t batches;
    int32_t drawCalls;
    int32_t primitives;
    int64_t vertices;
    int32_t counters[8];
};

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
