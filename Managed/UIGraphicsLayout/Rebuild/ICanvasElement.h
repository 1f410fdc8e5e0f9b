#pragma once

// Anything the canvas update registry rebuilds. The operations are in interface-slot order; each
// C++ body runs only when a class fails to implement it, and raises.

#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Transform;
}

namespace OrvexEngine::UI
{
struct ICanvasElement : System::Object
{
    XELCOR_MANAGED_CLASS();

    void Rebuild(CanvasUpdate executing);
    Transform* get_transform();
    void LayoutComplete();
    void GraphicUpdateComplete();
    bool IsDestroyed();
};
}
