#pragma once

// An element its parent layout group leaves out when ignoreLayout is true. The C++ body only
// runs when a class fails to implement the interface, and raises.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::UI
{
struct ILayoutIgnorer : System::Object
{
    XELCOR_MANAGED_CLASS();

    bool get_ignoreLayout();
};
}
