// The native side of OrvexEngine.Sprite and OrvexEngine.Sprites.DataUtility: the sprite's
// rectangles, border and texture, and the texture coordinates the UI builds its quads from.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <iterator>

#include "Managed/EngineAPI/Components/SpriteInternalCalls.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// Equal sizes are all this assert proves. The field order is fixed by Out below, which copies each
// member by name.
static_assert(sizeof(OrvexEngine::Rect) == sizeof(Rectf), "rectangles cross as x, y, width, height");

// Each call in this file turns its managed object into the native sprite here, so the handling of
// a bad receiver sits in one place, InternalCallReceiver.
Sprite& Self(XelcorObject* self) { return InternalCallReceiver<Sprite>(self); }

// Structs go back through a pointer supplied by the caller, so the calls that use Out return void.
void Out(const Rectf& rect, OrvexEngine::Rect* result) { *result = OrvexEngine::Rect{rect.x, rect.y, rect.width, rect.height}; }
void Out(const Vector4f& value, OrvexEngine::Vector4* result) { *result = OrvexEngine::Vector4{value.x, value.y, value.z, value.w}; }

void Sprite_INTERNAL_get_rect(XelcorObject* self, OrvexEngine::Rect* result) { Out(Self(self).GetRect(), result); }
float Sprite_get_pixelsPerUnit(XelcorObject* self) { return Self(self).GetPixelsToUnits(); }

XelcorObject* Sprite_get_texture(XelcorObject* self)
{
    // The texture reference is resolved on each call, so the wrapper belongs to whatever texture
    // the render data names at that moment.
    return GetOrCreateManagedWrapper(Self(self).GetRenderData().texture.Dereference());
}

void Sprite_INTERNAL_get_textureRect(XelcorObject* self, OrvexEngine::Rect* result)
{
    Rectf rect;
    const char* error = nullptr;
    // On failure the sprite supplies the message. It is passed as an argument to "%s", so a
    // percent sign inside it is not read as a format directive.
    if (!Self(self).GetTextureRectForScript(rect, error))
        RaiseOrvexException("%s", error);
    Out(rect, result);
}

void Sprite_INTERNAL_get_border(XelcorObject* self, OrvexEngine::Vector4* result) { Out(Self(self).GetBorder(), result); }

// For these calls the sprite is an ordinary argument, yet it goes through the same Self as the
// receivers above.
void DataUtility_INTERNAL_CALL_GetInnerUV(XelcorObject* sprite, OrvexEngine::Vector4* result) { Out(Self(sprite).GetInnerUV(), result); }
void DataUtility_INTERNAL_CALL_GetOuterUV(XelcorObject* sprite, OrvexEngine::Vector4* result) { Out(Self(sprite).GetOuterUV(), result); }
void DataUtility_INTERNAL_CALL_GetPadding(XelcorObject* sprite, OrvexEngine::Vector4* result) { Out(Self(sprite).GetPadding(), result); }

void DataUtility_Internal_GetMinSize(XelcorObject* sprite, OrvexEngine::Vector2* result)
{
    const Vector2f size = Self(sprite).GetMinSize();
    *result = OrvexEngine::Vector2{size.x, size.y};
}

// The list macros come from the shared header, and the names they list must match the functions
// above.
const xelcor::InternalCallEntry kSpriteCalls[] = {ORVEX_SPRITE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kDataUtilityCalls[] = {ORVEX_SPRITE_DATA_UTILITY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddSpriteBindings()
{
    // Both tables have static storage, so they stay valid after this function returns.
    AddInternalCallTable(kSpriteCalls);
    AddInternalCallTable(kDataUtilityCalls);
}
