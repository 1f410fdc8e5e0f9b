/*
 * Turns a stored number into the position of a fill rect and a handle rect, and turns pointer
 * drags and directional moves back into that number. Input is converted to a candidate value and
 * passed to Assign, which constrains it, stores it, places the parts and then raises the change
 * event. PlaceParts relies on the parents cached by CacheParts, so caching has to come first, as
 * it does in OnEnable and in the rect setters. An animation writes the stored value without
 * passing through Assign, so its callback compares the new value with what the parts still show.
 * The first half registers the types with the managed runtime.
 */
#include "Managed/UIEventsControls/Controls/Slider.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(OrvexEngine::UI::Slider::SliderDirection, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "Slider/SliderDirection")
{
    // m_Direction is a serialized field of this type, so renumbering these values would change the
    // meaning of directions already saved.
    c.EnumValue("LeftToRight", 0);
    c.EnumValue("RightToLeft", 1);
    c.EnumValue("BottomToTop", 2);
    c.EnumValue("TopToBottom", 3);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Slider::SliderChangedEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "Slider/SliderChangedEvent", OrvexEngine::Events::SerializedEvent<float>)
{
    c.DeclaringClass<OrvexEngine::UI::Slider>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::Slider::SliderChangedEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Slider, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Slider", OrvexEngine::UI::Selectable)
{
    using S = OrvexEngine::UI::Slider;
    using namespace OrvexEngine::EventSystems;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Slider", 33);
    c.Implements<IDragHandler>();
    c.Implements<IInitializePotentialDragHandler>();
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    c.Field<&S::m_FillRect>("m_FillRect", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_HandleRect>("m_HandleRect", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Direction>("m_Direction", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_MinValue>("m_MinValue", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_MaxValue>("m_MaxValue", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_WholeNumbers>("m_WholeNumbers", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Value>("m_Value", kFieldFamily).Attribute<SerializeField>();
    c.Field<&S::m_OnValueChanged>("m_OnValueChanged", kFieldPrivate).Attribute<SerializeField>();
    // The fields from here on carry no SerializeField attribute: CacheParts rebuilds the part
    // pointers from the two serialized rects, and each accepted press resets the grab offset.
    c.Field<&S::m_FillImage>("m_FillImage", kFieldPrivate);
    c.Field<&S::m_FillTransform>("m_FillTransform", kFieldPrivate);
    c.Field<&S::m_FillArea>("m_FillArea", kFieldPrivate);
    c.Field<&S::m_HandleTransform>("m_HandleTransform", kFieldPrivate);
    c.Field<&S::m_HandleArea>("m_HandleArea", kFieldPrivate);
    c.Field<&S::m_GrabOffset>("m_GrabOffset", kFieldPrivate);
    c.Constructor<&S::_ctor>();
    c.Method<&S::SetDirection>("SetDirection");
    // Assign has two overloads, so the cast picks the one to register. This one-argument form is a
    // private method, while the form with the notify flag is the virtual one that derived controls
    // can override.
    c.Method<static_cast<void (S::*)(float)>(&S::Assign)>("Assign", kMethodPrivate);
    c.Virtual<&S::Rebuild>("Rebuild");
    c.Virtual<&S::LayoutComplete>("LayoutComplete");
    c.Virtual<&S::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<static_cast<void (S::*)(float, bool)>(&S::Assign)>("Assign", kMethodFamily);
    // The canvas element members are registered under managed names that differ from their C++
    // names here, so renaming the C++ method must leave the string alone.
    c.Virtual<&S::ElementTransform>("get_transform");
    c.Virtual<&S::ElementDestroyed>("IsDestroyed");
    c.Virtual<&S::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&S::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&S::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&S::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Virtual<&S::OnPointerDown>("OnPointerDown");
    c.Virtual<&S::OnDrag>("OnDrag");
    c.Virtual<&S::OnInitializePotentialDrag>("OnInitializePotentialDrag");
    c.Virtual<&S::OnMove>("OnMove");
    c.Virtual<&S::FindLeftNeighbour>("FindLeftNeighbour");
    c.Virtual<&S::FindRightNeighbour>("FindRightNeighbour");
    c.Virtual<&S::FindUpNeighbour>("FindUpNeighbour");
    c.Virtual<&S::FindDownNeighbour>("FindDownNeighbour");
    c.Method<&S::Constrain>("Constrain", kMethodPrivate);
    c.Method<&S::CacheParts>("CacheParts", kMethodPrivate);
    c.Method<&S::PlaceParts>("PlaceParts", kMethodPrivate);
    c.Property<&S::get_fillRect, &S::set_fillRect>("fillRect");
    c.Property<&S::get_handleRect, &S::set_handleRect>("handleRect");
    c.Property<&S::get_direction, &S::set_direction>("direction");
    c.Property<&S::get_minValue, &S::set_minValue>("minValue");
    c.Property<&S::get_maxValue, &S::set_maxValue>("maxValue");
    c.Property<&S::get_wholeNumbers, &S::set_wholeNumbers>("wholeNumbers");
    c.VirtualProperty<&S::get_value, &S::set_value>("value");
    c.Property<&S::get_normalizedValue, &S::set_normalizedValue>("normalizedValue");
    c.Property<&S::get_onValueChanged, &S::set_onValueChanged>("onValueChanged");
    c.Property<&S::get_keyStep>("keyStep", kMethodPrivate);
}

namespace OrvexEngine::UI
{
namespace
{
using EventSystems::AxisEventData;
using EventSystems::InputButton;
using EventSystems::MoveDirection;
using EventSystems::PointerEventData;

// The anchor properties of a driven rect.
constexpr int32_t kDrivenSliderAnchors = 3840;

float SliderAxisOf(Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }

void SetSliderAxis(Vector2& v, int32_t axis, float value)
{
    if (axis == 0)
        v.x = value;
    else
        v.y = value;
}

// The rect transform of the transform's parent, when it has one that is a rect transform.
RectTransform* ParentRectOf(Transform* transform)
{
    Transform* parent = transform->get_parent();
    if (parent == nullptr)
        return nullptr;
    return Component::GetComponent<RectTransform>(parent);
}
}

Slider::SliderChangedEvent* Slider::SliderChangedEvent::New()
{
    auto* event = reinterpret_cast<SliderChangedEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

void Slider::_ctor()
{
    // The slider's own defaults are written before the base constructor runs, so they are already
    // in place if base construction reads them.
    m_MaxValue = 1.0f;
    m_OnValueChanged = SliderChangedEvent::New();
    m_GrabOffset = Vector2{0.0f, 0.0f};
    Selectable::_ctor();
}

// This and AssignVirtual dispatch through the managed virtual table, so an override in a derived
// class takes effect even when the call starts in this class.
float Slider::ValueVirtual() { return xelcor::CallVirtual<&Slider::get_value>(this); }

void Slider::AssignVirtual(float input, bool notify)
{
    xelcor::CallVirtual<static_cast<void (Slider::*)(float, bool)>(&Slider::Assign)>(this, input, notify);
}

void Slider::set_fillRect(RectTransform* value)
{
    // SetReference reports whether the field changed. Assigning the same rect again therefore
    // skips both the caching and the placing.
    if (!PropertySetter::SetReference(m_FillRect, value))
        return;
    CacheParts();
    PlaceParts();
}

void Slider::set_handleRect(RectTransform* value)
{
    if (!PropertySetter::SetReference(m_HandleRect, value))
        return;
    CacheParts();
    PlaceParts();
}

void Slider::set_direction(SliderDirection value)
{
    if (PropertySetter::SetValue(m_Direction, value))
        PlaceParts();
}

// A changed range re-constrains the stored value, and tells the change when there is one.
template <typename T>
void Slider::SetRangeProperty(T& field, T value)
{
    if (!PropertySetter::SetValue(field, value))
        return;
    // The current value is assigned again because the new limits or rounding may no longer admit
    // it. With a value of 8, lowering the maximum from 10 to 5 stores 5 and raises the event.
    AssignVirtual(m_Value, true);
    // Needed even when the value survives, since Assign returns early then. With a value of 5 in 0
    // to 10, raising the maximum to 20 keeps 5 but moves the normalized value from 0.5 to 0.25.
    PlaceParts();
}

void Slider::set_minValue(float value) { SetRangeProperty(m_MinValue, value); }

void Slider::set_maxValue(float value) { SetRangeProperty(m_MaxValue, value); }

void Slider::set_wholeNumbers(bool value) { SetRangeProperty(m_WholeNumbers, value); }

// Rounds on reading as well as in Constrain, because m_Value can be written directly, for instance
// by an animation, without being rounded first.
float Slider::get_value() { return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value; }

float Slider::get_normalizedValue()
{
    // An empty range has no meaningful fraction, so it reads as 0 and the parts sit at the start.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0.0f;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, ValueVirtual());
}

void Slider::set_normalizedValue(float value)
{
    // Maps the fraction back onto the range and stores it through the virtual value setter, so
    // 0.25 in a range of 0 to 10 requests 2.5.
    xelcor::CallVirtual<&Slider::set_value>(this, Mathf::Lerp(m_MinValue, m_MaxValue, value));
}

// One directional move changes the value by 1 with whole numbers, otherwise by a tenth of the
// range: 0.5 for a range of 0 to 5.
float Slider::get_keyStep() { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }

void Slider::SetDirection(SliderDirection direction, bool flipLayout)
{
    // Axis and Reversed are both derived from the direction, so the old answers must be taken
    // before set_direction overwrites it.
    const int32_t oldAxis = Axis();
    const bool oldReversed = Reversed();
    set_direction(direction);
    if (!flipLayout)
        return;
    auto* own = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(get_transform()));
    if (own == nullptr)
        return;
    // A change between horizontal and vertical swaps the layout axes. The mirroring below is a
    // separate test and uses the new axis, so a change of both kinds does the swap first and then
    // the mirror.
    if (Axis() != oldAxis)
        RectTransformUtility::SwapLayoutAxes(own, true, true);
    if (Reversed() != oldReversed)
        RectTransformUtility::MirrorLayoutOnAxis(own, Axis(), true, true);
}

float Slider::Constrain(float input)
{
    // Limits first, then rounds: in a range of 0 to 10 with whole numbers, 12.3 becomes 10 and 3.7
    // becomes 4.
    float constrained = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers)
        constrained = Mathf::Round(constrained);
    return constrained;
}

void Slider::Assign(float input, bool notify)
{
    const float constrained = Constrain(input);
    // An unchanged value neither moves the parts nor raises the event. It also ends the recursion
    // when a listener assigns the same value again, but callers that changed something else must
    // call PlaceParts themselves.
    if (m_Value == constrained)
        return;
    // The value is stored and the parts are placed before the event, so listeners already see the
    // new state.
    m_Value = constrained;
    PlaceParts();
    // The event is reachable by scripts, which may have set it to null.
    if (notify && m_OnValueChanged != nullptr)
        m_OnValueChanged->InvokeWith(constrained);
}

// Resolves the two serialized rects into the pointers the placing and dragging code uses. A null
// m_FillArea or m_HandleArea is how the rest of the class knows that a part is missing or has no
// rect transform as its parent, so this must run again whenever either rect changes.
void Slider::CacheParts()
{
    // The engine's own object test is used instead of a plain null comparison, so a rect that has
    // been destroyed counts as missing too.
    if (OrvexEngine::Object::op_Implicit(m_FillRect))
    {
        m_FillTransform = m_FillRect;
        m_FillImage = Component::GetComponent<Image>(m_FillRect);
        m_FillArea = ParentRectOf(m_FillTransform);
    }
    else
    {
        m_FillArea = nullptr;
        m_FillImage = nullptr;
    }
    if (OrvexEngine::Object::op_Implicit(m_HandleRect))
    {
        m_HandleTransform = m_HandleRect;
        m_HandleArea = ParentRectOf(m_HandleTransform);
    }
    else
        m_HandleArea = nullptr;
}

void Slider::PlaceParts()
{
    // Releases the rects driven by the previous placement before the present ones are added, so a
    // replaced rect does not stay driven.
    m_DrivenTracker.Clear();
    const int32_t axis = Axis();
    if (m_FillArea != nullptr)
    {
        m_DrivenTracker.Add(this, m_FillRect, kDrivenSliderAnchors);
        // Starts from anchors that span the whole parent and then moves one end along the slider's
        // axis. At a normalized value of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
        // reversed. A Filled image keeps the full span and shows the value through its fill amount
        // instead.
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        if (m_FillImage != nullptr && m_FillImage->get_type() == Image::Type::Filled)
            m_FillImage->set_fillAmount(get_normalizedValue());
        else if (Reversed())
            SetSliderAxis(anchorMin, axis, 1.0f - get_normalizedValue());
        else
            SetSliderAxis(anchorMax, axis, get_normalizedValue());
        m_FillRect->set_anchorMin(anchorMin);
        m_FillRect->set_anchorMax(anchorMax);
    }
    if (m_HandleArea != nullptr)
    {
        m_DrivenTracker.Add(this, m_HandleRect, kDrivenSliderAnchors);
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        // Both anchors get the same position along the axis, so the handle is pinned to one point
        // there while still spanning the other axis. A normalized 0.25 puts it at 0.25, or at 0.75
        // when reversed.
        const float position = Reversed() ? 1.0f - get_normalizedValue() : get_normalizedValue();
        SetSliderAxis(anchorMin, axis, position);
        SetSliderAxis(anchorMax, axis, position);
        m_HandleRect->set_anchorMin(anchorMin);
        m_HandleRect->set_anchorMax(anchorMax);
    }
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    CacheParts();
    // Brings a loaded value within the limits without telling listeners, since enabling is not a
    // user change. PlaceParts follows because Assign does nothing for a value that already fits.
    AssignVirtual(m_Value, false);
    PlaceParts();
}

void Slider::OnDisable()
{
    // Gives up the driven anchors while the slider is disabled; OnEnable takes them again through
    // PlaceParts.
    m_DrivenTracker.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    // The callback can arrive while the slider is inactive, and placing then would drive the rects
    // again after OnDisable had released them.
    if (IsActiveVirtual(this))
        PlaceParts();
}

// What the parts show now, read back before an animation's values are placed.
float Slider::NormalizedValueShownByParts()
{
    // Inverts PlaceParts, testing the parts in a matching order: fill amount, fill anchors, then
    // handle anchors. A reversed fill with its minimum anchor at 0.75 reads back as 0.25. Any
    // change to how PlaceParts writes must be mirrored here.
    if (m_FillImage != nullptr && m_FillImage->get_type() == Image::Type::Filled)
        return m_FillImage->get_fillAmount();
    if (m_FillArea != nullptr)
        return Reversed() ? 1.0f - SliderAxisOf(m_FillRect->get_anchorMin(), Axis()) : SliderAxisOf(m_FillRect->get_anchorMax(), Axis());
    if (m_HandleArea != nullptr)
    {
        const float anchor = SliderAxisOf(m_HandleRect->get_anchorMin(), Axis());
        return Reversed() ? 1.0f - anchor : anchor;
    }
    // With no part to read, this is computed from the current value, so the comparison in the
    // animation callback finds no difference and no event is raised.
    return get_normalizedValue();
}

void Slider::OnDidApplyAnimationProperties()
{
    m_Value = Constrain(m_Value);
    // The animation has already overwritten m_Value, so the parts are the remaining record of the
    // previous value. They must be read before PlaceParts moves them.
    const float shownBefore = NormalizedValueShownByParts();
    PlaceParts();
    if (shownBefore != get_normalizedValue() && m_OnValueChanged != nullptr)
        m_OnValueChanged->InvokeWith(m_Value);
}

// Gate shared by press and drag: the slider must be active and interactable, and the event must
// come from the left button.
bool Slider::CanDrag(PointerEventData* eventData)
{
    return IsActiveVirtual(this) && IsInteractableVirtual(this) && eventData->get_button() == InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData* eventData)
{
    if (!CanDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Clears the offset of an earlier grab, so a press beside the handle brings the value straight
    // to the pointer.
    m_GrabOffset = Vector2{0.0f, 0.0f};
    if (m_HandleArea != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->get_position(), eventData->get_enterEventCamera()))
    {
        // Grabbed by the handle: the value keeps still until the pointer moves.
        Vector2 localPoint{};
        // Remembers where on the handle the press landed, in the handle's local space. DragTo
        // subtracts it, which keeps the handle from jumping under the pointer. If the conversion
        // fails the offset stays zero.
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->get_position(),
                                                                     eventData->get_pressEventCamera(), &localPoint))
            m_GrabOffset = localPoint;
        return;
    }
    DragTo(eventData, eventData->get_pressEventCamera());
}

void Slider::OnDrag(PointerEventData* eventData)
{
    if (CanDrag(eventData))
        DragTo(eventData, eventData->get_pressEventCamera());
}

// Without the threshold a drag starts at the first movement, so small adjustments are not
// swallowed.
void Slider::OnInitializePotentialDrag(PointerEventData* eventData) { eventData->set_useDragThreshold(false); }

void Slider::DragTo(PointerEventData* eventData, Camera* camera)
{
    // The handle's parent is the preferred track; a slider with just a fill is dragged along the
    // fill's parent, and one with neither ignores the drag.
    RectTransform* clickRect = m_HandleArea != nullptr ? m_HandleArea : m_FillArea;
    if (clickRect == nullptr)
        return;
    const int32_t axis = Axis();
    const Rect area = clickRect->get_rect();
    const float length = SliderAxisOf(Vector2{area.m_Width, area.m_Height}, axis);
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones, before the division below.
    if (!(length > 0.0f))
        return;
    Vector2 localPoint{};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->get_position(), camera, &localPoint))
        return;
    // The local point is relative to the pivot, so subtracting the rect's minimum measures from
    // its edge. With a width of 200, a minimum of -100, a local x of -40 and a grab offset of 10,
    // this gives 50, hence a fraction of 0.25, or 0.75 when reversed. Points beyond the track
    // clamp to its ends.
    const float along = SliderAxisOf(localPoint, axis) - SliderAxisOf(Vector2{area.m_XMin, area.m_YMin}, axis) -
                        SliderAxisOf(m_GrabOffset, axis);
    const float fraction = Mathf::Clamp01(along / length);
    set_normalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

// Tries to use a move for changing the value and returns false when the move should travel to
// another control instead. That happens when the move runs across the slider's axis or when a
// neighbour exists in its direction.
bool Slider::StepAlongAxis(AxisEventData* eventData)
{
    const bool horizontal = Axis() == 0;
    const float step = get_keyStep();
    float direction = 0.0f;
    switch (eventData->get_moveDir())
    {
        case MoveDirection::Left:
            // The lookup is virtual and so reaches the overrides below, which return null along
            // the slider's own axis under automatic navigation. An explicit neighbour still wins
            // over stepping.
            if (!horizontal || xelcor::CallVirtual<&Selectable::FindLeftNeighbour>(this) != nullptr)
                return false;
            // Reversing flips the sign, so the handle follows the move on screen: Left lowers a
            // normal slider and raises a reversed one.
            direction = Reversed() ? 1.0f : -1.0f;
            break;
        case MoveDirection::Right:
            if (!horizontal || xelcor::CallVirtual<&Selectable::FindRightNeighbour>(this) != nullptr)
                return false;
            direction = Reversed() ? -1.0f : 1.0f;
            break;
        case MoveDirection::Up:
            if (horizontal || xelcor::CallVirtual<&Selectable::FindUpNeighbour>(this) != nullptr)
                return false;
            direction = Reversed() ? -1.0f : 1.0f;
            break;
        case MoveDirection::Down:
            if (horizontal || xelcor::CallVirtual<&Selectable::FindDownNeighbour>(this) != nullptr)
                return false;
            direction = Reversed() ? 1.0f : -1.0f;
            break;
        default: return false;
    }
    // True is returned even when the value is already at its limit and Assign changes nothing, so
    // pressing on at the end keeps the selection on the slider.
    AssignVirtual(ValueVirtual() + direction * step, true);
    return true;
}

void Slider::OnMove(AxisEventData* eventData)
{
    // The base handles whatever was not used as a step, including moves made while the slider is
    // inactive or not interactable.
    if (!IsActiveVirtual(this) || !IsInteractableVirtual(this) || !StepAlongAxis(eventData))
        Selectable::OnMove(eventData);
}

// Along its own axis an automatically navigated slider has no neighbours: moves there step it.
bool Slider::SearchesNeighboursAlong(int32_t axis) { return m_Navigation.m_Mode != Navigation::Mode::Automatic || Axis() != axis; }

// Left and right ask about axis 0, up and down about axis 1. Under automatic navigation a
// horizontal slider therefore hides its left and right neighbours but still offers those above and
// below.
Selectable* Slider::FindLeftNeighbour() { return SearchesNeighboursAlong(0) ? Selectable::FindLeftNeighbour() : nullptr; }

Selectable* Slider::FindRightNeighbour() { return SearchesNeighboursAlong(0) ? Selectable::FindRightNeighbour() : nullptr; }

Selectable* Slider::FindUpNeighbour() { return SearchesNeighboursAlong(1) ? Selectable::FindUpNeighbour() : nullptr; }

Selectable* Slider::FindDownNeighbour() { return SearchesNeighboursAlong(1) ? Selectable::FindDownNeighbour() : nullptr; }
}
