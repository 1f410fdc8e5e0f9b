#include <algorithm>

#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"

// Render targets are the active context's framebuffer manager's: it turns setups into
// framebuffer objects and brings the requested one onto GL before the next draw or clear.
// Setting the targets already set costs a key comparison and no GL call, unless the setup's
// flags force it (0x10).
void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    constexpr uint32_t kForceSet = 0x10;
    FramebufferManagerGLES& framebuffers = Framebuffers();
    // The binding took the surfaces' pending load actions into the setup; the framebuffer
    // manager reads them from the surfaces when it binds.
    for (int i = 0; i < std::min(setup.colorCount, RenderTargetSetup::kMaxColorSurfaces); ++i)
    {
        if (setup.color[i] != nullptr && setup.colorLoadAction[i] != 0)
            setup.color[i]->loadAction = setup.colorLoadAction[i];
    }
    if (setup.depth != nullptr && setup.depthLoadAction != 0)
        setup.depth->loadAction = setup.depthLoadAction;
    if ((setup.flags & kForceSet) == 0 && framebuffers.IsRequestedSetup(setup))
        return;
    m_Stats.AddRenderTargetChange();
    framebuffers.SetRenderTargets(setup);
}

// What the device has asked for, or, before it asked for anything, what is bound.
const RenderTargetSetup& GfxDeviceGLES::ActiveSetup() const
{
    const FramebufferManagerGLES& framebuffers = Framebuffers();
    const RenderTargetSetup& requested = framebuffers.RequestedSetup();
    if (requested.colorCount > 0 || requested.depth != nullptr)
        return requested;
    return framebuffers.CurrentSetup();
}

RenderSurface* GfxDeviceGLES::GetActiveRenderColorSurface(int32_t index) const
{
    const RenderTargetSetup& setup = ActiveSetup();
    if (index < 0 || index >= std::min(setup.colorCount, RenderTargetSetup::kMaxColorSurfaces))
        return nullptr;
    return setup.color[index];
}

RenderSurface* GfxDeviceGLES::GetActiveRenderDepthSurface() const { return ActiveSetup().depth; }

int32_t GfxDeviceGLES::GetActiveRenderTargetCount() const { return std::max(ActiveSetup().colorCount, 1); }

RenderSurface* GfxDeviceGLES::GetBackBufferColorSurface() const { return &Framebuffers().BackBufferColor(); }

RenderSurface* GfxDeviceGLES::GetBackBufferDepthSurface() const { return &Framebuffers().BackBufferDepth(); }

void GfxDeviceGLES::SetBackBufferColorDepthSurface(RenderSurface* color, RenderSurface* depth)
{
    FramebufferManagerGLES& framebuffers = Framebuffers();
    if (color != nullptr)
    {
        static_cast<RenderSurface&>(framebuffers.BackBufferColor()) = *color;
        framebuffers.BackBufferColor().backBuffer = true;
    }
    if (depth != nullptr)
    {
        static_cast<RenderSurface&>(framebuffers.BackBufferDepth()) = *depth;
        framebuffers.BackBufferDepth().backBuffer = true;
    }
}

size_t GfxDeviceGLES::GetRenderSurfaceRecordSize(bool color) const
{
    (void)color;
    return sizeof(RenderSurfaceGLES);
}

bool GfxDeviceGLES::IsActiveColorSurfaceDummy() const
{
    const RenderSurfaceGLES* surface = AsGLES(ActiveSetup().color[0]);
    return surface != nullptr && surface->IsDummy();
}

bool GfxDeviceGLES::IsActiveDepthSurfaceDummy() const
{
    const RenderSurfaceGLES* surface = AsGLES(ActiveSetup().depth);
    return surface != nullptr && surface->IsDummy();
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil)
{
    uint32_t flags = 0;
    if ((clearFlags & kGfxClearColor) != 0)
        flags |= FramebufferManagerGLES::kClearColor;
    if ((clearFlags & kGfxClearDepth) != 0)
        flags |= FramebufferManagerGLES::kClearDepth;
    if ((clearFlags & kGfxClearStencil) != 0)
        flags |= FramebufferManagerGLES::kClearStencil;
    const float values[4] = {color.r, color.g, color.b, color.a};
    Framebuffers().ClearTarget(flags, values, stencil, depth);
}

// Clears what the bits name with writes enabled for it and without the scissor, then restores
// the write masks of the current state objects.
void GfxDeviceGLES::ClearBoundTarget(uint32_t bits, const float color[4], int32_t stencil, float depth)
{
    if (bits == 0)
        return;
    if ((bits & GL_COLOR_BUFFER_BIT) != 0)
        m_Api.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if ((bits & GL_DEPTH_BUFFER_BIT) != 0)
        m_Api.glDepthMask(GL_TRUE);
    if ((bits & GL_STENCIL_BUFFER_BIT) != 0)
        m_Api.glStencilMask(0xFF);
    const bool scissor = m_State.scissorEnabled;
    if (scissor)
        m_Api.Disable(kGLCapScissorTest);
    m_Api.Clear(bits, color, stencil, depth);
    if (scissor)
        m_Api.Enable(kGLCapScissorTest);
    if (const DeviceBlendStateGLES* blend = m_State.blendState)
    {
        const uint8_t mask = blend->description.colorWriteMask;
        m_Api.glColorMask((mask >> 3) & 1, (mask >> 2) & 1, (mask >> 1) & 1, mask & 1);
    }
    if (const DeviceDepthStateGLES* depthState = m_State.depthState)
        m_Api.glDepthMask(depthState->description.write != 0 ? GL_TRUE : GL_FALSE);
    if (const DeviceStencilStateObjectGLES* stencilState = m_State.stencilState)
        m_Api.glStencilMask(stencilState->description.writeMask);
}

// Render textures that want mip maps get them once the next target is bound, when nothing
// renders into them any more.
void GfxDeviceGLES::QueueMipMapRegeneration(RenderSurfaceGLES* surface)
{
    m_PendingMipMapSurfaces.push_back(surface);
}

void GfxDeviceGLES::ForgetMipMapSurface(RenderSurfaceGLES* surface)
{
    m_PendingMipMapSurfaces.erase(std::remove(m_PendingMipMapSurfaces.begin(), m_PendingMipMapSurfaces.end(), surface),
                                  m_PendingMipMapSurfaces.end());
}

void GfxDeviceGLES::RegenerateQueuedMipMaps()
{
    for (RenderSurfaceGLES* surface : m_PendingMipMapSurfaces)
    {
        if (const TextureRecordGLES* record = FindTextureRecordGLES(surface->textureID); record != nullptr && record->texture != 0)
            m_Api.GenerateMipmaps(record->texture, static_cast<int32_t>(record->targetIndex));
    }
    m_PendingMipMapSurfaces.clear();
}
