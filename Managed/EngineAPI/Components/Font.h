#pragma once

// OrvexEngine.Font: a font asset as scripts see it. Besides its four queries it carries the
// notice the engine sends after it rebuilt a dynamic font's glyph texture: first to every
// handler of the class-wide `textureRebuilt`, then to the font's own callback, so text drawn
// with the font can be laid out again against the new texture.

#include <cstdint>

#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct Material;

struct Font : Object
{
    struct FontTextureRebuildCallback : System::TypedDelegate<FontTextureRebuildCallback, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    using TextureRebuiltHandler = System::Action<Font*>;

    FontTextureRebuildCallback* m_FontTextureRebuildCallback;

    XELCOR_MANAGED_CLASS();

    static TextureRebuiltHandler* s_TextureRebuilt;
    static void add_textureRebuilt(TextureRebuiltHandler* handler);
    static void remove_textureRebuilt(TextureRebuiltHandler* handler);

    FontTextureRebuildCallback* get_textureRebuildCallback() { return m_FontTextureRebuildCallback; }
    void set_textureRebuildCallback(FontTextureRebuildCallback* value) { m_FontTextureRebuildCallback = value; }

    Material* get_material();
    bool HasCharacter(uint16_t c);
    bool get_dynamic();
    int32_t get_fontSize();

    // Called by the engine after it rebuilt `font`'s texture. A null font still reaches the
    // class-wide handlers before it raises NullReferenceException.
    static void InvokeTextureRebuilt_Internal(Font* font);
};
}
