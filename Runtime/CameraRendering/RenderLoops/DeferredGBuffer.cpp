/*
 * Sets up the G-buffer of the deferred path: takes its targets, binds and clears them, names them
 * for shaders and defines what its draws write to stencil. Targets have to be acquired before they
 * are bound or published, and the same array of four is passed to each step. In HDR the last entry
 * is the camera's own target, which is why it is kept out of the context's slots and out of the
 * first clear. The stencil reference and the stencil state work together, as the state writes the
 * reference wherever a pixel passes.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredGBuffer.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
// Serves both as the format to request and as the index into the caps table of supported formats.
constexpr int32_t kRTFormatARGB2101010 = 8;
constexpr uint8_t kStencilCompareAlways = 8;
constexpr uint8_t kStencilOperationKeep = 0;
constexpr uint8_t kStencilOperationReplace = 2;

int32_t PackedFormatOrDefault()
{
    return GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGB2101010] ? kRTFormatARGB2101010 : kRTFormatARGB32;
}

RenderTexture* TakeGBufferTarget(int32_t format, int32_t readWrite)
{
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(-1, -1, kDepthFormatNone, format, 0, readWrite, 1);
    if (target == nullptr)
        return nullptr;
    target->SetName("Deferred GBuffer");
    target->SetFilterMode(GLTextureSettings::kFilterPoint);
    target->Create();
    return target;
}

RenderSurface* ColorSurfaceOf(GfxDevice& device, RenderTexture* texture)
{
    return texture != nullptr ? texture->GetColorSurface() : device.GetBackBufferColorSurface();
}

RenderSurface* DepthSurfaceOf(GfxDevice& device, RenderTexture* texture)
{
    return texture != nullptr ? texture->GetDepthSurface() : device.GetBackBufferDepthSurface();
}

void BindGBufferTargets(GfxDevice& device, int32_t count, RenderTexture* const targets[kGBufferTargetCount],
                        RenderTexture* cameraTarget, uint32_t flags)
{
    RenderSurface* colors[kGBufferTargetCount] = {};
    // With a count of 3 the fourth entry stays null and is not bound, although the target array is
    // passed on whole.
    for (int32_t i = 0; i < count; ++i)
        colors[i] = ColorSurfaceOf(device, targets[i]);
    RenderTexture::SetRenderTargets(count, colors, DepthSurfaceOf(device, cameraTarget), targets, 0, -1, flags);
}
}  // namespace

void AcquireGBufferTargets(RenderLoopContext& context, RenderTexture* cameraTarget, bool hdr,
                           RenderTexture* targets[kGBufferTargetCount])
{
    // This choice applies to the first two targets only; the packed ones are always requested as
    // linear.
    const int32_t surfaceReadWrite = GetGraphicsCaps().linearGBufferTargets ? RenderBufferManager::kReadWriteLinear
                                                                            : RenderBufferManager::kReadWriteDefault;
    targets[0] = TakeGBufferTarget(kRTFormatARGB32, surfaceReadWrite);
    targets[1] = TakeGBufferTarget(kRTFormatARGB32, surfaceReadWrite);
    targets[2] = TakeGBufferTarget(PackedFormatOrDefault(), RenderBufferManager::kReadWriteLinear);
    targets[3] = hdr ? cameraTarget : TakeGBufferTarget(PackedFormatOrDefault(), RenderBufferManager::kReadWriteLinear);
    // In HDR three targets go into slots 10 to 12, otherwise four into 10 to 13. The camera's
    // target must not get a slot, because it did not come from the pool and would be handed back
    // to it.
    const int32_t temporaries = hdr ? kGBufferTargetCount - 1 : kGBufferTargetCount;
    for (int32_t i = 0; i < temporaries; ++i)
        context.SetBuiltinTexture(kBuiltinSlotGBuffer0 + i, targets[i]);
}

void BindAndClearGBuffer(Camera& camera, RenderTexture* cameraTarget, bool hdr,
                         RenderTexture* const targets[kGBufferTargetCount])
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    const bool keepsDepth = camera.GetClearFlags() == kCameraClearNothing;
    if (hdr)
    {
        // The camera's clear has to come first: it fills the colour that RT3 starts from, and the
        // depth clear below works on the same depth buffer.
        RenderTexture::SetActive(cameraTarget, 0, -1, 0);
        camera.Clear();
    }
    // Old colour need not be loaded, as the clear below overwrites it. Depth gets the same
    // treatment unless the camera keeps it.
    uint32_t flags = RenderTexture::kFlagDontRestoreColor;
    if (!keepsDepth)
        flags |= RenderTexture::kFlagDontRestoreDepth;
    if (hdr)
        flags |= RenderTexture::kFlagKeepViewport;
    // In HDR only three targets are bound here, so the clear to zero cannot wipe the background
    // the camera has just put into RT3.
    BindGBufferTargets(*device, hdr ? kGBufferTargetCount - 1 : kGBufferTargetCount, targets, cameraTarget, flags);
    const uint32_t clearFlags = keepsDepth ? kGfxClearColor : (kGfxClearColor | kGfxClearDepth | kGfxClearStencil);
    device->Clear(clearFlags, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    // The camera's target joins with its contents kept: they are the camera's clear, and the
    // targets just cleared hold nothing to drop either.
    if (hdr)
        BindGBufferTargets(*device, kGBufferTargetCount, targets, cameraTarget, RenderTexture::kFlagKeepViewport);
}

void PublishGBufferTargets(PassGlobals& passGlobals, RenderTexture* const targets[kGBufferTargetCount])
{
    static const FastPropertyName kNames[kGBufferTargetCount] = {
        FastPropertyName("_CameraGBufferTexture0"), FastPropertyName("_CameraGBufferTexture1"),
        FastPropertyName("_CameraGBufferTexture2"), FastPropertyName("_CameraGBufferTexture3")};
    for (int i = 0; i < kGBufferTargetCount; ++i)
    {
        // A missing target is published as null values, so no texture from an earlier camera stays
        // under its name.
        const TexturePropertyValues* values =
            targets[i] != nullptr ? OrvexPropertySheet::ResolveTexture(targets[i]->GetInstanceID()) : nullptr;
        passGlobals.properties.SetTexture(kNames[i], values);
    }
}

uint32_t GBufferStencilReference(bool noStaticLightmapNorProbes, bool beyondShadowDistance, uint32_t layerBits)
{
    // Only the low four layer bits are let through, so a layer can never set the scratch bit or
    // the flags above it. Layer bits 0x04 on an object without lightmap or probes and beyond the
    // shadow distance give 0x80 + 0x04 + 0x40 + 0x20 = 0xE4.
    uint32_t reference = kGBufferStencilDrawn | (layerBits & 0x0Fu);
    if (noStaticLightmapNorProbes)
        reference |= kGBufferStencilNoLightmapNoProbes;
    if (beyondShadowDistance)
        reference |= kGBufferStencilBeyondShadowDistance;
    return reference;
}

const DeviceStencilState* GetGBufferStencilState(GfxDevice& device)
{
    StencilStateDescription description;
    description.enabled = 1;
    description.readMask = 0xFF;
    description.writeMask = kGBufferStencilWriteMask;
    // Front and back faces are treated alike, so mirrored objects and two-sided shaders mark
    // stencil the same way.
    description.frontCompare = description.backCompare = kStencilCompareAlways;
    description.frontPass = description.backPass = kStencilOperationReplace;
    description.frontFail = description.backFail = kStencilOperationKeep;
    // A pixel hidden behind nearer geometry keeps the stencil value of the surface in front of it.
    description.frontDepthFail = description.backDepthFail = kStencilOperationKeep;
    return device.CreateStencilState(description);
}
