#include "Runtime/TexturesImages/LowerResBlitTexture.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

namespace
{
// Hidden and never saved, like the engine's other objects made for its own use.
constexpr uint32_t kHideAndDontSaveFlags = 61;
}  // namespace

void LowerResBlitTexture::CleanupBeforeDestroy()
{
    // The platform registered its target under this ID in the device's texture table.
    if (GfxDevice* device = PeekBackendGfxDevice(); device != nullptr && m_TextureID != 0)
        device->UnregisterNativeTexture(m_TextureID);
    Texture::CleanupBeforeDestroy();
}

void LowerResBlitTexture::SetSize(int32_t width, int32_t height)
{
    m_Width = width;
    m_Height = height;
    m_TexelSizeX = width != 0 ? 1.0f / float(width) : 1.0f;
    m_TexelSizeY = height != 0 ? 1.0f / float(height) : 1.0f;
}

Object* CreateLowerResBlitTexture()
{
    LowerResBlitTexture* texture =
        NewLabeled<LowerResBlitTexture>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    if (texture == nullptr)
        return nullptr;
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    texture->AfterLoad(kAfterLoadCreatedOrCloned);
    texture->SetHideFlags(kHideAndDontSaveFlags);
    return texture;
}
