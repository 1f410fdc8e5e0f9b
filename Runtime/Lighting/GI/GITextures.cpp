/*
 * Creates the hidden textures that receive GI output. Both creators obtain an object from
 * ProduceHiddenTexture, initialise its storage, set format, colour space and filtering according
 * to the kind of data, and finish by uploading the pixels. They return null if the object cannot
 * be produced.
 */
#include "Runtime/Lighting/GI/GITextures.h"

#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr uint32_t kGITextureHideFlags = 61;
constexpr int32_t kRGBMLightmapFormat = 2;
constexpr int32_t kLinearStorage = 0;
constexpr int32_t kSRGBStorage = 1;

bool IsRGBMKind(int32_t kind)
{
    return kind == 2 || kind == 3;
}

// Overlaps with the RGBM kinds: kind 2 is both RGBM and point filtered, while kind 3 is RGBM but
// keeps the filter mode it already has.
bool IsPointFilteredKind(int32_t kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 7;
}

template <class T>
T* ProduceHiddenTexture()
{
    // Produced by class ID, so the object still needs Reset and AfterLoad before the creators
    // configure it.
    auto* texture = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AfterLoad(0);
    texture->SetHideFlags(kGITextureHideFlags);
    return texture;
}
}  // namespace

Texture2D* CreateGITexture2D(int32_t width, int32_t height, int32_t kind, const char* name)
{
    Texture2D* texture = ProduceHiddenTexture<Texture2D>();
    if (texture == nullptr)
        return nullptr;
    // Initialised data is cleared to zero bytes.
    texture->Initialize(width, height, kTexFormatRGBA32, 0, 1, 1, 0);
    texture->SetName(name);
    texture->SetLightmapFormat(IsRGBMKind(kind) ? kRGBMLightmapFormat : 0);
    texture->SetStoredColorSpaceNoApply(IsRGBMKind(kind) ? kLinearStorage : kSRGBStorage);
    texture->UnshareTextureData();
    if (IsPointFilteredKind(kind))
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
    texture->UploadPixels(true);
    return texture;
}

Cubemap* CreateGICubemap(int32_t size, bool mipmaps)
{
    Cubemap* cubemap = ProduceHiddenTexture<Cubemap>();
    if (cubemap == nullptr)
        return nullptr;
    // Six faces. The mip count is -1 together with the mipmap flag, and 1 when mipmaps are off.
    cubemap->Initialize(size, size, kTexFormatRGBA32, mipmaps ? Texture2D::kMipMapsFlag : 0, 6, mipmaps ? -1 : 1, 0);
    cubemap->SetFilterMode(GLTextureSettings::kFilterTrilinear);
    cubemap->SetName("Orvex GI cubemap");
    cubemap->SetLightmapFormat(kRGBMLightmapFormat);
    cubemap->SetStoredColorSpaceNoApply(kLinearStorage);
    cubemap->UnshareTextureData();
    cubemap->UploadPixels(true);
    return cubemap;
}
