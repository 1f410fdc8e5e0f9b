/*
 * Sets the starting capabilities, checks the context version and derives the values that depend on
 * other capabilities. The constructor fills the arrays, while the other members take their
 * defaults from the header. InitDeferredSupport reads what the back end has written, so it must
 * run after that.
 */
#include "Runtime/ShaderProperties/GraphicsCaps.h"

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
// Formats 0 to 21 of the 62 start as supported; the later ones wait for a back end.
constexpr int kLastDefaultTextureFormat = 21;
constexpr uint32_t kPrePassMinimumMemoryMB = 450;

int CountLeadingZeros32(uint32_t value)
{
    // __builtin_clz is undefined for 0, so that case is answered separately.
    return value == 0 ? 32 : __builtin_clz(value);
}

bool IsES31Level(GLESLevel level) { return level == kGLESLevelES31 || level == kGLESLevelES31AEP; }
}

GraphicsCaps::GraphicsCaps()
{
    for (int i = 0; i < kTextureFormatCount; ++i)
        supportsTextureFormat[i] = i <= kLastDefaultTextureFormat;
    for (int i = 0; i < kRenderTextureFormatCount; ++i)
    {
        supportsRenderTextureFormat[i] = i == kRenderTextureFormatDefault || i == kRenderTextureFormatDefaultHDR;
        supportsRandomWriteOnRenderTextureFormat[i] = false;
        // -1 sets all 32 bits, so no sample count is ruled out until a back end narrows the mask.
        msaaSampleCountMask[i] = -1;
        msaaSampleCountMaskSRGB[i] = -1;
    }
    for (int i = 0; i < kDepthBufferFormatCount; ++i)
        msaaSampleCountMaskDepth[i] = -1;
}

std::string GraphicsCaps::CheckGPUSupported() const
{
    // Folds the version into one number, so 3.2 becomes 32; this relies on a single-digit minor
    // version.
    const int version = glMajorVersion * 10 + glMinorVersion;
    const char* renderer = rendererString.c_str();
    const int32_t code = GetCurrentRendererCode();
    if (code == kGfxRendererOpenGLCore)
    {
        if (version < 32)
            return FormatString("OpenGL 3.2 is required. Your GPU (%s) or OpenGL drivers only supports OpenGL %i.%i",
                                renderer, glMajorVersion, glMinorVersion);
        return std::string();
    }
    if (code != kGfxRendererOpenGLES20 && code != kGfxRendererOpenGLES3x)
        return std::string();

    if (IsES31Level(gles.level) && version <= 30)
        return FormatString(
            "OpenGL ES 3.1 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i", renderer,
            glMajorVersion, glMinorVersion);
    if (gles.level == kGLESLevelES2 && version <= 19)
        return FormatString(
            "OpenGL ES 2.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i", renderer,
            glMajorVersion, glMinorVersion);
    if (gles.level == kGLESLevelES3)
    {
        // Version 0 means no version was recorded, so this message leaves the number out.
        if (version == 0)
            return FormatString("Your GPU (%s) or driver doesn't support OpenGL ES 3", renderer);
        if (version >= 1 && version <= 29)
            return FormatString(
                "OpenGL ES 3.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i", renderer,
                glMajorVersion, glMinorVersion);
    }
    return std::string();
}

void GraphicsCaps::InitDeferredSupport()
{
    const uint32_t memory = QueryPhysicalMemoryMB();
    // 0 means the size is unknown and passes; a known size of 449 MB fails and 450 passes.
    const bool enoughMemory = memory >= kPrePassMinimumMemoryMB || memory == 0;
    hasPrePassRenderLoop = shaderLevel >= 30 && hasRenderToTexture &&
                           supportsRenderTextureFormat[kRenderTextureFormatDepth] && hasRenderTargetStencil &&
                           hasTwoSidedStencil && enoughMemory;
    hasDeferredRenderLoop = false;
}

GraphicsCaps& GetGraphicsCaps()
{
    // Built on the first call, so static initialisers in other files can use it too.
    static GraphicsCaps caps;
    return caps;
}

float ComputeVideoMemoryMB(uint32_t physicalMemoryMB)
{
    // Rounds up to a power of two: 3000 gives a shift of 12, then 4096 / 4 = 1024. For 0 the
    // subtraction wraps around and the shift would be 32, which is undefined; the mask turns it
    // into 0, and the result is 0.
    const int shift = (32 - CountLeadingZeros32(physicalMemoryMB - 1)) & 31;
    return static_cast<float>((uint32_t(1) << shift) >> 2);
}

bool IsTargetPlatform64Bit(int32_t targetPlatform)
{
    // Unlisted platforms count as not 64-bit, so a new one with 8-byte offsets must be added here.
    return targetPlatform == -2 || targetPlatform == 19 || targetPlatform == 24 || targetPlatform == 25;
}
