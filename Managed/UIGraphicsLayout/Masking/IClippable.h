#pragma once

// An element a rect mask clips: it finds its clip parent again on request, is culled against
// the clip rectangle and receives that rectangle. Operations in slot order; the C++ bodies only
// run when a class fails to implement the interface, and raise.

#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace OrvexEngine::UI
{
struct IClippable : System::Object
{
    XELCOR_MANAGED_CLASS();

    void RecalculateClipping();
    RectTransform* get_rectTransform();
    void Cull(Rect clipRect, bool validRect);
    void SetClipRect(Rect value, bool validRect);
};
}
