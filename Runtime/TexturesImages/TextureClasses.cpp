#include "Runtime/TexturesImages/TextureClasses.h"

#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/LowerResBlitTexture.h"
#include "Runtime/TexturesImages/Procedural/SubstanceArchive.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystemHooks.h"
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
    RegisterNativeClass<SubstanceArchive>(nullptr, nullptr, nullptr);
    SetLowerResBlitTextureFactory(&CreateLowerResBlitTexture);
    // Render textures lose their surfaces when the device recreates its resources; they are
    // created again on their next use.
    SetRenderTextureReloadFunction(&RenderTexture::ReleaseAll);
    InstallSoftwareDecompressionInDevices();
    Texture3DImageFunctions volumeImages;
    volumeImages.blitImage = &BlitImage;
    volumeImages.createMipMaps = &CreateMipMaps;
    SetTexture3DImageFunctions(volumeImages);
    // Texture properties left unset sample the default texture of their dimension; the IDs are
    // 0 until the built-in textures exist.
    SetDefaultTextureQuery(&GetDefaultTextureID);
    InstallSubstanceSystemHooks();
}
