/*
 * Describes the font class to the managed runtime, forwards its queries to the engine and passes
 * on the notice of a rebuilt texture. Scripts subscribe through the add and remove methods, which
 * replace one static delegate shared by all fonts, or set a callback on a single font.
 * InvokeTextureRebuilt_Internal() then calls the shared delegate first and the font's own callback
 * second.
 */
#include "Managed/EngineAPI/Components/Font.h"

#include "Managed/EngineAPI/Components/FontInternalCalls.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_FONT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Font::FontTextureRebuildCallback, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "FontTextureRebuildCallback", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::Font>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Font, OrvexEngine::kEngineImageName, "OrvexEngine", "Font", OrvexEngine::Object)
{
    using OrvexEngine::Font;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Font::m_FontTextureRebuildCallback>("m_FontTextureRebuildCallback", kFieldPrivate);
    c.StaticField<&Font::s_TextureRebuilt>("textureRebuilt", kFieldPrivate);
    c.Method<&Font::add_textureRebuilt>("add_textureRebuilt");
    c.Method<&Font::remove_textureRebuilt>("remove_textureRebuilt");
    c.Method<&Font::HasCharacter>("HasCharacter");
    c.Method<&Font::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal", kMethodPrivate);
    c.Property<&Font::get_textureRebuildCallback, &Font::set_textureRebuildCallback>("textureRebuildCallback");
    c.Property<&Font::get_material>("material");
    c.Property<&Font::get_dynamic>("dynamic");
    c.Property<&Font::get_fontSize>("fontSize");
}

namespace OrvexEngine
{
using namespace InternalCalls;

Font::TextureRebuiltHandler* Font::s_TextureRebuilt = nullptr;

// Combine returns a plain Delegate, hence the cast back. A handler added twice is called twice per
// rebuild.
void Font::add_textureRebuilt(TextureRebuiltHandler* handler)
{
    s_TextureRebuilt = xelcor::CastClass<TextureRebuiltHandler>(System::Delegate::Combine(s_TextureRebuilt, handler));
}

// Takes out one subscription per call. Removing the last one leaves null, which is why the
// dispatch tests the field before invoking it.
void Font::remove_textureRebuilt(TextureRebuiltHandler* handler)
{
    s_TextureRebuilt = xelcor::CastClass<TextureRebuiltHandler>(System::Delegate::Remove(s_TextureRebuilt, handler));
}

Material* Font::get_material() { return ManagedAs<Material>(Font_get_material::Invoke(this)); }
// The argument is a single UTF-16 unit, so a character above U+FFFF does not fit in one call.
bool Font::HasCharacter(uint16_t c) { return Font_HasCharacter::Invoke(this, c); }
bool Font::get_dynamic() { return Font_get_dynamic::Invoke(this); }
int32_t Font::get_fontSize() { return Font_get_fontSize::Invoke(this); }

void Font::InvokeTextureRebuilt_Internal(Font* font)
{
    // Delegates never change once made, so a handler that unsubscribes during the call leaves
    // this dispatch whole and is gone from the next.
    if (TextureRebuiltHandler* handlers = s_TextureRebuilt)
        handlers->Invoke(font);
    // Read only after the shared handlers have run, so a callback they set or clear on this font
    // already counts in this dispatch. An exception from one of them leaves the method before this
    // point, and the font's own callback is then not called.
    if (FontTextureRebuildCallback* own = xelcor::NullCheck(font)->m_FontTextureRebuildCallback)
        own->Invoke();
}
}
