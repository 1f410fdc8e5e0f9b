#pragma once

// Which graphics are enabled under each canvas, for the graphic raycaster. A graphic is listed
// under the one canvas it cached, while it is enabled and active. Sets emptied by
// unregistration stay in place for the next graphic of that canvas.

#include "Managed/UIGraphicsLayout/Pools/IndexedSet.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"

namespace OrvexEngine
{
struct Canvas;
}

namespace OrvexEngine::UI
{
struct Graphic;

struct GraphicRegistry : System::Object
{
    using GraphicSet = IndexedSet<Graphic*>;
    using CanvasGraphics = System::Collections::Generic::Dictionary<Canvas*, GraphicSet*>;

    static GraphicRegistry* s_Instance;
    // Shared and never filled: the answer for a canvas without graphics.
    static GraphicSet* s_EmptyList;
    CanvasGraphics* m_Graphics;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static GraphicRegistry* get_instance();

    static void RegisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    // The canvas's set, or the shared empty list; callers only read it.
    static GraphicSet* GetGraphicsForCanvas(Canvas* canvas);
};
}
