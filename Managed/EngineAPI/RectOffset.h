#pragma once

// OrvexEngine.RectOffset: a managed handle on native insets (left, right, top, bottom; zero when
// new). Every accessor goes to the native record and raises NullReferenceException "GetRef"
// when there is none. One made with its own constructor owns its record and frees it when
// finalized; a view a style hands out borrows the style's insets, keeps the style (the source)
// alive and frees nothing.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct RectOffset : System::Object
{
    void* m_Ptr;
    System::Object* m_SourceStyle;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(System::Object* sourceStyle, void* source);
    void Finalize();
    System::String* ToString();

    int32_t get_left();
    void set_left(int32_t value);
    int32_t get_right();
    void set_right(int32_t value);
    int32_t get_top();
    void set_top(int32_t value);
    int32_t get_bottom();
    void set_bottom(int32_t value);
    int32_t get_horizontal();
    int32_t get_vertical();
};

static_assert(XELCOR_OFFSETOF(RectOffset, m_Ptr) == 16, "native insets right after the header");
}
