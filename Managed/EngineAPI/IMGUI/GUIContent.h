#pragma once

// OrvexEngine.GUIContent: what a GUI control shows (text, image, tooltip). The engine reads the
// three fields directly, in this order, when a content reaches a style's drawing or measuring
// call. `Temp` hands out shared scratch contents that the end of every GUI call clears, so they
// hold no string or texture between calls.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct Texture;

struct GUIContent : System::Object
{
    System::String* text;
    Texture* image;
    System::String* tooltip;

    XELCOR_MANAGED_CLASS();

    static GUIContent* s_Text;
    static GUIContent* s_Image;
    static GUIContent* s_TextImage;
    static GUIContent* s_None;
    static void StaticConstructor();

    void _ctor();
    void _ctor(System::String* value);

    static GUIContent* get_none();
    static GUIContent* Temp(System::String* value);
    static GUIContent* Temp(Texture* image);
    static void ClearStaticCache();
};

static_assert(XELCOR_OFFSETOF(GUIContent, text) == 16, "the engine reads text, image, tooltip in order");
}
