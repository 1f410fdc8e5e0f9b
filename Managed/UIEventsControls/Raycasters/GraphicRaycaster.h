#pragma once

// Finds the UI graphics of one canvas under a pointer: the canvas's enabled graphics that are
// drawn, raycast targets and under the point (and let through by the filters above them),
// front to back by depth. On a canvas drawn by a camera, graphics that face away, lie behind
// the camera or behind a blocking physics object are passed over.

#include <cstdint>

#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"

namespace OrvexEngine
{
struct Canvas;
}

namespace OrvexEngine::UI
{
struct Graphic;
}

namespace OrvexEngine::UI
{
struct GraphicRaycaster : EventSystems::BaseRaycaster
{
    enum class BlockingObjects : int32_t
    {
        None = 0,
        TwoD = 1,
        ThreeD = 2,
        All = 3,
    };
    using GraphicList = System::Collections::Generic::List<Graphic*>;

    bool m_IgnoreReversedGraphics;
    BlockingObjects m_BlockingObjects;
    int32_t m_BlockingMask;
    Canvas* m_Canvas;
    GraphicList* m_RaycastResults;

    static GraphicList* s_SortedGraphics;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    bool get_ignoreReversedGraphics() { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects get_blockingObjects() { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }
    Canvas* get_canvas();
    int32_t get_sortOrderPriority();
    int32_t get_renderOrderPriority();
    Camera* get_eventCamera();
    void Raycast(EventSystems::PointerEventData* eventData, ResultList* resultAppendList);

    // The canvas's graphics under the point, greatest depth first, appended to results.
    static void Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results);
    static GraphicList* SortedGraphics();

private:
    bool IsOverlay();
    static bool IsHitAt(Graphic* graphic, Vector2 pointerPosition, Camera* eventCamera);
    float BlockingDistance(Camera* eventCamera, Ray ray);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::GraphicRaycaster::BlockingObjects);
