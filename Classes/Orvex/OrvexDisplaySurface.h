#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/ShellInterface/AppDisplaySurfaces.h"

class CAEAGLLayer;
class EAGLContext;
class CAMetalLayer;
class MTLDevice;
class MTLCommandQueue;
class MTLTexture;
class CAMetalDrawable;

// What asks a display to rebuild its surface. A width or height of zero or less asks for the
// system size.
struct RenderingSurfaceParams
{
    int32_t msaaSamples;
    int32_t renderWidth;
    int32_t renderHeight;
    int32_t srgb;
    int32_t disableDepthAndStencil;
    int32_t useCVTextureCache;
};

// The per-display surface record shared by the shell and the engine; the API records below
// begin with exactly these fields.
struct OrvexDisplaySurfaceBase
{
    RenderSurfaceBase* engineColorBuffer = nullptr;
    RenderSurfaceBase* engineDepthBuffer = nullptr;
    // Engine surfaces over the displayable buffers; null when the engine renders straight into them.
    RenderSurfaceBase* systemColorBuffer = nullptr;
    RenderSurfaceBase* systemDepthBuffer = nullptr;
    void* cvTextureCache = nullptr;
    void* cvTextureCacheTexture = nullptr;
    void* cvPixelBuffer = nullptr;
    uint32_t targetWidth = 0, targetHeight = 0;
    uint32_t systemWidth = 0, systemHeight = 0;
    int32_t msaaSamples = 0;
    int32_t useCVTextureCache = 0;
    int32_t srgb = 0;
    int32_t disableDepthAndStencil = 0;
    int32_t screenshotsEnabled = 0;
    int32_t api = 0;
};

struct OrvexDisplaySurfaceGLES : OrvexDisplaySurfaceBase
{
    CAEAGLLayer* layer = nullptr;
    std::shared_ptr<EAGLContext> context;
    uint32_t systemFB = 0;
    uint32_t systemColorRB = 0;
    uint32_t targetFB = 0;
    uint32_t targetColorTexture = 0;
    uint32_t msaaFB = 0;
    uint32_t msaaColorRB = 0;
    RenderSurfaceBase* resolvedColorBuffer = nullptr;
    uint32_t depthRB = 0;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

struct OrvexDisplaySurfaceMTL : OrvexDisplaySurfaceBase
{
    CAMetalLayer* layer = nullptr;
    MTLDevice* device = nullptr;  // the shell's device, kept for the process
    std::shared_ptr<MTLCommandQueue> commandQueue;
    std::shared_ptr<CAMetalDrawable> drawable;
    std::shared_ptr<MTLTexture> drawableTexture;
    std::shared_ptr<MTLTexture> targetColorRT;
    std::shared_ptr<MTLTexture> targetAAColorRT;
    std::shared_ptr<MTLTexture> depthTexture;
    std::shared_ptr<MTLTexture> stencilTexture;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

// The two surface descriptions every build uses: the target's and the displayable buffer's.
AppSurfaceDesc TargetSurfaceDesc(const OrvexDisplaySurfaceBase& surface);
AppSurfaceDesc SystemSurfaceDesc(const OrvexDisplaySurfaceBase& surface);

// Gives a surface back to the engine and clears the field.
void ReleaseEngineSurface(RenderSurfaceBase*& surface);
// The four engine surfaces every record holds: engine colour, system colour, engine depth, system depth.
void ReleaseBaseEngineSurfaces(OrvexDisplaySurfaceBase& surface);
