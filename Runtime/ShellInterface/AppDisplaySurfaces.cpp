/*
 * Forwards the shell's surface calls to function pointers that the graphics device fills in
 * through GetShellSurfaceDeviceHooks. Each call checks its own pointer at the time of the call, so
 * hooks may be installed late or in part. The missing-hook answers are fixed here: creation hands
 * back the surface it was given, questions answer false, and the rest does nothing. Screenshots
 * take no hook and go straight to the screenshot functions.
 */
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"

namespace
{
// Zero-initialised, so every hook is null until it is set; the null checks below rely on that.
ShellSurfaceDeviceHooks gSurfaceHooks = {};
}  // namespace

// Gives the live table by reference: what the caller writes takes effect on the next surface call.
// There is no lock.
ShellSurfaceDeviceHooks& GetShellSurfaceDeviceHooks()
{
    return gSurfaceHooks;
}

// Without a hook `existing` comes back unchanged, so the result is null just when the caller
// passed null. The other three creation functions do the same.
RenderSurfaceBase* AppCreateRenderSurfaceGLES(RenderSurfaceBase* existing, bool color, uint32_t texture,
                                              uint32_t renderbuffer, uint32_t format, const AppSurfaceDesc& desc)
{
    if (gSurfaceHooks.createRenderSurfaceGLES == nullptr)
        return existing;
    return gSurfaceHooks.createRenderSurfaceGLES(existing, color, texture, renderbuffer, format, desc);
}

RenderSurfaceBase* AppCreateColorSurfaceMTL(RenderSurfaceBase* existing, void* texture, void* resolveTexture,
                                            const AppSurfaceDesc& desc)
{
    if (gSurfaceHooks.createColorSurfaceMTL == nullptr)
        return existing;
    return gSurfaceHooks.createColorSurfaceMTL(existing, texture, resolveTexture, desc);
}

RenderSurfaceBase* AppCreateDepthSurfaceMTL(RenderSurfaceBase* existing, void* depthTexture, void* stencilTexture,
                                            const AppSurfaceDesc& desc)
{
    if (gSurfaceHooks.createDepthSurfaceMTL == nullptr)
        return existing;
    return gSurfaceHooks.createDepthSurfaceMTL(existing, depthTexture, stencilTexture, desc);
}

RenderSurfaceBase* AppCreateDepthSurface(RenderSurfaceBase* existing, bool color, const AppSurfaceDesc& desc)
{
    if (gSurfaceHooks.createDepthSurface == nullptr)
        return existing;
    return gSurfaceHooks.createDepthSurface(existing, color, desc);
}

// A null surface is filtered out here, so the hook may count on a real one.
void AppDestroyRenderSurface(RenderSurfaceBase* surface)
{
    if (surface != nullptr && gSurfaceHooks.destroyRenderSurface != nullptr)
        gSurfaceHooks.destroyRenderSurface(surface);
}

void AppAttachSurfacesGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    if (gSurfaceHooks.attachSurfacesGLES != nullptr)
        gSurfaceHooks.attachSurfacesGLES(color, depth, framebuffer);
}

void AppBlitToBackbuffer(RenderSurfaceBase* source, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth)
{
    if (gSurfaceHooks.blitToBackbuffer != nullptr)
        gSurfaceHooks.blitToBackbuffer(source, systemColor, systemDepth);
}

// False also when there is no hook, so false alone does not tell a refusal from a missing device.
bool AppSetActiveRenderSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    return gSurfaceHooks.setActiveRenderSurfaces != nullptr && gSurfaceHooks.setActiveRenderSurfaces(color, depth);
}

void AppSetMainDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // The hook runs first and the colour surface is read afterwards, so it must still be valid
    // when the hook returns. Without a hook or a colour surface the screen size stays as it was.
    if (gSurfaceHooks.setMainDisplaySurface != nullptr)
        gSurfaceHooks.setMainDisplaySurface(color, depth);
    // The screen is as large as what is rendered into it; screenshots read back that size.
    if (color != nullptr && gSurfaceHooks.setMainDisplaySurface != nullptr)
        GetScreenManagerIPhone().SetCurrentSize(color->width, color->height);
}

void AppDetachCamerasFromSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (gSurfaceHooks.detachCamerasFromSurface != nullptr)
        gSurfaceHooks.detachCamerasFromSurface(color, depth);
}

bool AppGLESExtensionSupported(const char* name)
{
    // The order of the tests matters: a null name or a missing hook ends the expression before the
    // call.
    return name != nullptr && gSurfaceHooks.glesExtensionSupported != nullptr && gSurfaceHooks.glesExtensionSupported(name);
}

void AppUpdateDisplayList()
{
    if (gSurfaceHooks.updateDisplayList != nullptr)
        gSurfaceHooks.updateDisplayList();
}

bool AppScreenshotRequested()
{
    return IsScreenshotPending();
}

void AppCaptureScreenshot()
{
    CaptureScreenshotIfPending();
}
