#pragma once

// OrvexEngine.SliderState: a class the engine resolves by name at start-up; nothing in this API
// makes one.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct SliderState : System::Object
{
    float dragStartPos;
    float dragStartValue;
    bool isDragging;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
};
}
