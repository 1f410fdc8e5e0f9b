#include "Classes/Orvex/GLESDeviceSurfaces.h"

#include <algorithm>
#include <unordered_map>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferTargetsGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/RenderSurfaceGLES.h"
#include "Runtime/PlatformIOS/ShellInterface/AppDisplaySurfaces.h"

namespace
{
constexpr int32_t kMaxSurfaceSamples = 4;

// Binds the active surface pair's framebuffer and keeps the viewport and scissor, so the
// device's clears and read-backs reach the display the shell made active.
class ShellFramebufferTargetsGLES final : public FramebufferTargetsGLES
{
public:
    void Prepare() override;
    void SetViewport(const GfxRect& rect) override { m_Viewport = rect, m_ViewportDirty = true; }
    void SetScissor(const GfxRect& rect) override { m_Scissor = rect, m_ScissorDirty = true; }
    void ActivateBackBufferForFrame() override { m_NeedsRebind = true; }
    void EndFrame() override {}
    void MarkForRebind() override { m_NeedsRebind = true; }
    bool IsActiveColorSurfaceDummy() const override { return IsDummy(m_Color); }
    bool IsActiveDepthSurfaceDummy() const override { return IsDummy(m_Depth); }

    // The pair becomes active; the viewport and scissor cover the colour surface.
    void Activate(RenderSurface* color, RenderSurface* depth);
    void Forget(const RenderSurface* surface);

    GfxDeviceGLES* device = nullptr;
    std::unordered_map<const RenderSurface*, GLuint> framebuffers;

private:
    static bool IsDummy(const RenderSurface* surface)
    {
        return surface == nullptr || (surface->flags & RenderSurface::kFlagNoStorage) != 0;
    }

    RenderSurface* m_Color = nullptr;
    RenderSurface* m_Depth = nullptr;
    GfxRect m_Viewport;
    GfxRect m_Scissor;
    bool m_ViewportDirty = true;
    bool m_ScissorDirty = true;
    bool m_NeedsRebind = true;
};

ShellFramebufferTargetsGLES gTargets;

void ShellFramebufferTargetsGLES::Prepare()
{
    if (device == nullptr)
        return;
    ApiLayerGLES& api = device->GetApi();
    if (m_NeedsRebind)
    {
        const GLuint framebuffer = GLESDeviceSurfaceFramebuffer(m_Color);
        api.BindFramebuffer(0, framebuffer);
        api.BindFramebuffer(1, framebuffer);
        m_NeedsRebind = false;
        m_ViewportDirty = m_ScissorDirty = true;
    }
    if (m_ViewportDirty)
        api.glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
    if (m_ScissorDirty)
        api.glScissor(m_Scissor.x, m_Scissor.y, m_Scissor.width, m_Scissor.height);
    m_ViewportDirty = m_ScissorDirty = false;
}

void ShellFramebufferTargetsGLES::Activate(RenderSurface* color, RenderSurface* depth)
{
    m_Color = color;
    m_Depth = depth;
    const GfxRect whole = {0, 0, color != nullptr ? color->width : 0, color != nullptr ? color->height : 0};
    SetViewport(whole);
    SetScissor(whole);
    m_NeedsRebind = true;
}

void ShellFramebufferTargetsGLES::Forget(const RenderSurface* surface)
{
    framebuffers.erase(surface);
    if (m_Color == surface)
        m_Color = nullptr;
    if (m_Depth == surface)
        m_Depth = nullptr;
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
    gTargets.Forget(surface);
    DeleteLabeled(static_cast<RenderSurfaceGLES*>(surface), kMemGfxDevice);
}

void AttachSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    if (color != nullptr)
        gTargets.framebuffers[color] = framebuffer;
    if (depth != nullptr)
        gTargets.framebuffers[depth] = framebuffer;
}

bool SetActiveSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color == nullptr || gTargets.framebuffers.count(color) == 0)
        return false;
    gTargets.Activate(color, depth);
    return true;
}

void SetMainDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    SetActiveSurfaces(color, depth);
}

// A display rendered at a lower resolution: its target is scaled onto the system buffers.
void BlitToBackbuffer(RenderSurfaceBase* source, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth)
{
    if (gTargets.device == nullptr || source == nullptr || systemColor == nullptr)
        return;
    ApiLayerGLES& api = gTargets.device->GetApi();
    SetActiveSurfaces(systemColor, systemDepth);
    gTargets.Prepare();
    api.glClearColor(0, 0, 0, 0);
    api.glClear(GL_COLOR_BUFFER_BIT);
    if (api.glBlitFramebuffer == nullptr)
        return;
    api.BindFramebuffer(1, GLESDeviceSurfaceFramebuffer(source));
    api.glBlitFramebuffer(0, 0, source->width, source->height, 0, 0, systemColor->width, systemColor->height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gTargets.MarkForRebind();
}

void DetachCameras(RenderSurfaceBase*, RenderSurfaceBase*)
{
    // No camera renders into a display surface yet; what was queued for it still finishes.
    if (gTargets.device != nullptr)
        gTargets.device->GetApi().glFinish();
}

bool ExtensionSupported(const char* name)
{
    return gTargets.device != nullptr && gTargets.device->GetApi().QueryExtension(name);
}
}  // namespace

unsigned GLESDeviceSurfaceFramebuffer(const void* surface)
{
    auto found = gTargets.framebuffers.find(static_cast<const RenderSurface*>(surface));
    return found != gTargets.framebuffers.end() ? found->second : 0;
}

void InstallGLESDeviceSurfaces(GfxDeviceGLES& device)
{
    gTargets.device = &device;
    device.SetFramebufferTargets(&gTargets);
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

void UninstallGLESDeviceSurfaces(GfxDeviceGLES& device)
{
    device.SetFramebufferTargets(nullptr);
    GetShellSurfaceDeviceHooks() = ShellSurfaceDeviceHooks{};
    gTargets.framebuffers.clear();
    gTargets.Activate(nullptr, nullptr);
    gTargets.device = nullptr;
}
