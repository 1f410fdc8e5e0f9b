#pragma once

#include <cstdint>

#include "Runtime/TexturesImages/Texture.h"

struct FastPropertyName;
class Material;
struct RenderSurface;

// Render-texture format numbers, a numbering of their own (0-21).
constexpr int32_t kRTFormatARGB32 = 0;
constexpr int32_t kRTFormatDepth = 1;
constexpr int32_t kRTFormatARGBHalf = 2;
constexpr int32_t kRTFormatShadowMap = 3;
constexpr int32_t kRTFormatDefault = 7;     // the device's choice
constexpr int32_t kRTFormatDefaultHDR = 9;  // the device's high-dynamic-range choice
constexpr int32_t kRTFormatCount = 22;
// Depth buffers: none, 16-bit, 4-byte.
constexpr int32_t kDepthFormatNone = 0;
constexpr int32_t kDepthFormat16 = 1;
constexpr int32_t kDepthFormat24 = 2;

// A texture the device renders into: a colour surface, for multisampling on devices that
// cannot render multisampled straight into a texture a resolve surface that carries the
// texture, and a depth surface. The surfaces are made lazily (Create, or SetActive) from the
// settings; the settings change only while the texture is not created. A released texture is
// created again on its next use. The class also owns binding render targets (SetActive,
// SetRenderTargets), reporting the bound render texture (GetActive), resolves, discards and
// grabs. Main thread only; device calls go through the current device.
class RenderTexture : public Texture
{
    ORVEX_DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84)
public:
    static constexpr int32_t kDimension2D = 2;
    static constexpr int32_t kDimension3D = 3;
    static constexpr int32_t kDimensionCube = 4;

    // SetRenderTargets flags.
    static constexpr uint32_t kFlagKeepViewport = 1;
    static constexpr uint32_t kFlagDontRestoreColor = 4;  // colour contents not needed
    static constexpr uint32_t kFlagDontRestoreDepth = 8;  // depth contents not needed; also resolves
    static constexpr uint32_t kFlagForceSet = 0x10;

    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    int64_t GetRuntimeMemorySize() const override;

    int32_t GetDimension() const override { return m_Dimension; }
    int32_t GetShadowSamplingMode() const override { return m_ShadowSamplingMode; }
    int32_t GetSourceWidth() const override { return m_Width; }
    int32_t GetSourceHeight() const override { return m_Height; }
    void ApplySettings() override;
    // The surfaces are the device storage; they come and go with Create and Release.
    void ReleaseDeviceTexture(bool force) override { (void)force; }
    void ReuploadDeviceTexture() override {}
    bool CopyToImage(ImageReference& destination, int32_t blitMode) override
    {
        (void)destination, (void)blitMode;
        return false;
    }

    // Refused (logged, nothing changes) once the texture is created.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetAntiAliasing(int32_t samples);
    void SetDepthFormat(int32_t depthFormat);
    void SetColorFormat(int32_t colorFormat);
    void SetDimension(int32_t dimension);
    void SetMipMap(bool mipMap);
    void SetGenerateMips(bool generate);
    void SetSRGB(bool sRGB);
    void SetVolumeDepth(int32_t depth) { m_VolumeDepth = depth; }
    void SetShadowSamplingMode(int32_t mode);

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetAntiAliasing() const { return m_AntiAliasing; }
    int32_t GetVolumeDepth() const { return m_VolumeDepth; }
    int32_t GetColorFormat() const { return m_ColorFormat; }
    int32_t GetDepthFormat() const { return m_DepthFormat; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGB() const { return m_SRGB; }
    TextureID GetDepthTextureID() const { return m_DepthTextureID; }
    bool DepthHasTexture() const { return m_DepthHasTexture; }
    RenderSurface* GetColorSurface() const { return m_ColorSurface; }
    RenderSurface* GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurface* GetDepthSurface() const { return m_DepthSurface; }
    int32_t GetAccountedSize() const { return m_AccountedSize; }

    // Set by the temporary pool: mark the surfaces for the device when they are created, and
    // pass the depth surface its pool flag.
    void SetMarkSurfaces(bool mark) { m_MarkSurfaces = mark; }
    bool GetMarkSurfaces() const { return m_MarkSurfaces; }
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }
    bool GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }
    // The pool's reuse: sampling settings back to their defaults, then clamped and without
    // anisotropy, applied.
    void ResetSettingsForReuse();

    bool Create();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }
    // Destroys the surfaces; the back buffer becomes active first when this texture is.
    void Release();
    void DestroySurfaces();
    void DiscardContents();
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);
    void ResolveAntiAliasing();
    // Copies that area of the active render target into this texture, clipped to the texture.
    void GrabPixels(int32_t x, int32_t y, int32_t width, int32_t height);
    bool CanUseMipMaps(bool wanted) const;
    void UpdateTexelSizeAndMipCount(bool mipMapped);

    static bool SetActive(RenderTexture* texture, int32_t mipLevel, int32_t cubeFace, uint32_t flags);
    static bool SetRenderTargets(int32_t count, RenderSurface* const* colorSurfaces, RenderSurface* depthSurface,
                                 RenderTexture* const* textures, int32_t mipLevel, int32_t cubeFace,
                                 uint32_t flags);
    // The render texture of the active colour surface of that index, else of the active depth
    // surface; null for the back buffer.
    static RenderTexture* GetActive(int32_t index);
    // Makes the back buffer active and releases every loaded render texture.
    static void ReleaseAll();

    // Binds the texture to the material's property with the whole texture as its area (scale 1,
    // offset 0).
    static void SetTextureOnMaterial(Texture* texture, const FastPropertyName& name, Material& material);

    static int64_t GetRenderTextureMemorySize(int32_t width, int32_t height, int32_t volumeDepth,
                                              int32_t colorFormat, int32_t depthFormat, int32_t dimension,
                                              bool mipMapped);

    static void InitializeClass();
    static void CleanupClass();

private:
    bool RefuseWhenCreated(const char* message) const;
    void LinkLoaded();
    void UnlinkLoaded();

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = kRTFormatARGB32;
    int32_t m_DepthFormat = kDepthFormat24;
    int32_t m_Dimension = kDimension2D;
    int32_t m_ShadowSamplingMode = kShadowSamplingNone;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_MarkSurfaces = false;
    bool m_DepthSurfaceFlag = false;
    TextureID m_DepthTextureID = 0;
    RenderSurface* m_ColorSurface = nullptr;
    RenderSurface* m_ResolveSurface = nullptr;
    RenderSurface* m_DepthSurface = nullptr;
    int32_t m_AccountedSize = 0;
    // The list of loaded render textures, for ReleaseAll.
    RenderTexture* m_LoadedPrevious = nullptr;
    RenderTexture* m_LoadedNext = nullptr;
    bool m_Loaded = false;
    bool m_DepthHasTexture = false;
};
