#include "Runtime/TexturesImages/TextureClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/TexturesImages/LowerResBlitTexture.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Runtime/TexturesImages/TextureDecompression.h"

void RegisterTextureClasses()
{
    RegisterNativeClass<Texture>(&Texture::InitializeClass, nullptr, &Texture::CleanupClass);
    SetLowerResBlitTextureFactory(&CreateLowerResBlitTexture);
    InstallSoftwareDecompressionInDevices();
}
