#pragma once

// An element that reports the sizes it wants. A negative size means no opinion on that size;
// the two calculate operations run before the sizes are read, horizontal first. The C++ bodies
// only run when a class fails to implement the interface, and raise.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::UI
{
struct ILayoutElement : System::Object
{
    XELCOR_MANAGED_CLASS();

    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    float get_minWidth();
    float get_preferredWidth();
    float get_flexibleWidth();
    float get_minHeight();
    float get_preferredHeight();
    float get_flexibleHeight();
    int32_t get_layoutPriority();
};
}
