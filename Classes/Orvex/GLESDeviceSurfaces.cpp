#include "Classes/Orvex/GLESDeviceSurfaces.h"

#include <algorithm>
#include <unordered_map>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/RenderSurfaceGLES.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"

namespace
{
constexpr int32_t kMaxSurfaceSamples = 4;

// The displays' GL buffers as the device sees them: which framebuffer each engine surface
// renders into, registered with the device's framebuffer manager so that making a pair
// active binds the display's own framebuffer.
struct ShellSurfacesGLES
{
    GfxDeviceGLES* device = nullptr;
    std::unordered_map<const RenderSurface*, GLuint> framebuffers;
};

ShellSurfacesGLES gSurfaces;

RenderTargetSetup PairSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetup setup;
    FramebufferManagerGLES::InitRenderTargetSetup(setup, static_cast<RenderSurfaceGLES*>(color),
                                                  static_cast<RenderSurfaceGLES*>(depth));
    return setup;
}

// The existing record re-initialised, or a new one, with the description's size.
RenderSurfaceBase* InitSurface(RenderSurfaceBase* existing, bool color, uint32_t renderbuffer, bool storageless,
                               const AppSurfaceDesc& desc)
{
    RenderSurfaceGLES* surface = static_cast<RenderSurfaceGLES*>(existing);
    if (surface == nullptr)
        surface = NewLabeled<RenderSurfaceGLES>(kMemGfxDevice, MakeEmptyRenderSurfaceGLES(color));
    if (surface == nullptr)
        return nullptr;
    *surface = MakeEmptyRenderSurfaceGLES(color);
    surface->width = desc.width;
    surface->height = desc.height;
    surface->depth = desc.depth;
    surface->samples = std::clamp(desc.samples, 1, kMaxSurfaceSamples);
    surface->backBuffer = desc.backBuffer != 0;
    surface->renderbuffer = renderbuffer;
    if (storageless)
        surface->flags |= RenderSurface::kFlagNoStorage;
    return surface;
}

RenderSurfaceBase* CreateRenderSurface(RenderSurfaceBase* existing, bool color, uint32_t texture,
                                       uint32_t renderbuffer, uint32_t format, const AppSurfaceDesc& desc)
{
    // The GL names stay the display's: the framebuffer they are attached to is what the device
    // binds, so only the renderbuffer is noted on the record.
    (void)texture, (void)format;
    return InitSurface(existing, color, renderbuffer, false, desc);
}

RenderSurfaceBase* CreateStoragelessSurface(RenderSurfaceBase* existing, bool color, const AppSurfaceDesc& desc)
{
    return InitSurface(existing, color, 0, true, desc);
}

void DestroySurface(RenderSurfaceBase* surface)
{
    gSurfaces.framebuffers.erase(surface);
    if (FramebufferManagerGLES* manager = GetMainFramebufferManager())
        manager->ForgetRegisteredSurface(static_cast<RenderSurfaceGLES*>(surface));
    DeleteLabeled(static_cast<RenderSurfaceGLES*>(surface), kMemGfxDevice);
}

void AttachSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    if (color != nullptr)
        gSurfaces.framebuffers[color] = framebuffer;
    if (depth != nullptr)
        gSurfaces.framebuffers[depth] = framebuffer;
    if (FramebufferManagerGLES* manager = GetMainFramebufferManager())
        manager->RegisterFramebuffer(PairSetup(color, depth), framebuffer);
}

// The pair becomes the device's target; the viewport and scissor cover the colour surface.
bool SetActiveSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (gSurfaces.device == nullptr || color == nullptr || gSurfaces.framebuffers.count(color) == 0)
        return false;
    gSurfaces.device->SetRenderTargets(PairSetup(color, depth));
    const GfxRect whole = {0, 0, color->width, color->height};
    gSurfaces.device->SetViewport(whole);
    gSurfaces.device->SetScissorRect(whole);
    return true;
}

// The main display's buffers are the device's back buffer: frames begin and end on them.
void SetMainDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    FramebufferManagerGLES* manager = GetMainFramebufferManager();
    auto found = gSurfaces.framebuffers.find(color);
    if (manager != nullptr && color != nullptr && depth != nullptr && found != gSurfaces.framebuffers.end())
        manager->SetDefaultTargetFrom(*static_cast<RenderSurfaceGLES*>(color), *static_cast<RenderSurfaceGLES*>(depth),
                                      found->second);
    SetActiveSurfaces(color, depth);
}

// A display rendered at a lower resolution: its target is scaled onto the system buffers.
void BlitToBackbuffer(RenderSurfaceBase* source, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth)
{
    if (gSurfaces.device == nullptr || source == nullptr || systemColor == nullptr)
        return;
    GfxDeviceGLES& device = *gSurfaces.device;
    ApiLayerGLES& api = device.GetApi();
    if (!SetActiveSurfaces(systemColor, systemDepth))
        return;
    device.Clear(kGfxClearColor, ColorRGBAf{0, 0, 0, 0}, 1.0f, 0);
    if (api.glBlitFramebuffer == nullptr)
        return;
    api.BindFramebuffer(1, GLESDeviceSurfaceFramebuffer(source));
    api.glBlitFramebuffer(0, 0, source->width, source->height, 0, 0, systemColor->width, systemColor->height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (FramebufferManagerGLES* manager = GetMainFramebufferManager())
        manager->MarkNeedsRebind();
}

void DetachCameras(RenderSurfaceBase*, RenderSurfaceBase*)
{
    // No camera renders into a display surface yet; what was queued for it still finishes.
    if (gSurfaces.device != nullptr)
        gSurfaces.device->GetApi().glFinish();
}

bool ExtensionSupported(const char* name)
{
    return gSurfaces.device != nullptr && gSurfaces.device->GetApi().QueryExtension(name);
}
}  // namespace

unsigned GLESDeviceSurfaceFramebuffer(const void* surface)
{
    auto found = gSurfaces.framebuffers.find(static_cast<const RenderSurface*>(surface));
    return found != gSurfaces.framebuffers.end() ? found->second : 0;
}

void InstallGLESDeviceSurfaces(GfxDeviceGLES& device)
{
    gSurfaces.device = &device;
    ShellSurfaceDeviceHooks& hooks = GetShellSurfaceDeviceHooks();
    hooks.createRenderSurfaceGLES = &CreateRenderSurface;
    hooks.createDepthSurface = &CreateStoragelessSurface;
    hooks.destroyRenderSurface = &DestroySurface;
    hooks.attachSurfacesGLES = &AttachSurfaces;
    hooks.blitToBackbuffer = &BlitToBackbuffer;
    hooks.setActiveRenderSurfaces = &SetActiveSurfaces;
    hooks.setMainDisplaySurface = &SetMainDisplaySurface;
    hooks.detachCamerasFromSurface = &DetachCameras;
    hooks.glesExtensionSupported = &ExtensionSupported;
}

void UninstallGLESDeviceSurfaces()
{
    GetShellSurfaceDeviceHooks() = ShellSurfaceDeviceHooks{};
    gSurfaces.framebuffers.clear();
    gSurfaces.device = nullptr;
}
