/*
 * Manages a texture that the GPU can render into, from its settings through the creation of its
 * device surfaces to their release. The size and format setters are refused while surfaces exist.
 * Create checks the fields against the device's capabilities, adjusts what it can, and makes a
 * colour surface, a depth surface and, where multisampling needs it, a resolve surface.
 * DestroySurfaces undoes this together with the memory accounting and the surface registry. Loaded
 * textures are chained in a global list so that ReleaseAll can reach them.
 */
#include "Runtime/TexturesImages/RenderTexture.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"
#include "Runtime/TexturesImages/RenderTextureSurfaces.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// Colour surface creation flags.
constexpr uint32_t kSurfaceMipMaps = 0x2;
constexpr uint32_t kSurfaceSRGB = 0x4;
constexpr uint32_t kSurfaceShadowMap = 0x8;
constexpr uint32_t kSurfacePoolDepth = 0x20;
constexpr uint32_t kSurfaceNoStorage = 0x40;
constexpr uint32_t kSurfaceAutoMipMaps = 0x80;
constexpr uint32_t kSurfaceResolve = 0x200;
// The device's marking of pooled surfaces: bit 1 set, every bit above the two lowest cleared.
constexpr uint32_t kSurfaceMarkSet = 2;
constexpr uint32_t kSurfaceMarkClear = ~3u;

// Head of an intrusive doubly linked list running through m_LoadedPrevious and m_LoadedNext; the
// list does not own its textures.
RenderTexture* gLoadedRenderTextures = nullptr;
RenderTextureCameraHooks gCameraHooks;

bool IsPowerOfTwo(int32_t value)
{
    // A power of two has a single set bit, which value - 1 lacks: 64 & 63 is 0, but 96 & 95 is 64.
    // Zero and negative values are ruled out first.
    return value > 0 && (value & (value - 1)) == 0;
}

bool IsValidColorFormat(int32_t format)
{
    return format >= 0 && format < kRTFormatCount;
}

// Bytes per pixel of the colour formats, for memory accounting.
int32_t ColorFormatBytes(int32_t format)
{
    switch (format)
    {
    case 4: case 5: case 6: case 15: return 2;
    case 2: case 9: case 10: case 12: case 18: return 8;
    case 11: case 17: return 16;
    case 16: return 1;
    default: break;
    }
    if (!IsValidColorFormat(format))
        return 0;
    // Natively supported depth textures live in the depth surface and cost no colour bytes.
    const GraphicsCaps& caps = GetGraphicsCaps();
    if ((format == kRTFormatDepth && caps.hasNativeDepthTexture) ||
        (format == kRTFormatShadowMap && caps.hasNativeShadowMap))
        return 0;
    return 4;
}

int32_t DepthFormatBytes(int32_t format)
{
    return format == kDepthFormat16 ? 2 : format == kDepthFormat24 ? 4 : 0;
}

int32_t ResolveDefaultFormat(int32_t format, const GfxDevice* device)
{
    if (device == nullptr)
        return format;
    if (format == kRTFormatDefaultHDR)
        return device->GetDefaultHDRRenderTextureFormat();
    if (format == kRTFormatDefault)
        return device->GetDefaultRenderTextureFormat();
    return format;
}

int32_t MaskAt(const int32_t* masks, int32_t count, int32_t index)
{
    // An index outside the table yields an empty mask, which Create reads as no multisample count
    // being supported.
    return index >= 0 && index < count ? masks[index] : 0;
}
}  // namespace

void SetRenderTextureCameraHooks(const RenderTextureCameraHooks& hooks)
{
    gCameraHooks = hooks;
}

const RenderTextureCameraHooks& GetRenderTextureCameraHooks()
{
    return gCameraHooks;
}

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    // The depth texture's ID is held for the object's whole life, while Create decides each time
    // whether the depth surface uses it. Without a device none is requested here, and the
    // destructor skips an ID of 0.
    if (GfxDevice* device = PeekBackendGfxDevice())
        m_DepthTextureID = device->CreateTextureID();
    m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
}

RenderTexture::~RenderTexture()
{
    if (m_DepthTextureID != 0)
    {
        if (GfxDevice* device = PeekBackendGfxDevice())
            device->FreeTextureID(m_DepthTextureID);
    }
}

template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order and types of these calls are the stored layout, so changing them affects existing
    // data. The alignment follows the run of bools, whose total size need not be a multiple of
    // four. The dimension and volume depth are not transferred here.
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(RenderTexture)

void RenderTexture::CleanupBeforeDestroy()
{
    // The surfaces go first, while the object is still whole. The depth ID leaves the map before
    // the destructor hands it back to the device, so the map cannot lead from a reused ID to a
    // destroyed texture.
    Release();
    UnlinkLoaded();
    if (m_DepthTextureID != 0)
        TextureIdMap::Unregister(m_DepthTextureID);
    Super::CleanupBeforeDestroy();
}

void RenderTexture::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Stored values are brought into range instead of being refused. The clamp lets a sample count
    // such as 3 through, which Create then checks against the device's masks.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    const bool depthFormat = IsDepthRenderTextureFormat(m_ColorFormat);
    if (depthFormat)
        m_MipMap = false;
    if (m_Dimension == kDimensionCube)
        m_Height = m_Width;
    // Tested after a cube map's height has been set to its width, so the final size counts. Repeat
    // wrapping is replaced for a size such as 640x480.
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.m_WrapMode == GLTextureSettings::kWrapRepeat)
        m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    if (depthFormat)
        m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    LinkLoaded();
    UpdateTexelSizeAndMipCount(m_MipMap);
}

int64_t RenderTexture::GetRuntimeMemorySize() const
{
    const int64_t size = GetRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat,
                                                    m_Dimension, m_MipMap);
    const int64_t samples = std::clamp(m_AntiAliasing, 1, 8);
    // Dividing the limit instead of multiplying the size keeps the test itself from overflowing.
    return size > INT64_MAX / samples ? INT64_MAX : size * samples;
}

int64_t RenderTexture::GetRenderTextureMemorySize(int32_t width, int32_t height, int32_t volumeDepth,
                                                  int32_t colorFormat, int32_t depthFormat, int32_t dimension,
                                                  bool mipMapped)
{
    // In double: a loaded texture not yet created may claim edges whose byte count no integer holds.
    const double pixels = double(std::max(width, 0)) * double(std::max(height, 0));
    // A 256x256 texture with 4 colour bytes per pixel takes 262144 bytes; mip levels add a third,
    // 87381, and a 24-bit depth buffer another 262144, 611669 in all. Depth is counted for one
    // face or slice, without mips.
    double color = double(ColorFormatBytes(colorFormat)) * pixels;
    if (dimension == kDimensionCube)
        color *= 6.0;
    else if (dimension == kDimension3D)
        color *= double(std::max(volumeDepth, 1));
    if (mipMapped && GetGraphicsCaps().hasRenderTextureMipMaps)
        color += std::floor(color / 3.0);
    const double total = color + pixels * double(DepthFormatBytes(depthFormat));
    // Converting a double outside the int64_t range is undefined, so the cut-off sits just below
    // the limit of about 9.22e18.
    return total >= 9.2e18 ? INT64_MAX : int64_t(total);
}

void RenderTexture::LinkLoaded()
{
    // Linking twice would overwrite the neighbours, and the head of the list would end up pointing
    // at itself.
    if (m_Loaded)
        return;
    m_Loaded = true;
    m_LoadedPrevious = nullptr;
    m_LoadedNext = gLoadedRenderTextures;
    if (gLoadedRenderTextures != nullptr)
        gLoadedRenderTextures->m_LoadedPrevious = this;
    gLoadedRenderTextures = this;
}

void RenderTexture::UnlinkLoaded()
{
    if (!m_Loaded)
        return;
    if (m_LoadedPrevious != nullptr)
        m_LoadedPrevious->m_LoadedNext = m_LoadedNext;
    else
        gLoadedRenderTextures = m_LoadedNext;
    if (m_LoadedNext != nullptr)
        m_LoadedNext->m_LoadedPrevious = m_LoadedPrevious;
    m_LoadedPrevious = m_LoadedNext = nullptr;
    m_Loaded = false;
}

void RenderTexture::ReleaseAll()
{
    // The active target is reset first, so Release does not meet a texture that is still active
    // and log an error for it. Release leaves the list links alone, so the walk can read
    // m_LoadedNext after it.
    SetActive(nullptr, 0, -1, 0);
    for (RenderTexture* texture = gLoadedRenderTextures; texture != nullptr; texture = texture->m_LoadedNext)
        texture->Release();
}

// Shared guard of the setters: true means the change was refused and logged. Surfaces are built
// from these fields, so changing one under live surfaces would make the two disagree.
bool RenderTexture::RefuseWhenCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorStringObject(message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int32_t width)
{
    if (RefuseWhenCreated("Setting width of already created render texture is not supported!"))
        return;
    // Not range-checked here; Create refuses a size below 1.
    m_Width = width;
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetHeight(int32_t height)
{
    if (RefuseWhenCreated("Setting height of already created render texture is not supported!"))
        return;
    m_Height = height;
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetAntiAliasing(int32_t samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetDepthFormat(int32_t depthFormat)
{
    if (depthFormat < kDepthFormatNone || depthFormat > kDepthFormat24)
    {
        ErrorString("Invalid DepthBufferFormat!");
        return;
    }
    if (RefuseWhenCreated("Setting depth format of already created render texture is not supported!"))
        return;
    m_DepthFormat = depthFormat;
}

void RenderTexture::SetColorFormat(int32_t colorFormat)
{
    // Resolved before the range check and stored as the concrete format, so a later change of the
    // device's default does not alter this texture. The HDR default is not resolved here.
    if (colorFormat == kRTFormatDefault)
        colorFormat = ResolveDefaultFormat(colorFormat, PeekGfxDevice());
    if (!IsValidColorFormat(colorFormat))
    {
        ErrorString("Invalid RenderTextureFormat!");
        return;
    }
    if (RefuseWhenCreated("Setting color format of already created render texture is not supported!"))
        return;
    m_ColorFormat = colorFormat;
    if (IsDepthRenderTextureFormat(colorFormat))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int32_t dimension)
{
    if (RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    if (RefuseWhenCreated("Setting mipmap mode of already created render texture is not supported!"))
        return;
    // The answer depends on the dimension, so that should be set first; Create asks again with the
    // settings it finds.
    m_MipMap = CanUseMipMaps(mipMap);
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetGenerateMips(bool generate)
{
    if (RefuseWhenCreated("Setting mipmap generation of already created render texture is not supported!"))
        return;
    // Judged by the mip and depth settings in place now, so call this after SetMipMap and
    // SetDepthFormat, which do not repeat the check.
    if (m_MipMap && m_DepthFormat != kDepthFormatNone && !generate)
    {
        WarningStringObject("Mipmapped RenderTextures with manual mip generation can't have depth buffer",
                            GetInstanceID());
        generate = true;
    }
    m_GenerateMips = generate;
}

void RenderTexture::SetSRGB(bool sRGB)
{
    if (RefuseWhenCreated("Setting sRGB mode of already created render texture is not supported!"))
        return;
    const GfxDevice* device = PeekGfxDevice();
    // Compares against the colour format in place now, so set the format first. The request is
    // dropped without a message outside colour space 1 or for the device's HDR default format.
    const bool hdrDefault = device != nullptr && m_ColorFormat == device->GetDefaultHDRRenderTextureFormat();
    m_SRGB = sRGB && GetEffectiveColorSpace() == 1 && !hdrDefault;
}

void RenderTexture::SetShadowSamplingMode(int32_t mode)
{
    // This affects sampling and not the surfaces, so it may change on a created texture. Create
    // puts a shadow map back to comparing depths.
    if (m_ColorFormat != kRTFormatShadowMap || m_ShadowSamplingMode == mode)
        return;
    m_ShadowSamplingMode = mode;
    ApplySettings();
}

void RenderTexture::ResetSettingsForReuse()
{
    m_TextureSettings = GLTextureSettings();
    m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    m_TextureSettings.m_Aniso = 0;
    ApplySettings();
}

bool RenderTexture::CanUseMipMaps(bool wanted) const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!wanted || !caps.hasRenderTextureMipMaps)
        return false;
    if (m_Dimension == kDimensionCube && caps.noMipMapsOnRenderTextureFormat4)
        return false;
    if (m_Dimension == kDimension3D && caps.noMipMapsOnRenderTextureFormat3)
        return false;
    return true;
}

void RenderTexture::UpdateTexelSizeAndMipCount(bool mipMapped)
{
    m_MipCount = 1;
    // A zero edge would mean dividing by zero, so the texel sizes keep their previous values. A
    // 256x128 texture gets 0.00390625 and 0.0078125.
    if (m_Width == 0 || m_Height == 0)
        return;
    m_TexelSizeX = 1.0f / float(m_Width);
    m_TexelSizeY = 1.0f / float(m_Height);
    if (mipMapped)
        m_MipCount = CalculateMipMapCount(m_Width, m_Height, 1);
}

void RenderTexture::ApplySettings()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GfxDevice* device = PeekGfxDevice();
    const int32_t renderer = device != nullptr ? device->GetRenderer() : kGfxRendererNone;
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x || renderer == kGfxRendererOpenGLCore)
    {
        // Runs before Texture::ApplySettings so that the base class works with the corrected
        // modes. The stored filter mode itself is overwritten, so the point filter stays after
        // this call.
        if ((IsHalfOrDepthRenderTextureFormat(m_ColorFormat) && !caps.gles.hasHalfFloatTextureFiltering) ||
            (IsFloatRenderTextureFormat(m_ColorFormat) && !caps.gles.hasFloatTextureFiltering) ||
            (m_ColorFormat == kRTFormatDepth && caps.noDepthTextureFiltering))
            m_TextureSettings.m_FilterMode = GLTextureSettings::kFilterPoint;
    }
    if (IsDepthRenderTextureFormat(m_ColorFormat) || m_DepthHasTexture)
        m_TextureSettings.m_Aniso = 0;
    Texture::ApplySettings();
    // A depth buffer with its own ID is a second texture to the device, so the same filter and
    // wrap settings have to be applied to it separately.
    if (m_DepthHasTexture)
    {
        const int32_t colorSpace = GetEffectiveColorSpace() == 1 ? m_ColorSpace : 0;
        m_TextureSettings.Apply(m_DepthTextureID, GetDimension(), HasMipMap(), colorSpace, GetShadowSamplingMode(),
                                false);
    }
}

// Works in order through refusals and adjustments, then texture IDs, flags, surfaces and, last,
// registration. A reduced size and a changed depth format are written back to the fields, while a
// lowered sample count and dropped mip maps stay local, so the requested values are tried again at
// the next creation.
bool RenderTexture::Create()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice* device = PeekGfxDevice();
    if (!caps.hasRenderToTexture || device == nullptr)
        return false;
    if (IsCreated())
        return true;
    DestroySurfaces();

    const int32_t id = GetInstanceID();
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", id);
        return false;
    }
    if (m_Dimension == kDimensionCube && (m_Width != m_Height || !IsPowerOfTwo(m_Width)))
    {
        ErrorStringObject("RenderTexture.Create failed: cube maps must be power of two and width must match height",
                          id);
        return false;
    }
    if (!device->IsRenderTargetConfigSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
    {
        // Shrinking is reserved for power-of-two sizes, which halving keeps as powers of two;
        // other sizes fail at once.
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", id);
            return false;
        }
        if (caps.maxRenderTextureSize <= 3)
        {
            ErrorStringObject("RenderTexture.Create failed: maxRenderTextureSize is too small", id);
            return false;
        }
        int32_t width = m_Width;
        int32_t height = m_Height;
        // Both edges halve together but stop at 4: after 4096x16 come 2048x8, 1024x4 and 512x4, so
        // the aspect ratio can change.
        while (!device->IsRenderTargetConfigSupported(width, height, m_ColorFormat, m_DepthFormat))
        {
            const int32_t halvedWidth = std::max(width / 2, 4);
            const int32_t halvedHeight = std::max(height / 2, 4);
            // A device that refuses even the smallest size would otherwise halve forever.
            if (halvedWidth == width && halvedHeight == height)
            {
                ErrorStringObject("RenderTexture.Create failed: requested size is too large.", id);
                return false;
            }
            width = halvedWidth;
            height = halvedHeight;
        }
        m_Width = width;
        m_Height = height;
    }
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (!IsValidColorFormat(m_ColorFormat) || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorStringObject("RenderTexture.Create failed: format unsupported.", id);
        return false;
    }
    if (!powerOfTwo && caps.npotRenderTextureSupport == 0)
    {
        ErrorStringObject("RenderTexture.Create failed: non-power-of-two sizes not supported.", id);
        return false;
    }
    if (m_Dimension == kDimensionCube && (!caps.hasRenderToCubemap || IsDepthRenderTextureFormat(m_ColorFormat)))
    {
        ErrorStringObject("RenderTexture.Create failed: cubemap not supported.", id);
        return false;
    }
    if (m_Dimension == kDimension3D && (!caps.has3DTextures || !caps.has3DRenderTextures))
    {
        ErrorStringObject("RenderTexture.Create failed: volume texture not supported.", id);
        return false;
    }
    // A stored depth format outside the three buffers is taken as none.
    if (m_DepthFormat < kDepthFormatNone || m_DepthFormat > kDepthFormat24)
        m_DepthFormat = kDepthFormatNone;

    // Such a texture keeps its pixels in the depth surface, which takes over the main texture ID
    // while the colour surface gets no storage. That is why it cannot do without a depth format.
    const bool nativeDepth = (m_ColorFormat == kRTFormatDepth && caps.hasNativeDepthTexture) ||
                             (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap);
    if (nativeDepth && m_DepthFormat == kDepthFormatNone)
    {
        WarningStringObject("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                            "Changing to a 16 bit depth buffer.",
                            id);
        m_DepthFormat = kDepthFormat16;
    }
    bool mipMaps = CanUseMipMaps(m_MipMap) && powerOfTwo;
    const int32_t colorFormat = ResolveDefaultFormat(m_ColorFormat, device);

    int32_t samples = std::clamp(m_AntiAliasing, 1, 8);
    if (caps.hasMultiSample && samples >= 2)
    {
        const int32_t colorMask = MaskAt(m_SRGB ? caps.msaaSampleCountMaskSRGB : caps.msaaSampleCountMask,
                                         kRenderTextureFormatCount, colorFormat);
        const int32_t depthMask = MaskAt(caps.msaaSampleCountMaskDepth, kDepthBufferFormatCount, m_DepthFormat);
        // Bit n of a mask stands for n samples. With 8 wanted and both masks 0x14, bits 2 and 4,
        // bit 8 is clear and 4 is chosen. The depth mask is consulted even when there is no depth
        // buffer.
        while (samples >= 2 && ((colorMask & (1 << samples)) == 0 || (depthMask & (1 << samples)) == 0))
            samples /= 2;
        samples = std::max(samples, 1);
    }
    else
    {
        samples = 1;
    }
    if (m_Dimension != kDimension2D)
        samples = 1;
    // Decided on the final sample count: a texture that asked for 4 samples but fell back to 1
    // keeps its mip maps.
    if (samples > 1)
        mipMaps = false;
    // Without automatic resolve the multisampled colour surface is not the texture that gets
    // sampled, so the main texture ID goes to a separate single-sample surface.
    const bool separateResolve = samples > 1 && !caps.hasMultiSampleAutoResolve;

    int32_t colorTextureID = 0;
    int32_t resolveTextureID = 0;
    int32_t depthTextureID = 0;
    m_DepthHasTexture = false;
    if (nativeDepth)
    {
        depthTextureID = samples > 1 ? 0 : int32_t(m_TextureID);
    }
    else
    {
        if (separateResolve)
            resolveTextureID = int32_t(m_TextureID);
        else
            colorTextureID = int32_t(m_TextureID);
        // The depth buffer gets a texture of its own just for single-sample 2D targets on devices
        // that can keep stencil in it. Otherwise the ID stays 0 and the depth surface is made
        // without a texture.
        if (m_Dimension == kDimension2D && samples == 1 && m_DepthFormat != kDepthFormatNone &&
            caps.hasStencilInDepthTexture && !caps.noRenderTextureStencil)
        {
            depthTextureID = int32_t(m_DepthTextureID);
            m_DepthHasTexture = true;
        }
    }

    uint32_t colorFlags = 0;
    if (mipMaps)
        colorFlags |= kSurfaceMipMaps;
    if (m_GenerateMips)
        colorFlags |= kSurfaceAutoMipMaps;
    if (m_SRGB)
        colorFlags |= kSurfaceSRGB;
    // The sample test matters with a separate resolve: the multisampled colour surface then has
    // texture ID 0 too, yet it is drawn into and needs its storage.
    if (nativeDepth || (colorTextureID == 0 && samples == 1))
        colorFlags |= kSurfaceNoStorage;
    m_ColorSurface = device->CreateRenderColorSurface(colorTextureID, m_Width, m_Height, samples, m_VolumeDepth,
                                                      m_Dimension, colorFormat, colorFlags);
    if (separateResolve)
        m_ResolveSurface = device->CreateRenderColorSurface(resolveTextureID, m_Width, m_Height, 1, m_VolumeDepth,
                                                            m_Dimension, colorFormat, colorFlags | kSurfaceResolve);

    uint32_t depthFlags = 0;
    if (m_ColorFormat == kRTFormatShadowMap)
    {
        depthFlags |= kSurfaceShadowMap;
        m_ShadowSamplingMode = kShadowSamplingCompareDepths;
    }
    if (m_DepthSurfaceFlag)
        depthFlags |= kSurfacePoolDepth;
    // A depth surface is requested even when no depth is wanted, since a null one counts as a
    // failed creation below; the flag says it needs no memory.
    if (depthTextureID == 0 && m_DepthFormat == kDepthFormatNone)
        depthFlags |= kSurfaceNoStorage;
    m_DepthSurface =
        device->CreateRenderDepthSurface(depthTextureID, m_Width, m_Height, samples, m_Dimension, m_DepthFormat, depthFlags);

    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr)
    {
        ErrorStringObject("RenderTexture.Create failed", id);
        DestroySurfaces();
        return false;
    }

    // Remembered instead of recomputed at release, so DestroySurfaces subtracts exactly what was
    // added here, including when the size was capped at INT32_MAX.
    m_AccountedSize = int32_t(std::min<int64_t>(GetRuntimeMemorySize(), INT32_MAX));
    device->AddRenderTextureBytes(m_AccountedSize);
    TextureIdMap::Register(m_TextureID, this);
    if (m_DepthHasTexture)
        TextureIdMap::Register(m_DepthTextureID, this);
    if (m_MarkSurfaces)
    {
        device->SetRenderSurfaceFlags(m_ColorSurface, kSurfaceMarkSet, kSurfaceMarkClear);
        device->SetRenderSurfaceFlags(m_DepthSurface, kSurfaceMarkSet, kSurfaceMarkClear);
    }
    device->SetRenderSurfaceName(m_ColorSurface, GetName());
    device->SetRenderSurfaceName(m_DepthSurface, GetName());
    RegisterRenderTextureSurface(m_ColorSurface, this);
    RegisterRenderTextureSurface(m_DepthSurface, this);

    SetStoredColorSpaceNoApply(m_SRGB ? 1 : 0);
    UpdateTexelSizeAndMipCount(mipMaps);
    ApplySettings();
    return true;
}

void RenderTexture::Release()
{
    // Releasing the active texture is logged but still carried out; resetting the active target
    // first keeps a destroyed surface from staying bound as the target.
    if (GetActive(0) == this)
    {
        ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        SetActive(nullptr, 0, -1, 0);
    }
    DestroySurfaces();
}

void RenderTexture::DestroySurfaces()
{
    if (!IsCreated())
    {
        // A resolve surface never exists without its colour surface, but a failed creation may
        // leave one behind.
        if (m_ResolveSurface == nullptr)
            return;
    }
    // The surfaces leave the registry before they are destroyed, so a lookup cannot lead from a
    // dead surface to this texture.
    UnregisterRenderTextureSurface(m_ColorSurface);
    UnregisterRenderTextureSurface(m_DepthSurface);
    GfxDevice* device = PeekGfxDevice();
    if (device != nullptr)
        device->AddRenderTextureBytes(-int64_t(m_AccountedSize));
    m_AccountedSize = 0;
    for (RenderSurface** surface : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
    {
        if (*surface == nullptr)
            continue;
        // Called for each surface while it still exists, so the receiver can let go of it before
        // the device destroys it.
        if (gCameraHooks.onRenderTextureReleased != nullptr)
            gCameraHooks.onRenderTextureReleased(this, *surface);
        if (device != nullptr)
            device->DestroyRenderSurface(*surface);
        *surface = nullptr;
    }
}

void RenderTexture::InitializeClass()
{
    CreateSurfaceRegistry();
}

void RenderTexture::CleanupClass()
{
    // Forgets the chain without touching the textures in it; their surfaces are not released here.
    gLoadedRenderTextures = nullptr;
}
