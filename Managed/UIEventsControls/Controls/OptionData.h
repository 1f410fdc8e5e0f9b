/*
 * Pairs a text pointer with an image pointer behind plain accessors, so that either can be changed
 * on its own.
 */
#pragma once

// One option of a dropdown: a text, an image, or both.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct Sprite;
}

namespace OrvexEngine::UI
{
struct OptionData : System::Object
{
    System::String* m_Text;
    Sprite* m_Image;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    // Writes the text alone; m_Image keeps whatever it held after allocation, just as m_Text does
    // in the image overload.
    void _ctor(System::String* text) { m_Text = text; }
    void _ctor(Sprite* image) { m_Image = image; }
    void _ctor(System::String* text, Sprite* image);
    static OptionData* New(System::String* text, Sprite* image);

    System::String* get_text() { return m_Text; }
    void set_text(System::String* value) { m_Text = value; }
    Sprite* get_image() { return m_Image; }
    void set_image(Sprite* value) { m_Image = value; }
};
}
