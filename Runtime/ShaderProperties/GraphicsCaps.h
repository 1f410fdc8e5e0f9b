#pragma once

#include <cstdint>
#include <string>

#include "Runtime/ShaderProperties/GLESCaps.h"

constexpr int kTextureFormatCount = 62;
constexpr int kRenderTextureFormatCount = 22;
constexpr int kDepthBufferFormatCount = 3;
constexpr int kRenderTextureFormatDefault = 7;     // the device's default LDR format
constexpr int kRenderTextureFormatDefaultHDR = 9;  // the device's default HDR format
constexpr int kRenderTextureFormatDepth = 1;

// What the running graphics device can do. Safe defaults from the start; the back end that
// initialises fills it once, device creation completes it with InitDeferredSupport, and from
// then on it is only read. Flags that no back end sets stay false for the whole run.
struct GraphicsCaps
{
    GraphicsCaps();

    // The requirement message for the running renderer and context version, or "".
    std::string CheckGPUSupported() const;
    // The first deferred path needs render targets with stencil and enough memory; the
    // second is never offered.
    void InitDeferredSupport();

    std::string rendererString;
    std::string vendorString;
    std::string apiVersionString;
    std::string fullVersionString;
    std::string driverVersionString;

    int32_t shaderLevel = 20;
    uint32_t defaultStreamChannels = 4;
    float videoMemoryMB = 16.0f;
    bool usesOpenGLConventions = false;
    bool needsHalfTexelOffset = false;
    int32_t maxAnisotropy = 1;
    int32_t maxTextureImageUnits = 8;
    int32_t maxTextureUnits = 1;
    int32_t maxTextureSize = 256;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderTextureSize = 128;
    int32_t maxMRTs = 1;
    bool hasDeferredShadingHDR = false;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasMultiSample = false;
    bool hasMultiSampleAutoResolve = false;
    bool noCameraMultiSample = false;
    bool hasBlendColorFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSub = false;
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false;
    bool hasBlendAdvanced = false;
    bool hasBlendAdvancedCoherent = false;
    bool hasS3TCCompression = false;
    bool surveyOnlyFlag = true;
    bool hasTimerQuery = false;
    bool hasRenderTextureMipMaps = false;
    bool supportsTextureFormat[kTextureFormatCount];
    bool supportsRenderTextureFormat[kRenderTextureFormatCount];
    bool supportsRandomWriteOnRenderTextureFormat[kRenderTextureFormatCount];
    int32_t msaaSampleCountMask[kRenderTextureFormatCount];
    int32_t msaaSampleCountMaskSRGB[kRenderTextureFormatCount];
    int32_t msaaSampleCountMaskDepth[kDepthBufferFormatCount];
    bool isOpenGLES = false;
    bool hasNativeQuads = false;
    bool has3DTextures = false;
    int32_t npotSupport = 0;
    int32_t npotRenderTextureSupport = 0;
    bool npotRestrictedMipFlag = false;
    // Block-compressed textures need power-of-two storage unless non-power-of-two support is full.
    bool compressedTexturesNeedPowerOfTwo = false;
    bool hasSRGBReadWrite = false;
    bool hasComputeShaders = false;
    bool hasInstancing = false;
    bool clearRespectsViewport = true;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool has3DRenderTextures = false;
    bool hasStencil = false;
    bool hasShadowSupport = true;
    bool hasRenderTargetStencil = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasNativeShadowMap = false;
    bool hasTiledGPU = false;
    bool hasHiddenSurfaceRemovalGPU = false;
    bool hasTwoSidedStencil = false;
    bool forwardLoopFlag = true;
    bool hasGPUSkinning = false;
    bool hasHalfVertexFormat = false;
    bool hasByteVertexFormat = false;
    bool usesBGRAVertexColors = false;
    bool needsCPUFontTextureUpdate = false;
    bool needsClearAfterSetTarget = false;
    bool vertexInputFlag = true;
    bool usesMetalVertexInputSlots = false;
    // Immediate mode writes into the dynamic vertex buffer instead of a buffer of its own.
    bool usesDynamicImmediateGeometry = false;
    bool hasPrePassRenderLoop = false;
    bool hasDeferredRenderLoop = false;
    int32_t hasSparseTextures = 0;
    bool isES2Level = false;
    bool noRenderTextureStencil = false;
    bool noMipMapsOnRenderTextureFormat4 = false;
    bool noMipMapsOnRenderTextureFormat3 = false;
    bool noShadowMapFiltering = false;
    // Depth render textures can only be sampled with point filtering; no back end sets it.
    bool noDepthTextureFiltering = false;
    bool deferredTargetFlag = false;
    // The deferred G-buffer's first two targets are read and written without sRGB conversion.
    bool linearGBufferTargets = false;
    bool disableSRGBWriteOnBlit = false;
    bool disableSRGBWriteOnLinearTargets = false;
    bool needsGlobalDepthBias = false;
    bool forceShadowMapFiltering = false;
    GLESCaps gles{};
    int32_t glMajorVersion = 0;
    int32_t glMinorVersion = 0;
};

// The process-wide record; never null.
GraphicsCaps& GetGraphicsCaps();

// The smallest power of two not below the physical memory, divided by 4 (0 for 0 or 1 MB).
float ComputeVideoMemoryMB(uint32_t physicalMemoryMB);

// Whether blobs written for a target platform carry 8-byte offsets.
bool IsTargetPlatform64Bit(int32_t targetPlatform);
