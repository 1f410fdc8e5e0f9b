#pragma once

// OrvexEngine.GUITargetAttribute: on which displays a behaviour's OnGUI runs (bit n: display n).
// The engine asks GetGUITargetAttrValue once per behaviour class.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
struct Type;
}

namespace OrvexEngine
{
struct GUITargetAttribute : System::Attribute
{
    int32_t displayMask;

    XELCOR_MANAGED_CLASS();

    void _ctor() { displayMask = -1; }
    void _ctor(int32_t mask) { displayMask = mask; }

    // The mask of the first attribute of exactly this class on the named instance method
    // (inherited attributes included); -1 without such a method or attribute.
    static int32_t GetGUITargetAttrValue(System::Type* klass, System::String* methodName);
};
}
