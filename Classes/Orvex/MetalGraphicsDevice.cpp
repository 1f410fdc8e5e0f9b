/*
 * Joins the shell's displays to the engine's Metal device through tables of function pointers.
 * Installing only registers a device factory and callbacks; the device is made later, when the
 * shell runs the initialize hook, and is kept in one shared pointer that the surface, frame and
 * player hooks read. A frame starts in StartDeviceFrame, is drawn and presented through the player
 * services, and ends in EndDeviceFrame, which commits the command buffer. Shutdown takes the hooks
 * out and deletes the device.
 */
#include "Classes/Orvex/MetalGraphicsDevice.h"

#include <algorithm>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/MetalHelper.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/ShellProcessState.h"
#include "Classes/ShellRendering.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"

namespace
{
constexpr uint32_t kClearEverything = kGfxClearColor | kGfxClearDepth | kGfxClearStencil;

// Null until CreateDevice succeeds and again after shutdown. The hooks that use it test it first,
// so they can be called at either time.
GfxDeviceMetal* gDevice = nullptr;

OrvexDisplaySurfaceMTL* MainSurface()
{
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    return main != nullptr ? main->SurfaceMTL() : nullptr;
}

// The existing record re-initialised, or a new one, over the display's textures; a surface
// without a texture has no storage of its own.
RenderSurfaceBase* InitSurface(RenderSurfaceBase* existing, bool color, void* texture, void* second,
                               const AppSurfaceDesc& desc)
{
    // An existing record is overwritten in place, so its address stays the same and pointers to it
    // survive a resize or a new drawable each frame.
    auto* surface = static_cast<RenderSurfaceMetal*>(existing);
    if (surface == nullptr)
        surface = NewLabeled<RenderSurfaceMetal>(kMemGfxDevice);
    if (surface == nullptr)
        return nullptr;
    *surface = RenderSurfaceMetal{};
    surface->width = desc.width;
    surface->height = desc.height;
    surface->depth = desc.depth;
    // Keeps the count between 1 and 4: a description with 0 samples gives 1, and one with 8 gives
    // 4.
    surface->samples = std::clamp(desc.samples, 1, 4);
    surface->dimension = 2;
    surface->colorSurface = color;
    surface->backBuffer = desc.backBuffer != 0;
    surface->texture = static_cast<MTLTexture*>(texture);
    // For a colour surface this is the texture that multisampled contents resolve into; for a
    // depth surface it is the stencil texture. It may be null.
    surface->secondTexture = static_cast<MTLTexture*>(second);
    if (texture == nullptr)
        surface->flags |= RenderSurface::kFlagNoStorage;
    return surface;
}

RenderSurfaceBase* CreateColor(RenderSurfaceBase* existing, void* texture, void* resolve, const AppSurfaceDesc& desc)
{
    return InitSurface(existing, true, texture, resolve, desc);
}

RenderSurfaceBase* CreateDepth(RenderSurfaceBase* existing, void* depth, void* stencil, const AppSurfaceDesc& desc)
{
    return InitSurface(existing, false, depth, stencil, desc);
}

// With both textures null, InitSurface sets kFlagNoStorage. The flag argument is needed because
// the shell asks for colour and depth placeholders through the same hook.
RenderSurfaceBase* CreateStorageless(RenderSurfaceBase* existing, bool color, const AppSurfaceDesc& desc)
{
    return InitSurface(existing, color, nullptr, nullptr, desc);
}

void DestroySurface(RenderSurfaceBase* surface)
{
    DeleteLabeled(static_cast<RenderSurfaceMetal*>(surface), kMemGfxDevice);
}

// Binds one colour and one depth surface; false tells the caller that no device exists and nothing
// was bound.
bool SetActiveSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (gDevice == nullptr)
        return false;
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.depth = depth;
    gDevice->SetRenderTargets(setup);
    return true;
}

MetalShellFunctions ShellFunctions()
{
    MetalShellFunctions functions;
    // Without a main display or its surface, the size is reported as 0 by 0.
    functions.getScreenSize = [](uint32_t* width, uint32_t* height) {
        const OrvexDisplaySurfaceMTL* surface = MainSurface();
        *width = surface != nullptr ? surface->systemWidth : 0;
        *height = surface != nullptr ? surface->systemHeight : 0;
    };
    functions.getMetalDevice = [] { return static_cast<MTLDevice*>(ShellGetMetalDevice()); };
    functions.getMainCommandQueue = [] {
        const OrvexDisplaySurfaceMTL* surface = MainSurface();
        return surface != nullptr ? surface->commandQueue : nullptr;
    };
    // The shell's frame loop starts the displays' frames (each takes its drawable) itself.
    functions.getMainDisplaySurfaces = [](RenderSurface** color, RenderSurface** depth) {
        *color = ShellGetMainDisplayColorBuffer();
        *depth = ShellGetMainDisplayDepthBuffer();
    };
    functions.presentFrame = [](const OrvexFrameStats& stats) { ShellPresentFrame(&stats); };
    functions.systemAtLeast8_1 = [] { return GetShellProcessState().systemVersion.atLeast8_1; };
    return functions;
}

// Clears display 0 to opaque black, depth 1 and stencil 0; other display indices are ignored.
void RenderMainDisplay(int displayIndex)
{
    if (gDevice != nullptr && displayIndex == 0)
        gDevice->Clear(kClearEverything, ColorRGBAf{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
}

// Ends and presents the frame but does not commit; the command buffer stays open until
// EndDeviceFrame.
void PresentDeviceFrame()
{
    if (gDevice == nullptr)
        return;
    gDevice->EndFrame();
    gDevice->PresentFrame();
}

// The current device (the threaded client when rendering is threaded) rewinds its dynamic
// geometry for the next frame.
void EndDynamicGeometryFrame()
{
    // The frame number is cut to 16 bits, so it wraps: frame 65536 is passed as 0.
    if (GfxDevice* device = GetGfxDevice())
        device->EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
}

// The API is tested before anything is made, so a request for another API creates no device. The
// hooks are filled in last, so a failed start leaves them untouched.
bool CreateDevice(RenderingAPI api)
{
    if (api != apiMetal || InitializeGfxDevice(0) == nullptr)
        return false;
    gDevice = GetCurrentGfxDeviceMetal();
    if (gDevice == nullptr)
        return false;
    ShellSurfaceDeviceHooks& surfaces = GetShellSurfaceDeviceHooks();
    surfaces.createColorSurfaceMTL = &CreateColor;
    surfaces.createDepthSurfaceMTL = &CreateDepth;
    surfaces.createDepthSurface = &CreateStorageless;
    surfaces.destroyRenderSurface = &DestroySurface;
    surfaces.setActiveRenderSurfaces = &SetActiveSurfaces;
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.renderDisplay = &RenderMainDisplay;
    services.presentFrame = &PresentDeviceFrame;
    services.beginDynamicGeometryFrame = &DynamicVBO::BeginMainThreadFrame;
    services.endDynamicGeometryFrame = &EndDynamicGeometryFrame;
    return true;
}

void StartDeviceFrame(void* colorSurface, void* depthSurface)
{
    if (gDevice == nullptr)
        return;
    gDevice->StartFrame(static_cast<RenderSurface*>(colorSurface), static_cast<RenderSurface*>(depthSurface));
    gDevice->BeginFrame();
}

void EndDeviceFrame()
{
    if (gDevice == nullptr)
        return;
    // The shared pointer keeps the buffer alive through the commit. A null one means there is
    // nothing to submit.
    if (std::shared_ptr<MTLCommandBuffer> buffer = gDevice->FinishFrame())
        buffer->Commit();
}
}  // namespace

void InstallMetalGraphicsDevice()
{
    RegisterGfxDeviceMetalFactory();
    SetSelectedRenderingAPIQuery([] { return int32_t(OrvexSelectedRenderingAPI()); });
    SetMetalShellFunctions(ShellFunctions());
    // The lambda reads gDevice at each call, so it can be installed before the device exists.
    // Until then it answers null.
    SetMetalCurrentCommandBufferHook([]() -> MTLCommandBuffer* {
        return gDevice != nullptr ? gDevice->GetCurrentCommandBuffer() : nullptr;
    });
    ShellGraphicsDeviceHooks& hooks = GetShellGraphicsDeviceHooks();
    hooks.initialize = &CreateDevice;
    hooks.startFrameRendering = &StartDeviceFrame;
    hooks.endFrameRendering = &EndDeviceFrame;
}

void ShutdownMetalGraphicsDevice()
{
    // A slot is cleared only while it still holds this file's function, so a callback installed
    // there by other code stays in place.
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (services.renderDisplay == &RenderMainDisplay)
        services.renderDisplay = nullptr;
    if (services.presentFrame == &PresentDeviceFrame)
        services.presentFrame = nullptr;
    if (services.beginDynamicGeometryFrame == &DynamicVBO::BeginMainThreadFrame)
        services.beginDynamicGeometryFrame = nullptr;
    if (services.endDynamicGeometryFrame == &EndDynamicGeometryFrame)
        services.endDynamicGeometryFrame = nullptr;
    if (gDevice != nullptr)
    {
        // The engine's current-device pointer is cleared before the delete, or it would be left
        // dangling. The comparison leaves a different current device, such as a threaded client,
        // in place.
        if (GetGfxDevice() == gDevice)
            SetGfxDevice(nullptr);
        DeleteLabeled(static_cast<GfxDevice*>(gDevice), kMemGfxDevice);
        gDevice = nullptr;
    }
    GetShellSurfaceDeviceHooks() = ShellSurfaceDeviceHooks{};
    SetMetalCurrentCommandBufferHook(nullptr);
    ForgetShellGraphicsDevice();
    // With the hooks empty, InstallMetalGraphicsDevice must run again before the shell can make
    // another device this way.
    GetShellGraphicsDeviceHooks() = ShellGraphicsDeviceHooks{};
    SetMetalShellFunctions(MetalShellFunctions{});
    SetSelectedRenderingAPIQuery(nullptr);
    SetMetalDeviceFactory(nullptr);
}
