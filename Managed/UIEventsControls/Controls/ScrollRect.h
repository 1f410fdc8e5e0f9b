#pragma once

// Moves a content rect inside a view rect: by drag, scroll wheel, scrollbars or code. It keeps the
// content in line with the view (freely, with an elastic pull and spring back, or clamped),
// carries a released fling on with decaying inertia, reports the position as a normalised pair,
// drives up to two scrollbars, hides bars that are not needed and may give their room back to
// the view. It takes part in the canvas rebuild and lays out its view and bars, but never asks
// its parent's layout for room.

#include <cstdint>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"

namespace OrvexEngine::EventSystems
{
struct PointerEventData;
}

namespace OrvexEngine::UI
{
struct Scrollbar;

struct ScrollRect : EventSystems::UIBehaviour
{
    enum class MovementType : int32_t
    {
        Unrestricted = 0,
        Elastic = 1,
        Clamped = 2,
    };
    enum class BarVisibility : int32_t
    {
        Permanent = 0,
        AutoHide = 1,
        AutoHideAndExpandView = 2,
    };

    struct ScrollRectChangedEvent : Events::SerializedEvent<Vector2>
    {
        XELCOR_MANAGED_CLASS();
        static ScrollRectChangedEvent* New();
    };

    RectTransform* m_Content;
    bool m_Horizontal;
    bool m_Vertical;
    MovementType m_MovementType;
    float m_Elasticity;
    bool m_Inertia;
    float m_DecelerationRate;
    float m_ScrollSensitivity;
    RectTransform* m_Viewport;
    Scrollbar* m_HorizontalScrollbar;
    Scrollbar* m_VerticalScrollbar;
    BarVisibility m_HorizontalBarVisibility;
    BarVisibility m_VerticalBarVisibility;
    float m_HorizontalScrollbarSpacing;
    float m_VerticalScrollbarSpacing;
    ScrollRectChangedEvent* m_OnValueChanged;
    Vector2 m_DragStartCursor;
    Vector2 m_DragStartPosition;
    RectTransform* m_ViewCache;
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity;
    bool m_Dragging;
    Vector2 m_LastPosition;
    Bounds m_LastContentBounds;
    Bounds m_LastViewBounds;
    bool m_LayoutDone;
    bool m_HorizontalExpands;
    bool m_VerticalExpands;
    float m_HorizontalBarHeight;
    float m_VerticalBarWidth;
    RectTransform* m_RectCache;
    RectTransform* m_HorizontalBarRect;
    RectTransform* m_VerticalBarRect;
    DrivenPropertiesTracker m_DrivenTracker;
    System::SZArray<Vector3>* m_Corners;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    RectTransform* get_content() { return m_Content; }
    void set_content(RectTransform* value) { m_Content = value; }
    bool get_horizontal() { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool get_vertical() { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    MovementType get_movementType() { return m_MovementType; }
    void set_movementType(MovementType value) { m_MovementType = value; }
    float get_elasticity() { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool get_inertia() { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float get_decelerationRate() { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float get_scrollSensitivity() { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    RectTransform* get_viewport() { return m_Viewport; }
    void set_viewport(RectTransform* value);
    Scrollbar* get_horizontalScrollbar() { return m_HorizontalScrollbar; }
    void set_horizontalScrollbar(Scrollbar* value);
    Scrollbar* get_verticalScrollbar() { return m_VerticalScrollbar; }
    void set_verticalScrollbar(Scrollbar* value);
    BarVisibility get_horizontalBarVisibility() { return m_HorizontalBarVisibility; }
    void set_horizontalBarVisibility(BarVisibility value);
    BarVisibility get_verticalBarVisibility() { return m_VerticalBarVisibility; }
    void set_verticalBarVisibility(BarVisibility value);
    float get_horizontalScrollbarSpacing() { return m_HorizontalScrollbarSpacing; }
    void set_horizontalScrollbarSpacing(float value);
    float get_verticalScrollbarSpacing() { return m_VerticalScrollbarSpacing; }
    void set_verticalScrollbarSpacing(float value);
    ScrollRectChangedEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollRectChangedEvent* value) { m_OnValueChanged = value; }
    Vector2 get_velocity() { return m_Velocity; }
    void set_velocity(Vector2 value) { m_Velocity = value; }
    // The viewport, else the own rect; looked up once and kept until the viewport is set again.
    RectTransform* get_viewRect();
    RectTransform* get_rectTransform();

    Vector2 get_normalizedPosition() { return Vector2{get_horizontalNormalizedPosition(), get_verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 value);
    float get_horizontalNormalizedPosition() { return NormalizedAxis(0); }
    void set_horizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    float get_verticalNormalizedPosition() { return NormalizedAxis(1); }
    void set_verticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }
    // The scrollbars' listeners.
    void OnHorizontalBarChanged(float value) { SetNormalizedAxis(value, 0); }
    void OnVerticalBarChanged(float value) { SetNormalizedAxis(value, 1); }

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange() { SetDirty(); }
    bool IsActive();
    void LateUpdate();

    // The layout element: no opinion on any size.
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return -1.0f; }
    float get_preferredWidth() { return -1.0f; }
    float get_flexibleWidth() { return -1.0f; }
    float get_minHeight() { return -1.0f; }
    float get_preferredHeight() { return -1.0f; }
    float get_flexibleHeight() { return -1.0f; }
    int32_t get_layoutPriority() { return -1; }
    // The layout controller: the view and the bars.
    void SetLayoutHorizontal();
    void SetLayoutVertical();

    // The virtual slots, in order.
    void Rebuild(CanvasUpdate executing);
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    void StopMotion() { m_Velocity = Vector2::get_zero(); }
    void OnScroll(EventSystems::PointerEventData* eventData);
    void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    void OnBeginDrag(EventSystems::PointerEventData* eventData);
    void OnEndDrag(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    void MoveContentTo(Vector2 position);

    bool ElementDestroyed() { return IsDestroyed(); }
    Transform* ElementTransform() { return get_transform(); }

    // How far the content would have to move to line up with the view after moving by delta.
    Vector2 OffsetToFit(Vector2 delta);
    // The elastic pull for a stretch past the edge: grows with the stretch, below one view size.
    static float ElasticPull(float overStretching, float viewSize);

private:
    void MeasureBounds();
    Bounds ContentBoundsInView();
    void MeasureRawBounds();
    void RememberState();
    void PushToBars(Vector2 offset);
    float NormalizedAxis(int32_t axis);
    void SetNormalizedAxis(float value, int32_t axis);
    void MoveContentToVirtual(Vector2 position);
    void StepTowardsRest(Vector2& position, Vector2 offset, float deltaTime);
    void MeasureDragVelocity(float deltaTime);
    void ReportIfChanged(Vector2 offset);
    bool ScrollingNeeded(int32_t axis);
    void CacheBars();
    void ShowOrHideBars();
    void ShowBarIfNeeded(Scrollbar* bar, BarVisibility visibility, int32_t axis);
    void LayOutBars();
    void ShrinkViewFor(int32_t barAxis);
    void ReplaceBar(Scrollbar*& bar, Scrollbar* value, int32_t axis);
    void ListenToBar(Scrollbar* bar, int32_t axis);
    void StopListeningToBar(Scrollbar* bar, int32_t axis);
    void SetDirty();
    void MarkCachesDirty();
    void ForceLayoutIfPending();
    bool IsActiveVirtual() { return UIBehaviour::IsActiveVirtual(this); }
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::ScrollRect::MovementType);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::ScrollRect::BarVisibility);
