#include "Runtime/TexturesImages/TextureClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/LowerResBlitTexture.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Runtime/TexturesImages/Texture2D.h"

void RegisterTextureClasses()
{
    RegisterNativeClass<Texture>(&Texture::InitializeClass, nullptr, &Texture::CleanupClass);
    RegisterNativeClass<Texture2D>(&Texture2D::InitializeClass, nullptr, &Texture2D::CleanupClass);
    RegisterNativeClass<Cubemap>(nullptr, nullptr, nullptr);
    SetLowerResBlitTextureFactory(&CreateLowerResBlitTexture);
}
