#pragma once

// An element whose stencil depth depends on the masks above it; told to recompute it when a
// mask above it is enabled or disabled. The C++ body only runs when a class fails to implement
// the interface, and raises.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::UI
{
struct IMaskable : System::Object
{
    XELCOR_MANAGED_CLASS();

    void RecalculateMasking();
};
}
