#include "Runtime/TexturesImages/Texture.h"

#include <vector>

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
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"

namespace
{
// Procedural textures regenerate their own pixels; reloads leave them to their materials.
constexpr int kProceduralTextureClassID = 186;

int32_t gAnisotropicFilteringMode = Texture::kAnisoPerTexture;
int32_t gGlobalMipSkip = 0;

std::vector<Texture*> FindAllTextures()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Texture::kClassID, objects, false);
    std::vector<Texture*> textures;
    textures.reserve(objects.size());
    for (Object* object : objects)
        textures.push_back(static_cast<Texture*>(object));
    return textures;
}

void ReleaseAndReupload(bool release, bool upload, bool force)
{
    for (Texture* texture : FindAllTextures())
    {
        if (texture->IsDerivedFrom(kProceduralTextureClassID))
            continue;
        if (release)
            texture->ReleaseDeviceTexture(force);
        if (upload)
            texture->ReuploadDeviceTexture();
    }
}
}  // namespace

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // From the back end itself: an ID is needed now, not when the command stream gets to it.
    if (GfxDevice* device = PeekBackendGfxDevice())
        m_TextureID = device->CreateTextureID();
}

template <class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Texture)

void Texture::CleanupBeforeDestroy()
{
    if (m_TextureID != 0)
    {
        TextureIdMap::Unregister(m_TextureID);
        if (GfxDevice* device = PeekBackendGfxDevice())
            device->FreeTextureID(m_TextureID);
        m_TextureID = 0;
    }
    Super::CleanupBeforeDestroy();
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    Super::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

void Texture::ApplySettings()
{
    // Stored sRGB pixels are decoded only when the player renders in linear space.
    const int32_t colorSpace = GetEffectiveColorSpace() == 1 ? m_ColorSpace : 0;
    m_TextureSettings.Apply(m_TextureID, GetDimension(), HasMipMap(), colorSpace, GetShadowSamplingMode(), false);
}

void Texture::SetFilterMode(int32_t filterMode)
{
    if (m_TextureSettings.m_FilterMode == filterMode)
        return;
    m_TextureSettings.m_FilterMode = filterMode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int32_t anisoLevel)
{
    if (m_TextureSettings.m_Aniso == anisoLevel)
        return;
    m_TextureSettings.m_Aniso = anisoLevel;
    ApplySettings();
}

void Texture::SetWrapMode(int32_t wrapMode)
{
    if (m_TextureSettings.m_WrapMode == wrapMode)
        return;
    m_TextureSettings.m_WrapMode = wrapMode;
    ApplySettings();
}

void Texture::SetLightmapFormat(int32_t lightmapFormat)
{
    if (m_LightmapFormat == lightmapFormat)
        return;
    m_LightmapFormat = lightmapFormat;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int32_t colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

void Texture::SetTexelSizeYSign(bool positive)
{
    if (GetGraphicsCaps().usesOpenGLConventions)
        return;
    if ((positive && m_TexelSizeY < 0.0f) || (!positive && m_TexelSizeY > 0.0f))
        m_TexelSizeY = -m_TexelSizeY;
}

void Texture::SetAnisotropicFilteringMode(int32_t mode, bool force)
{
    if (mode == gAnisotropicFilteringMode && !force)
        return;
    gAnisotropicFilteringMode = mode;
    if (mode == kAnisoForcedOn)
        SetAnisoLimits(9, 16);
    else if (mode == kAnisoDisabled)
        SetAnisoLimits(1, 1);
    else
        SetAnisoLimits(1, 16);
    for (Texture* texture : FindAllTextures())
        texture->ApplySettings();
}

int32_t Texture::GetAnisotropicFilteringMode()
{
    return gAnisotropicFilteringMode;
}

void Texture::SetGlobalMipSkip(int32_t levels, bool reloadAll)
{
    if (levels == gGlobalMipSkip)
        return;
    gGlobalMipSkip = levels;
    if (reloadAll)
    {
        ReleaseAndReupload(true, true, false);
        ProceduralMaterial::ReloadAll(true, true);
    }
}

int32_t Texture::GetGlobalMipSkip()
{
    return gGlobalMipSkip;
}

void Texture::ReloadAllDeviceTextures(bool release, bool upload, bool force)
{
    ReleaseAndReupload(release, upload, force);
    ProceduralMaterial::ReloadAll(release, upload);
}

namespace
{
// What a material's property sheet reads of a texture it refers to by instance ID. The sheet
// copies the record at once, so one record per thread serves every call.
const TexturePropertyValues* DescribeTextureForSheets(int32_t instanceID)
{
    const auto* texture = dynamic_cast<const Texture*>(Object::IDToPointer(instanceID));
    // A texture of no dimension has never been initialised (a dynamic font's glyph texture is
    // stored empty and sized by its font's after-load, which a scene load may run after that of
    // the material naming it): there is nothing on the device to sample, so the sheet is given no
    // texture and falls back to the property's default, as it does for a destroyed one.
    if (texture == nullptr || texture->GetDimension() == kTexDimNone)
        return nullptr;
    thread_local TexturePropertyValues values;
    values = TexturePropertyValues{};
    values.textureID = texture->GetTextureID();
    values.drawTextureID = texture->GetTextureID();
    values.dimension = static_cast<TextureDimension>(texture->GetDimension());
    values.texelSizeX = texture->GetTexelSizeX();
    values.texelSizeY = texture->GetTexelSizeY();
    values.gpuWidth = texture->GetGLWidth();
    values.gpuHeight = texture->GetGLHeight();
    values.imageWidth = texture->GetSourceWidth();
    values.imageHeight = texture->GetSourceHeight();
    values.lightmapFormat = texture->GetLightmapFormat();
    values.colorSpace = texture->GetStoredColorSpace();
    return &values;
}
}  // namespace

void Texture::InitializeClass()
{
    TextureIdMap::Create();
    OrvexPropertySheet::SetTextureResolver(&DescribeTextureForSheets);
}

void Texture::CleanupClass()
{
    OrvexPropertySheet::SetTextureResolver(nullptr);
    TextureIdMap::Destroy();
}
