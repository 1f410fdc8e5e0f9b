/*
 * Holds viewport and scissor back until Prepare, which rebinds the default framebuffer when asked
 * and then sends whichever rectangles are dirty.
 */
#include "Runtime/GraphicsDevice/GLES/FramebufferTargetsGLES.h"

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"

void DefaultFramebufferTargetsGLES::Prepare()
{
    if (m_NeedsRebind)
    {
        // The context's own framebuffer: the draw binding is forgotten and set again.
        m_Api.SetCachingEnabled(false);
        m_Api.BindFramebuffer(0, 0);
        m_Api.SetCachingEnabled(true);
        m_NeedsRebind = false;
        // Both rectangles go out again after a rebind, even when neither setter was called since
        // the last Prepare.
        m_ViewportDirty = m_ScissorDirty = true;
    }
    if (m_ViewportDirty)
        m_Api.glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
    if (m_ScissorDirty)
        m_Api.glScissor(m_Scissor.x, m_Scissor.y, m_Scissor.width, m_Scissor.height);
    m_ViewportDirty = m_ScissorDirty = false;
}

void DefaultFramebufferTargetsGLES::SetViewport(const GfxRect& rect)
{
    m_Viewport = rect;
    m_ViewportDirty = true;
}

void DefaultFramebufferTargetsGLES::SetScissor(const GfxRect& rect)
{
    m_Scissor = rect;
    m_ScissorDirty = true;
}
