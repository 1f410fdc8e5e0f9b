#pragma once

// The layout controllers: a controller sets rect transform sizes and positions, horizontal
// first. A layout group drives the rect transforms of its children, a self controller its own;
// neither adds an operation. The C++ bodies only run when a class fails to implement the
// interface, and raise.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::UI
{
struct ILayoutController : System::Object
{
    XELCOR_MANAGED_CLASS();

    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

struct ILayoutGroup : ILayoutController
{
    XELCOR_MANAGED_CLASS();
};

struct ILayoutSelfController : ILayoutController
{
    XELCOR_MANAGED_CLASS();
};
}
