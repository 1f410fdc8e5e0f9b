#pragma once

#include <cstdint>

// The engine side of the display surfaces: wrapping the shell's framebuffers, renderbuffers and
// textures as engine render surfaces, the back-buffer blit, screenshots before present and the
// cameras of a display that goes away. The graphics device installs its hooks when it exists;
// until then creation answers null and the rest does nothing, so a display still presents what
// was drawn into its own buffers.
struct RenderSurface;
using RenderSurfaceBase = RenderSurface;

// The size record of the surface functions: width, height, depth (1 for display surfaces),
// sample count, back-buffer flag (1 for display surfaces).
struct AppSurfaceDesc
{
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t samples;
    int32_t backBuffer;
};

struct ShellSurfaceDeviceHooks
{
    RenderSurfaceBase* (*createRenderSurfaceGLES)(RenderSurfaceBase* existing, bool color, uint32_t texture,
                                                  uint32_t renderbuffer, uint32_t format, const AppSurfaceDesc& desc);
    RenderSurfaceBase* (*createColorSurfaceMTL)(RenderSurfaceBase* existing, void* texture, void* resolveTexture,
                                                const AppSurfaceDesc& desc);
    RenderSurfaceBase* (*createDepthSurfaceMTL)(RenderSurfaceBase* existing, void* depthTexture, void* stencilTexture,
                                                const AppSurfaceDesc& desc);
    RenderSurfaceBase* (*createDepthSurface)(RenderSurfaceBase* existing, bool color, const AppSurfaceDesc& desc);
    void (*destroyRenderSurface)(RenderSurfaceBase* surface);
    void (*attachSurfacesGLES)(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
    void (*blitToBackbuffer)(RenderSurfaceBase* source, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth);
    bool (*setActiveRenderSurfaces)(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    void (*setMainDisplaySurface)(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    void (*detachCamerasFromSurface)(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    // Whether the device's context lists the extension; null: the shell asks its context.
    bool (*glesExtensionSupported)(const char* name);
    // The scripts' display list follows the shell's screens.
    void (*updateDisplayList)();
};
ShellSurfaceDeviceHooks& GetShellSurfaceDeviceHooks();

RenderSurfaceBase* AppCreateRenderSurfaceGLES(RenderSurfaceBase* existing, bool color, uint32_t texture,
                                              uint32_t renderbuffer, uint32_t format, const AppSurfaceDesc& desc);
RenderSurfaceBase* AppCreateColorSurfaceMTL(RenderSurfaceBase* existing, void* texture, void* resolveTexture,
                                            const AppSurfaceDesc& desc);
RenderSurfaceBase* AppCreateDepthSurfaceMTL(RenderSurfaceBase* existing, void* depthTexture, void* stencilTexture,
                                            const AppSurfaceDesc& desc);
RenderSurfaceBase* AppCreateDepthSurface(RenderSurfaceBase* existing, bool color, const AppSurfaceDesc& desc);
void AppDestroyRenderSurface(RenderSurfaceBase* surface);
void AppAttachSurfacesGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
void AppBlitToBackbuffer(RenderSurfaceBase* source, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth);
bool AppSetActiveRenderSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void AppSetMainDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void AppDetachCamerasFromSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
bool AppGLESExtensionSupported(const char* name);
void AppUpdateDisplayList();

// A screenshot capture is pending; capture it now (before present).
bool AppScreenshotRequested();
void AppCaptureScreenshot();
