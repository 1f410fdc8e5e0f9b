#pragma once

// OrvexEngine.RectTransform, the layout transform of the user interface, and
// RectTransformUtility, which maps screen points onto rectangles and mirrors or transposes
// layouts. The native rect transform holds the values; corners, offsets, edge placement,
// projection and mirroring are computed here.

#include <cstdint>

#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct Camera;
struct Canvas;

struct RectTransform : Transform
{
    struct ReapplyDrivenProperties : System::TypedDelegate<ReapplyDrivenProperties, void(RectTransform*)>
    {
        XELCOR_MANAGED_CLASS();
    };

    XELCOR_MANAGED_CLASS();

    static ReapplyDrivenProperties* s_ReapplyDrivenProperties;
    static void add_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    static void remove_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    // Called by the engine after a rect transform was loaded and when it is deactivated.
    static void SendReapplyDrivenProperties(RectTransform* driven);

    Rect get_rect();
    Vector2 get_anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 get_anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 get_anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Vector2 get_sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 get_pivot();
    void set_pivot(Vector2 value);
    void set_edgeOffsetMin(Vector2 value);
    void set_edgeOffsetMax(Vector2 value);

    // Clockwise from the lower left; an array shorter than 4 is left alone with an error.
    void GetLocalCorners(System::SZArray<Vector3>* fourCornersArray);
    void GetWorldCorners(System::SZArray<Vector3>* fourCornersArray);
    // Edge codes: 0 left, 1 right, 2 top, 3 bottom; any other counts as left.
    void PlaceAgainstParentEdge(int32_t edge, float inset, float size);
    // Axis 0 is x, 1 is y; another raises IndexOutOfRangeException before anything is written.
    void SetSizeAlongAxis(int32_t axis, float size);
    // Private to scripts: the parent's rectangle size when the parent is a live rect transform, else zero.
    Vector2 ParentRectSize();
};

// Records which properties a layout drives; nothing in this system keeps that record.
struct DrivenPropertiesTracker
{
    XELCOR_MANAGED_CLASS();

    void Add(Object*, RectTransform*, int32_t) {}
    void Clear() {}
};

struct RectTransformUtility : System::Object
{
    XELCOR_MANAGED_CLASS();

    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam);
    // For callers that test many points against the same rects without a camera: the box
    // outside which, by more than the test's margin, no point is inside the rect, and the
    // corners' magnitude that margin grows with (false for a rect that is gone). Right while
    // GetTransformChangeVersion gives the same count.
    static bool GetScreenPointTestBox(RectTransform* rect, Vector2* min, Vector2* max, float* cornerMagnitude);
    static uint64_t GetTransformChangeVersion();
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam, Vector3* worldPoint);
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam, Vector2* localPoint);
    // Without a live camera: from (x, y, -100) straight along +z.
    static Ray ScreenPointToRay(Camera* cam, Vector2 screenPos);
    static void MirrorLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive);
    static void SwapLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);
    // Snapped to the canvas's pixel grid on a screen-space canvas; unchanged on a world-space one.
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
    // Private to scripts.
    static Vector2 Transposed(Vector2 input) { return Vector2{input.y, input.x}; }
};
}
