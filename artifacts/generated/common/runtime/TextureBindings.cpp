// The native side of OrvexEngine.Texture, Texture2D and RenderTexture: sizes, creation from
// scripts, the built-in white texture and bilinear reads.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <iterator>

#include "Managed/EngineAPI/Components/TextureInternalCalls.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// These two values are what SetStoredColorSpace receives. A script's linear flag maps to them
// inverted: true gives 0 and false gives 1.
constexpr int32_t kStoredLinear = 0;
constexpr int32_t kStoredSRGB = 1;
constexpr int32_t kImageCount = 1;
constexpr int32_t kFullMipChain = -1;

// Both getters read the GL size of the texture, while the RenderTexture getters further down call
// GetWidth and GetHeight instead.
int32_t Texture_Internal_GetWidth(XelcorObject* texture) { return InternalCallReceiver<Texture>(texture).GetGLWidth(); }
int32_t Texture_Internal_GetHeight(XelcorObject* texture) { return InternalCallReceiver<Texture>(texture).GetGLHeight(); }

// A negative edge is refused as an oversized one is: it must never reach the size arithmetic
// as a huge unsigned value, nor pass as an empty texture the script did not ask for.
bool InitializeForScript(Texture2D& texture, int32_t width, int32_t height, int32_t format, bool mipmap, void* nativeTexture)
{
    // Only negative edges stop here. With width -1 and height 64 the error is logged and
    // Initialize is never called, while a zero edge passes through and is left for Initialize to
    // accept or refuse.
    if (width < 0 || height < 0)
    {
        ErrorStringObject("Texture has out of range width / height", texture.GetInstanceID());
        return false;
    }
    // The full-chain count is passed even when mipmap is false; only the flags argument changes,
    // to 0. The native pointer travels as an integer.
    return texture.Initialize(width, height, format, mipmap ? Texture2D::kMipMapsFlag : 0, kImageCount, kFullMipChain,
                              reinterpret_cast<intptr_t>(nativeTexture));
}

void Texture2D_Internal_Create(XelcorObject* self, int32_t width, int32_t height, int32_t format, bool mipmap, bool linear,
                               void* nativeTexture)
{
    // The object is produced first and bound to self only once initialization has succeeded, so a
    // failed create never leaves the managed object tied to a deleted texture.
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        RaiseOrvexException("%s", "Failed to create texture because of invalid parameters.");
    texture->Reset();
    if (!InitializeForScript(*texture, width, height, format, mipmap, nativeTexture))
    {
        // Deletion has to come before the raise, which does not come back here to clean up. No
        // wrapper has been bound yet, so nothing on the managed side needs undoing.
        DeleteObject(texture);
        RaiseOrvexException("%s", "Failed to create texture because of invalid parameters.");
    }
    // The color space is set before AfterLoad, so the texture already carries it when that step
    // runs.
    texture->SetStoredColorSpace(linear ? kStoredLinear : kStoredSRGB);
    BindManagedWrapper(self, texture);
    texture->AfterLoad(kAfterLoadCreatedOrCloned);
}

XelcorObject* Texture2D_get_whiteTexture() { return GetOrCreateManagedWrapper(GetBuiltinWhiteTexture()); }

void Texture2D_INTERNAL_CALL_GetPixelBilinear(XelcorObject* self, float u, float v, OrvexEngine::Color* result)
{
    Texture2D& texture = InternalCallReceiver<Texture2D>(self);
    // The check comes before the read, so an unreadable texture raises an exception naming it and
    // result is left unwritten.
    if (!texture.IsReadable())
        RaiseOrvexException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make "
                            "the texture readable in the Texture Import Settings.",
                            texture.GetName());
    const ColorRGBA color = texture.GetPixelBilinear(0, u, v);
    *result = OrvexEngine::Color{color.r, color.g, color.b, color.a};
}

int32_t RenderTexture_Internal_GetWidth(XelcorObject* texture) { return InternalCallReceiver<RenderTexture>(texture).GetWidth(); }
int32_t RenderTexture_Internal_GetHeight(XelcorObject* texture) { return InternalCallReceiver<RenderTexture>(texture).GetHeight(); }

// Each table is generated by passing the entry macro to a call list from the engine API headers.
// The arrays have static storage, so they outlive the registration call below.
const xelcor::InternalCallEntry kTextureCalls[] = {ORVEX_TEXTURE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kTexture2DCalls[] = {ORVEX_TEXTURE2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kRenderTextureCalls[] = {ORVEX_RENDER_TEXTURE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

// This is the one function here with external linkage. The bindings above sit in an unnamed
// namespace and are reached through the three tables it registers.
void AddTextureBindings()
{
    AddInternalCallTable(kTextureCalls);
    AddInternalCallTable(kTexture2DCalls);
    AddInternalCallTable(kRenderTextureCalls);
}
