#pragma once

// A bar whose handle slides inside its parent rect: a normalised value 0..1 (optionally in a few
// steps) places the handle, a handle size 0..1 gives its length. It follows drags, steps on moves
// along its axis, and while pressed beside the handle pages one handle size a frame toward the
// pointer.

#include <cstdint>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine::UI
{
struct Scrollbar : Selectable
{
    enum class ScrollbarDirection : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };

    struct ScrollbarChangedEvent : Events::SerializedEvent<float>
    {
        XELCOR_MANAGED_CLASS();
        static ScrollbarChangedEvent* New();
    };

    RectTransform* m_HandleRect;
    ScrollbarDirection m_Direction;
    float m_Value;
    float m_Size;
    int32_t m_NumberOfSteps;
    ScrollbarChangedEvent* m_OnValueChanged;
    RectTransform* m_SlidingArea;
    Vector2 m_GrabOffset;
    DrivenPropertiesTracker m_DrivenTracker;
    Coroutine* m_RepeatRoutine;
    bool m_PressedNotDragging;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    RectTransform* get_handleRect() { return m_HandleRect; }
    void set_handleRect(RectTransform* value);
    ScrollbarDirection get_direction() { return m_Direction; }
    void set_direction(ScrollbarDirection value);
    // The stored value, quantised to the steps when there are more than one.
    float get_value();
    void set_value(float value) { Assign(value, true); }
    float get_size() { return m_Size; }
    void set_size(float value);
    int32_t get_numberOfSteps() { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    ScrollbarChangedEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollbarChangedEvent* value) { m_OnValueChanged = value; }
    float get_keyStep() { return m_NumberOfSteps > 1 ? 1.0f / float(m_NumberOfSteps - 1) : 0.1f; }

    // Sets the direction; with flipLayout, the bar's own rect is transposed when the axis
    // changed and mirrored when the reversed state did.
    void SetDirection(ScrollbarDirection direction, bool flipLayout);
    void Assign(float input, bool notify);

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange();

    void OnBeginDrag(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnPointerUp(EventSystems::PointerEventData* eventData);
    void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    void OnMove(EventSystems::AxisEventData* eventData);
    // Along the bar's own axis, automatic navigation finds nobody: moves change the value.
    Selectable* FindLeftNeighbour();
    Selectable* FindRightNeighbour();
    Selectable* FindUpNeighbour();
    Selectable* FindDownNeighbour();

    // The canvas element's members: nothing to rebuild.
    void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    bool ElementDestroyed() { return IsDestroyed(); }
    Transform* ElementTransform() { return get_transform(); }

private:
    int32_t Axis() { return int32_t(m_Direction) >= int32_t(ScrollbarDirection::BottomToTop) ? 1 : 0; }
    bool Reversed() { return m_Direction == ScrollbarDirection::RightToLeft || m_Direction == ScrollbarDirection::TopToBottom; }
    // The handle and its sliding area both still exist.
    bool HasParts();
    bool CanDrag(EventSystems::PointerEventData* eventData);
    void CacheParts();
    void PlaceParts();
    void DragTo(EventSystems::PointerEventData* eventData);
    // One page toward the pointer when it is beside the handle.
    void PageTowards(EventSystems::PointerEventData* eventData);
    void StepBy(float step);

    XELCOR_ITERATOR static xelcor::Iterator RepeatPageStep(Scrollbar* scrollbar, EventSystems::PointerEventData* eventData);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Scrollbar::ScrollbarDirection);
