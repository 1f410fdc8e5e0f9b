#pragma once

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

class ApiLayerGLES;

// What the device needs of the current context's framebuffers: keeping the bound framebuffer,
// viewport and scissor up to date, the back buffer at frame start, and whether the active
// colour or depth surface is a dummy without storage. The framebuffer manager implements it;
// until one is installed the device uses the context's default framebuffer directly.
class FramebufferTargetsGLES
{
public:
    virtual ~FramebufferTargetsGLES() = default;

    virtual void Prepare() = 0;
    virtual void SetViewport(const GfxRect& rect) = 0;
    virtual void SetScissor(const GfxRect& rect) = 0;
    virtual void ActivateBackBufferForFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void MarkForRebind() = 0;
    virtual bool IsActiveColorSurfaceDummy() const = 0;
    virtual bool IsActiveDepthSurfaceDummy() const = 0;
};

// The context's default framebuffer (the one bound when the device was made), no dummies.
class DefaultFramebufferTargetsGLES final : public FramebufferTargetsGLES
{
public:
    explicit DefaultFramebufferTargetsGLES(ApiLayerGLES& api) : m_Api(api) {}

    void Prepare() override;
    void SetViewport(const GfxRect& rect) override;
    void SetScissor(const GfxRect& rect) override;
    void ActivateBackBufferForFrame() override { m_NeedsRebind = true; }
    void EndFrame() override {}
    void MarkForRebind() override { m_NeedsRebind = true; }
    bool IsActiveColorSurfaceDummy() const override { return false; }
    bool IsActiveDepthSurfaceDummy() const override { return false; }

private:
    ApiLayerGLES& m_Api;
    GfxRect m_Viewport;
    GfxRect m_Scissor;
    bool m_ViewportDirty = true;
    bool m_ScissorDirty = true;
    bool m_NeedsRebind = true;
};
