#pragma once

// Converts a rect transform's world corners into the local space of a canvas.

#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct Canvas;
struct RectTransform;
}

namespace OrvexEngine::UI
{
struct RectangularVertexClipper : System::Object
{
    System::SZArray<Vector3>* m_WorldCorners;
    System::SZArray<Vector3>* m_CanvasCorners;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // From corner 0 (bottom left) to corner 2 (top right).
    Rect GetCanvasRect(RectTransform* t, Canvas* c);
};
}
