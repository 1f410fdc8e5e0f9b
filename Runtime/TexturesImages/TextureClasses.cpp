#include "Runtime/TexturesImages/TextureClasses.h"

#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/LowerResBlitTexture.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/TexturesImages/Texture3D.h"
#include "Runtime/TexturesImages/TextureDecompression.h"

void RegisterTextureClasses()
{
    RegisterNativeClass<Texture>(&Texture::InitializeClass, nullptr, &Texture::CleanupClass);
    RegisterNativeClass<RenderTexture>(&RenderTexture::InitializeClass, nullptr, &RenderTexture::CleanupClass);
    RegisterNativeClass<Texture3D>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Texture2D>(&Texture2D::InitializeClass, nullptr, &Texture2D::CleanupClass);
    RegisterNativeClass<Cubemap>(nullptr, nullptr, nullptr);
    SetLowerResBlitTextureFactory(&CreateLowerResBlitTexture);
    // Render textures lose their surfaces when the device recreates its resources; they are
    // created again on their next use.
    SetRenderTextureReloadFunction(&RenderTexture::ReleaseAll);
    InstallSoftwareDecompressionInDevices();
}
