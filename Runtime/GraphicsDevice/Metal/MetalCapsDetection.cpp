/*
 * Describes a Metal device in the process's shared GraphicsCaps. The limits and feature flags are
 * constants, the video memory figure is worked out from physical memory, and the device supplies
 * its name and multisample counts. Two range checks are run over every format number up front, so
 * later format questions are plain array reads.
 */
#include "Runtime/GraphicsDevice/Metal/MetalCapsDetection.h"

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"

// Each count is a single bit, so the counts are combined as they are: a device with 2 and 4 but
// not 8 gives 2 | 4 = 6, and one with none of them gives 0. The capability flag is tested first so
// that the query is made only where the device answers it.
int32_t MetalSampleCountMask(const MTLDevice& device)
{
    if (!device.respondsToSampleCountQuery)
        return 20;
    int32_t mask = 0;
    for (uint32_t count : {2u, 4u, 8u})
        if (device.SupportsTextureSampleCount(count))
            mask |= static_cast<int32_t>(count);
    return mask;
}

namespace
{
// Uncompressed formats, PVRTC, ETC2 and EAC sample natively; the desktop block formats and
// ASTC are decompressed on upload.
bool MetalSamplesTextureFormat(int32_t format)
{
    // Numbers in the gaps, such as 9 to 12 and 22 to 29, answer false, as do negative ones and
    // those above 47.
    return (format >= 0 && format <= 8) || (format >= 13 && format <= 21) || (format >= 30 && format <= 33) ||
           (format >= 41 && format <= 47);
}

bool MetalRendersToTextureFormat(int32_t format)
{
    // Between 0 and 19 only 10 is left out.
    return (format >= 0 && format <= 9) || (format >= 11 && format <= 19);
}

// The device's fixed limits and features: every Metal device of the supported families has them.
void FillMetalLimitsAndFeatures(GraphicsCaps& caps)
{
    caps.shaderLevel = 30;
    caps.defaultStreamChannels = 134;
    // The one value here that varies with the machine.
    caps.videoMemoryMB = ComputeVideoMemoryMB(QueryPhysicalMemoryMB());
    caps.usesOpenGLConventions = false;
    caps.maxAnisotropy = 16;
    caps.maxTextureImageUnits = 16;
    caps.maxTextureUnits = 16;
    caps.maxTextureSize = 4096;
    caps.maxCubeMapSize = 4096;
    caps.maxRenderTextureSize = 4096;
    caps.maxMRTs = 4;
    caps.hasAnisoFilter = true;
    caps.hasMipLevelBias = true;
    caps.hasMipMaxLevel = true;
    // Set without asking the device; which counts can be used is told by the masks that
    // FillMetalGraphicsCaps writes.
    caps.hasMultiSample = true;
    caps.hasBlendColorFactors = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSub = true;
    caps.hasBlendMinMax = true;
    caps.hasTimerQuery = false;
    caps.hasRenderTextureMipMaps = true;
    caps.has3DTextures = true;
    caps.npotSupport = 2;
    caps.npotRenderTextureSupport = 2;
    caps.hasSRGBReadWrite = true;
    caps.hasComputeShaders = false;
    caps.hasInstancing = false;
    caps.clearRespectsViewport = false;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;
    caps.hasStencil = true;
    caps.hasRenderTargetStencil = true;
    caps.hasNativeDepthTexture = true;
    caps.hasStencilInDepthTexture = true;
    caps.hasNativeShadowMap = true;
    caps.hasTiledGPU = true;
    caps.hasHiddenSurfaceRemovalGPU = true;
    caps.hasTwoSidedStencil = true;
    caps.forwardLoopFlag = false;
    caps.hasGPUSkinning = false;
    caps.hasHalfVertexFormat = true;
    caps.usesBGRAVertexColors = false;
    caps.vertexInputFlag = true;
    caps.usesMetalVertexInputSlots = true;
    caps.hasDeferredRenderLoop = false;
    caps.isES2Level = false;
    caps.glMajorVersion = 0;
    caps.glMinorVersion = 0;
}
}  // namespace

void FillMetalGraphicsCaps(MTLDevice& device)
{
    PrintConsole("Initializing Metal device caps: %s\n", device.name.c_str());
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.rendererString = device.name;
    caps.vendorString = "Apple";
    caps.apiVersionString = "Metal";
    caps.fullVersionString = "Metal";
    caps.driverVersionString = "Metal";
    FillMetalLimitsAndFeatures(caps);
    for (int32_t format = 0; format < kTextureFormatCount; ++format)
        caps.supportsTextureFormat[format] = MetalSamplesTextureFormat(format);
    for (int32_t format = 0; format < kRenderTextureFormatCount; ++format)
        caps.supportsRenderTextureFormat[format] = MetalRendersToTextureFormat(format);
    // Asked once and copied to every entry, so the colour, sRGB and depth tables hold the same
    // answer.
    const int32_t mask = MetalSampleCountMask(device);
    for (int32_t& value : caps.msaaSampleCountMask)
        value = mask;
    for (int32_t& value : caps.msaaSampleCountMaskSRGB)
        value = mask;
    for (int32_t& value : caps.msaaSampleCountMaskDepth)
        value = mask;
}
