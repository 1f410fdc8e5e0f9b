#pragma once

// A rectangular clipper, culled and clipped between the layout and the graphic half of a frame.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::UI
{
struct IClipper : System::Object
{
    XELCOR_MANAGED_CLASS();

    void PerformClipping();
};
}
