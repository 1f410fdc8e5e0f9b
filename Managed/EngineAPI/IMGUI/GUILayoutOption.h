#pragma once

// OrvexEngine.GUILayoutOption: one size or spacing constraint a caller gives an automatically laid
// out element; the value is boxed (a float for the sizes, an int for the stretch counts and the
// spacing). Options never change after construction and may be shared.

#include <cstdint>

#include "Managed/EngineAPI/IMGUI/GUILayoutOptionType.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct GUILayoutOption : System::Object
{
    GUILayoutOptionType type;
    System::Object* value;

    XELCOR_MANAGED_CLASS();

    void _ctor(GUILayoutOptionType optionType, System::Object* optionValue)
    {
        type = optionType;
        value = optionValue;
    }
};
}
