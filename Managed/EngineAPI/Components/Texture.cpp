/*
 * Registers the three texture classes and the format enumeration with the runtime and forwards
 * their members to the engine's internal calls. Nothing is cached in these classes, so each size
 * query goes to the native side again. The C++ methods are not virtual themselves; a call made
 * directly on a Texture pointer runs the base form, and only dispatch through the method table
 * reaches a render texture's own size.
 */
#include "Managed/EngineAPI/Components/Texture.h"

#include "Managed/EngineAPI/Components/TextureInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Invocation.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_TEXTURE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_TEXTURE2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_RENDER_TEXTURE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

// The numbers must equal those of the C++ enumeration, because a format is passed to the engine as
// its bare value.
XELCOR_DEFINE_ENUM(OrvexEngine::TextureFormat, OrvexEngine::kEngineImageName, "OrvexEngine", "TextureFormat")
{
    c.EnumValue("Alpha8", 1);
    c.EnumValue("ARGB4444", 2);
    c.EnumValue("RGB24", 3);
    c.EnumValue("RGBA32", 4);
    c.EnumValue("ARGB32", 5);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Texture, OrvexEngine::kEngineImageName, "OrvexEngine", "Texture", OrvexEngine::Object)
{
    using OrvexEngine::Texture;
    c.Flags(kTypeAttributePublic);
    c.VirtualProperty<&Texture::get_width>("width");
    c.VirtualProperty<&Texture::get_height>("height");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Texture2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Texture2D", OrvexEngine::Texture)
{
    using OrvexEngine::Texture2D;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Constructor<&Texture2D::_ctor>();
    c.Method<&Texture2D::GetPixelBilinear>("GetPixelBilinear");
    c.Property<&Texture2D::get_whiteTexture>("whiteTexture");
}

// The accessors are registered by name as virtual methods, without declaring the properties again:
// `width` and `height` already exist on Texture, and these two replace what their getters run.
XELCOR_DEFINE_CLASS(OrvexEngine::RenderTexture, OrvexEngine::kEngineImageName, "OrvexEngine", "RenderTexture",
                    OrvexEngine::Texture)
{
    using OrvexEngine::RenderTexture;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Virtual<&RenderTexture::get_width>("get_width");
    c.Virtual<&RenderTexture::get_height>("get_height");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Converted once to the 32-bit form the internal call takes; ARGB32 crosses as 5.
constexpr int32_t kDefaultFormat = int32_t(TextureFormat::ARGB32);
}

int32_t Texture::get_width() { return Texture_Internal_GetWidth::Invoke(this); }
int32_t Texture::get_height() { return Texture_Internal_GetHeight::Invoke(this); }
// The null check comes before the dispatch, which has to read the method table from the object.
int32_t Texture::WidthOf(Texture* texture) { return xelcor::CallVirtual<&Texture::get_width>(xelcor::NullCheck(texture)); }
int32_t Texture::HeightOf(Texture* texture) { return xelcor::CallVirtual<&Texture::get_height>(xelcor::NullCheck(texture)); }

void Texture2D::_ctor(int32_t width, int32_t height)
{
    Object::_ctor();
    // The flags after the format ask for mipmaps (true) and for sRGB rather than linear storage
    // (false). The last argument, a native pointer, is null because no existing one is handed
    // over.
    Texture2D_Internal_Create::Invoke(this, width, height, kDefaultFormat, true, false, nullptr);
}

// The call returns an untyped object reference, which is converted to Texture2D here.
Texture2D* Texture2D::get_whiteTexture() { return ManagedAs<Texture2D>(Texture2D_get_whiteTexture::Invoke()); }

Color Texture2D::GetPixelBilinear(float u, float v)
{
    // The colour comes back through this local's address, not as a return value, so it must live
    // until the call is over.
    Color value{};
    Texture2D_INTERNAL_CALL_GetPixelBilinear::Invoke(this, u, v, &value);
    return value;
}

int32_t RenderTexture::get_width() { return RenderTexture_Internal_GetWidth::Invoke(this); }
int32_t RenderTexture::get_height() { return RenderTexture_Internal_GetHeight::Invoke(this); }
}
