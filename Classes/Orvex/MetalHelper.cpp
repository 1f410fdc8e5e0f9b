/*
 * Builds and releases the Metal textures and engine surfaces of one display, and carries its
 * drawable through each frame. The layer, targets and depth textures are made first, because the
 * engine surfaces wrap them. Whether targetColorRT exists decides the path of the image: with it
 * the engine draws offscreen and the result is blitted to the drawable, without it the drawable is
 * drawn to or resolved into directly. Each frame runs start, prepare, present and end in that
 * order.
 */
#include "Classes/Orvex/MetalHelper.h"

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/ShellProcess.h"
#include "Platform/CoreVideo/CoreVideoStandIn.h"
#include "Platform/Metal/MetalStandIn.h"

namespace
{
// Null until the graphics device side installs its hook; PresentMTL checks for that.
MetalCurrentCommandBufferHook gCurrentCommandBuffer = nullptr;

uint32_t ColorFormat(const OrvexDisplaySurfaceMTL* surface)
{
    return surface->srgb ? MTLPixelFormatBGRA8Unorm_sRGB : MTLPixelFormatBGRA8Unorm;
}

// Describes a single-sampled texture at the target size, which can differ from the display's own
// size. The multisampled target starts from this and changes only the type and sample count.
MTLTextureDescriptor TargetDescriptor(const OrvexDisplaySurfaceMTL* surface)
{
    MTLTextureDescriptor descriptor;
    descriptor.textureType = MTLTextureType2D;
    descriptor.width = surface->targetWidth;
    descriptor.height = surface->targetHeight;
    descriptor.depth = 1;
    descriptor.pixelFormat = ColorFormat(surface);
    descriptor.arrayLength = 1;
    descriptor.mipmapLevelCount = 1;
    return descriptor;
}

MTLTextureRef NewDepthTexture(const OrvexDisplaySurfaceMTL* surface, uint32_t format)
{
    MTLTextureDescriptor descriptor =
        MTLTextureDescriptor::Texture2DDescriptor(format, surface->targetWidth, surface->targetHeight, false);
    // Metal needs the attachments of one render pass to have the same sample count, so depth and
    // stencil follow the colour target's msaaSamples.
    if (surface->msaaSamples > 1)
    {
        descriptor.textureType = MTLTextureType2DMultisample;
        descriptor.sampleCount = uint32_t(surface->msaaSamples);
    }
    return surface->device->NewTextureWithDescriptor(descriptor);
}

// The target texture from a video texture cache over a pixel buffer; without one the target
// falls back to a plain texture.
void AttachVideoCacheTarget(OrvexDisplaySurfaceMTL* surface)
{
    surface->cvTextureCache = CreateCVTextureCache();
    if (surface->cvTextureCache == nullptr)
        return;
    surface->cvTextureCacheTexture = CreateReadableRTFromCVTextureCache(
        surface->cvTextureCache, surface->targetWidth, surface->targetHeight, &surface->cvPixelBuffer);
    auto* texture = static_cast<CVMetalTexture*>(surface->cvTextureCacheTexture);
    // The target is taken only when both the cache entry and its texture exist. Otherwise the
    // cache pieces are released and targetColorRT stays empty, which makes CreateTargetBuffersMTL
    // allocate a plain texture.
    if (texture != nullptr && texture->texture)
        surface->targetColorRT = texture->texture;
    else
        ReleaseCVTextureCacheTarget(surface);
}

}  // namespace

void InitRenderingMTL()
{
    GetDisplayRenderingCapabilities().multisamplingSupported = true;
}

void SetMetalCurrentCommandBufferHook(MetalCurrentCommandBufferHook hook)
{
    gCurrentCommandBuffer = hook;
}

void CreateSystemLayerMTL(OrvexDisplaySurfaceMTL* surface)
{
    // The layer's device and format may be about to change, so a texture from an earlier drawable
    // must not be kept.
    surface->drawableTexture.reset();
    CAMetalLayer* layer = surface->layer;
    if (layer == nullptr)
        return;
    layer->SetPresentsWithTransaction(false);
    layer->SetDrawsAsynchronously(true);
    layer->SetBackgroundColor(0, 0, 0, 1);
    layer->SetDevice(surface->device);
    layer->SetPixelFormat(ColorFormat(surface));
    // Framebuffer-only drawables can serve only as render attachments; turning that off lets their
    // textures be read or copied as well.
    layer->SetFramebufferOnly(false);
    surface->colorFormat = ColorFormat(surface);
}

void DestroySystemLayerMTL(OrvexDisplaySurfaceMTL* surface)
{
    surface->drawableTexture.reset();
}

void CreateTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface)
{
    // Releasing first makes the call repeatable, for example after a resize. With no device the
    // targets simply stay empty.
    DestroyTargetBuffersMTL(surface);
    if (surface->device == nullptr)
        return;
    // A 1024 by 768 target on a 2048 by 1536 display needs an offscreen texture to scale from.
    // With equal sizes and no video cache none is made, which saves a blit.
    const bool differentSize =
        surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight;
    if (differentSize || surface->useCVTextureCache)
    {
        if (surface->useCVTextureCache)
            AttachVideoCacheTarget(surface);
        if (!surface->targetColorRT)
            surface->targetColorRT = surface->device->NewTextureWithDescriptor(TargetDescriptor(surface));
        if (surface->targetColorRT)
            surface->targetColorRT->label = "targetColorRT";
    }
    // Independent of the offscreen target: the samples resolve into targetColorRT when there is
    // one, and otherwise into the frame's drawable.
    if (surface->msaaSamples > 1)
    {
        MTLTextureDescriptor descriptor = TargetDescriptor(surface);
        descriptor.textureType = MTLTextureType2DMultisample;
        descriptor.sampleCount = uint32_t(surface->msaaSamples);
        surface->targetAAColorRT = surface->device->NewTextureWithDescriptor(descriptor);
        if (surface->targetAAColorRT)
            surface->targetAAColorRT->label = "targetAAColorRT";
    }
}

void DestroyTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface)
{
    // The reference to a cache-backed texture is dropped before the cache that produced it.
    surface->targetColorRT.reset();
    surface->targetAAColorRT.reset();
    ReleaseCVTextureCacheTarget(surface);
}

void CreateDepthBufferMTL(OrvexDisplaySurfaceMTL* surface)
{
    DestroyDepthBufferMTL(surface);
    if (surface->device == nullptr)
        return;
    // Depth and stencil are two separate textures, later joined in one engine depth surface.
    surface->depthTexture = NewDepthTexture(surface, MTLPixelFormatDepth32Float);
    surface->stencilTexture = NewDepthTexture(surface, MTLPixelFormatStencil8);
}

void DestroyDepthBufferMTL(OrvexDisplaySurfaceMTL* surface)
{
    surface->depthTexture.reset();
    surface->stencilTexture.reset();
}

void CreateEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface)
{
    const AppSurfaceDesc target = TargetSurfaceDesc(*surface);
    const AppSurfaceDesc system = SystemSurfaceDesc(*surface);
    // Only a display with targetColorRT has its final colour textures now. Otherwise the drawable
    // is not known until a frame starts, so the resolve texture is null or the whole buffer is a
    // storageless placeholder until StartFrameRenderingMTL supplies it.
    if (surface->targetAAColorRT)
        surface->engineColorBuffer = AppCreateColorSurfaceMTL(surface->engineColorBuffer, surface->targetAAColorRT.get(),
                                                              surface->targetColorRT.get(), target);
    else if (surface->targetColorRT)
        surface->engineColorBuffer =
            AppCreateColorSurfaceMTL(surface->engineColorBuffer, surface->targetColorRT.get(), nullptr, target);
    else
        surface->engineColorBuffer = AppCreateDepthSurface(surface->engineColorBuffer, true, system);
    surface->engineDepthBuffer = AppCreateDepthSurfaceMTL(surface->engineDepthBuffer, surface->depthTexture.get(),
                                                          surface->stencilTexture.get(), target);
    // Separate system surfaces are needed only as the destination of the blit from an offscreen
    // target. They start without storage, and the colour one gets the drawable each frame.
    if (surface->targetColorRT)
    {
        surface->systemColorBuffer = AppCreateDepthSurface(surface->systemColorBuffer, true, system);
        surface->systemDepthBuffer = AppCreateDepthSurface(surface->systemDepthBuffer, false, system);
    }
    else
    {
        ReleaseEngineSurface(surface->systemColorBuffer);
        ReleaseEngineSurface(surface->systemDepthBuffer);
    }
}

void DestroyEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface)
{
    ReleaseBaseEngineSurfaces(*surface);
}

void ReleaseDisplaySurfaceMTL(OrvexDisplaySurfaceMTL* surface)
{
    DestroySystemLayerMTL(surface);
    DestroyTargetBuffersMTL(surface);
    DestroyDepthBufferMTL(surface);
    DestroyEngineSurfacesMTL(surface);
    // A drawable may still be held if the release comes in the middle of a frame.
    surface->drawable.reset();
    surface->commandQueue.reset();
    surface->device = nullptr;
    surface->layer = nullptr;
}

void StartFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface)
{
    if (surface->layer == nullptr)
        return;
    // With no drawable this frame the surfaces stay as they were, and PresentMTL later finds
    // nothing to present.
    surface->drawable = surface->layer->NextDrawable();
    if (!surface->drawable)
        return;
    surface->drawableTexture = surface->drawable->texture;
    if (!surface->drawableTexture)
    {
        // Without a texture there is nothing to point the surfaces at, so the cameras are taken
        // off the engine buffers.
        AppDetachCamerasFromSurface(surface->engineColorBuffer, surface->engineDepthBuffer);
        return;
    }
    const AppSurfaceDesc target = TargetSurfaceDesc(*surface);
    const AppSurfaceDesc system = SystemSurfaceDesc(*surface);
    // The drawable's texture goes in as the blit destination when drawing offscreen, as the
    // resolve texture when only multisampling, and as the render target itself otherwise.
    if (surface->targetColorRT)
        surface->systemColorBuffer =
            AppCreateColorSurfaceMTL(surface->systemColorBuffer, surface->drawableTexture.get(), nullptr, system);
    else if (surface->targetAAColorRT)
        surface->engineColorBuffer = AppCreateColorSurfaceMTL(surface->engineColorBuffer, surface->targetAAColorRT.get(),
                                                              surface->drawableTexture.get(), target);
    else
        surface->engineColorBuffer =
            AppCreateColorSurfaceMTL(surface->engineColorBuffer, surface->drawableTexture.get(), nullptr, target);
}

void PreparePresentMTL(OrvexDisplaySurfaceMTL* surface)
{
    if (surface->screenshotsEnabled && AppScreenshotRequested())
    {
        // The capture reads the engine buffers before the blit, so an offscreen display is
        // captured at its target size, not at the system size.
        AppSetActiveRenderSurfaces(surface->engineColorBuffer, surface->engineDepthBuffer);
        AppCaptureScreenshot();
    }
    // Without an offscreen target the image reaches the drawable by drawing or resolving, so no
    // copy is needed.
    if (surface->targetColorRT)
    {
        ShellAssert(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                    "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        AppBlitToBackbuffer(surface->engineColorBuffer, surface->systemColorBuffer, surface->systemDepthBuffer);
    }
    NotifyRenderDelegateFrameResolved();
}

void PresentMTL(OrvexDisplaySurfaceMTL* surface)
{
    if (!surface->drawable)
        return;
    // Presenting on the device's current buffer ties the drawable to the same submission as the
    // frame's drawing. That buffer is not committed here.
    MTLCommandBuffer* buffer = gCurrentCommandBuffer != nullptr ? gCurrentCommandBuffer() : nullptr;
    if (buffer == nullptr && surface->commandQueue)
        buffer = surface->commandQueue->CommandBuffer().get();
    if (buffer != nullptr)
        buffer->PresentDrawable(surface->drawable);
}

void EndFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface)
{
    // Must follow the present. A layer has only a few drawables, so holding one past the frame
    // could make NextDrawable wait.
    surface->drawableTexture.reset();
    surface->drawable.reset();
}
