#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/TextureIdMap.h"

struct ImageReference;

// The abstract base of every texture object. It owns what all textures share: the device
// texture ID (allocated at construction, freed at clean-up), the sampling settings, the texel
// size, the colour-space and usage tags and the mip count, and the operations through which
// materials, the render loops and the device drive a texture without knowing its kind.
// A setter given the value it holds does nothing; otherwise it stores the value and pushes the
// sampling state to the device at once (ApplySettings).
//
// It also owns the engine-wide texture state: the TextureIdMap (created with the class), the
// anisotropy limits (GLTextureSettings.h), the anisotropic-filtering mode of the quality level
// and the number of top mip levels that two-dimensional uploads skip. Main thread only, apart
// from the TextureIdMap look-ups.
class Texture : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Texture, NamedObject, 27)
public:
    // Anisotropic-filtering modes of the quality level.
    static constexpr int32_t kAnisoDisabled = 0;
    static constexpr int32_t kAnisoPerTexture = 1;
    static constexpr int32_t kAnisoForcedOn = 2;
    // Shadow sampling modes: compare (less-or-equal), raw values, leave the comparison alone.
    static constexpr int32_t kShadowSamplingCompareDepths = 0;
    static constexpr int32_t kShadowSamplingRawDepth = 1;
    static constexpr int32_t kShadowSamplingNone = 2;

    Texture(MemoryLabel label, ObjectCreationMode mode);

    // Texture itself stores only the name; each subclass adds its own fields.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void CheckConsistency() override;
    void Reset() override;

    virtual int32_t GetDimension() const = 0;
    virtual int32_t GetShadowSamplingMode() const { return kShadowSamplingNone; }
    virtual TextureID GetNonScaledTextureID() const { return m_TextureID; }
    // The texture's own pixel size, as authored.
    virtual int32_t GetSourceWidth() const = 0;
    virtual int32_t GetSourceHeight() const = 0;
    virtual bool CanSampleAtSourceSize() const { return false; }
    // The size of the storage on the device; differs only for padded or scaled 2D textures.
    virtual int32_t GetGLWidth() const { return GetSourceWidth(); }
    virtual int32_t GetGLHeight() const { return GetSourceHeight(); }
    virtual bool HasMipMap() const { return m_MipCount > 1; }
    virtual int32_t GetMipCount() const { return m_MipCount; }
    virtual void ApplySettings();
    virtual void ReleaseDeviceTexture(bool force) = 0;
    virtual void ReuploadDeviceTexture() = 0;
    virtual bool CopyToImage(ImageReference& destination, int32_t blitMode) = 0;

    TextureID GetTextureID() const { return m_TextureID; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    int32_t GetLightmapFormat() const { return m_LightmapFormat; }
    int32_t GetStoredColorSpace() const { return m_ColorSpace; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }

    void SetFilterMode(int32_t filterMode);
    void SetAnisoLevel(int32_t anisoLevel);
    void SetWrapMode(int32_t wrapMode);
    void SetLightmapFormat(int32_t lightmapFormat);
    void SetStoredColorSpace(int32_t colorSpace);
    // Before the device storage exists there is nothing to apply the settings to.
    void SetStoredColorSpaceNoApply(int32_t colorSpace) { m_ColorSpace = colorSpace; }
    // Around rendering into render textures; nothing on devices whose render targets need no
    // vertical flip.
    void SetTexelSizeYSign(bool positive);

    static void SetAnisotropicFilteringMode(int32_t mode, bool force);
    static int32_t GetAnisotropicFilteringMode();
    static void SetGlobalMipSkip(int32_t levels, bool reloadAll);
    static int32_t GetGlobalMipSkip();
    static void ReloadAllDeviceTextures(bool release, bool upload, bool force);

    static void InitializeClass();
    static void CleanupClass();

protected:
    GLTextureSettings m_TextureSettings;
    TextureID m_TextureID = 0;
    int32_t m_LightmapFormat = 0;  // how the pixels encode their values; reaches 2D uploads
    int32_t m_ColorSpace = 0;      // 1: stored in sRGB, 0: linear
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;     // negative while the texture is flipped vertically
    int32_t m_MipCount = 1;
};
