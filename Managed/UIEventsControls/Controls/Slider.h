#pragma once

// A value between a minimum and a maximum (whole numbers on request), shown by the anchors of a
// fill rect and of a handle rect inside their parents (or by the fill amount of a filled image),
// dragged by the pointer and stepped by navigation moves along its axis. The slider drives those
// anchors; it writes them on every change of value, direction or parts, and only then.

#include <cstdint>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"

namespace OrvexEngine
{
struct Camera;
}

namespace OrvexEngine::UI
{
struct Slider : Selectable
{
    enum class SliderDirection : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };

    struct SliderChangedEvent : Events::SerializedEvent<float>
    {
        XELCOR_MANAGED_CLASS();
        static SliderChangedEvent* New();
    };

    RectTransform* m_FillRect;
    RectTransform* m_HandleRect;
    SliderDirection m_Direction;
    float m_MinValue;
    float m_MaxValue;
    bool m_WholeNumbers;
    float m_Value;
    SliderChangedEvent* m_OnValueChanged;
    Image* m_FillImage;
    Transform* m_FillTransform;
    RectTransform* m_FillArea;
    Transform* m_HandleTransform;
    RectTransform* m_HandleArea;
    Vector2 m_GrabOffset;
    DrivenPropertiesTracker m_DrivenTracker;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    RectTransform* get_fillRect() { return m_FillRect; }
    void set_fillRect(RectTransform* value);
    RectTransform* get_handleRect() { return m_HandleRect; }
    void set_handleRect(RectTransform* value);
    SliderDirection get_direction() { return m_Direction; }
    void set_direction(SliderDirection value);
    float get_minValue() { return m_MinValue; }
    void set_minValue(float value);
    float get_maxValue() { return m_MaxValue; }
    void set_maxValue(float value);
    bool get_wholeNumbers() { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    float get_normalizedValue();
    void set_normalizedValue(float value);
    SliderChangedEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(SliderChangedEvent* value) { m_OnValueChanged = value; }
    float get_keyStep();

    void SetDirection(SliderDirection direction, bool flipLayout);
    void Assign(float input) { AssignVirtual(input, true); }

    // The virtual slots, in order: a subclass may change how values are read, stored and told.
    float get_value();
    void set_value(float value) { AssignVirtual(value, true); }
    void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    void Assign(float input, bool notify);

    bool ElementDestroyed() { return IsDestroyed(); }
    Transform* ElementTransform() { return get_transform(); }

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange();
    void OnDidApplyAnimationProperties();

    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    void OnMove(EventSystems::AxisEventData* eventData);
    Selectable* FindLeftNeighbour();
    Selectable* FindRightNeighbour();
    Selectable* FindUpNeighbour();
    Selectable* FindDownNeighbour();

    float Constrain(float input);
    void CacheParts();
    void PlaceParts();

private:
    int32_t Axis() { return int32_t(m_Direction) < 2 ? 0 : 1; }
    bool Reversed() { return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom; }
    float ValueVirtual();
    void AssignVirtual(float input, bool notify);
    bool CanDrag(EventSystems::PointerEventData* eventData);
    void DragTo(EventSystems::PointerEventData* eventData, Camera* camera);
    // Steps the value when the move runs along the slider's axis and finds no neighbour there.
    bool StepAlongAxis(EventSystems::AxisEventData* eventData);
    float NormalizedValueShownByParts();
    bool SearchesNeighboursAlong(int32_t axis);
    template <typename T>
    void SetRangeProperty(T& field, T value);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Slider::SliderDirection);
