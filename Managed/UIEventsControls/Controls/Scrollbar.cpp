/*
 * Keeps a normalised value and a handle size, and shows them by setting the handle's anchors
 * inside its parent rect. Drags, page presses and moves along the axis meet in Assign, which
 * clamps the value, places the handle and then tells the listeners; size and direction changes go
 * straight to PlaceParts. CacheParts has to find the sliding area before anything can be placed or
 * dragged, and HasParts makes the rest back out while a part is gone. Pointer handlers share a
 * flag with a coroutine: the press raises it and starts the paging, and a drag, release or disable
 * lowers it to end the paging.
 */
#include "Managed/UIEventsControls/Controls/Scrollbar.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

// The numbers must match the C++ enum, and they are what a stored m_Direction holds. Axis() takes
// everything from BottomToTop up as vertical, so the order matters too.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::Scrollbar::ScrollbarDirection, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "Scrollbar/ScrollbarDirection")
{
    c.EnumValue("LeftToRight", 0);
    c.EnumValue("RightToLeft", 1);
    c.EnumValue("BottomToTop", 2);
    c.EnumValue("TopToBottom", 3);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Scrollbar::ScrollbarChangedEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "Scrollbar/ScrollbarChangedEvent", OrvexEngine::Events::SerializedEvent<float>)
{
    c.DeclaringClass<OrvexEngine::UI::Scrollbar>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::Scrollbar::ScrollbarChangedEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Scrollbar, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Scrollbar", OrvexEngine::UI::Selectable)
{
    using S = OrvexEngine::UI::Scrollbar;
    using namespace OrvexEngine::EventSystems;
    using OrvexEngine::SerializeField;
    using OrvexEngine::ValueRangeAttribute;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Scrollbar", 34);
    c.Implements<IBeginDragHandler>();
    c.Implements<IDragHandler>();
    c.Implements<IInitializePotentialDragHandler>();
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    c.Field<&S::m_HandleRect>("m_HandleRect", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Direction>("m_Direction", kFieldPrivate).Attribute<SerializeField>();
    // The range attributes only describe the field. Assign and set_size do the clamping in code,
    // while set_numberOfSteps stores any integer it is given; counts of 1 or less mean a
    // continuous value.
    c.Field<&S::m_Value>("m_Value", kFieldPrivate).Attribute<SerializeField>().Attribute<ValueRangeAttribute>(0.0f, 1.0f);
    c.Field<&S::m_Size>("m_Size", kFieldPrivate).Attribute<SerializeField>().Attribute<ValueRangeAttribute>(0.0f, 1.0f);
    c.Field<&S::m_NumberOfSteps>("m_NumberOfSteps", kFieldPrivate).Attribute<SerializeField>().Attribute<ValueRangeAttribute>(0.0f, 11.0f);
    c.Field<&S::m_OnValueChanged>("m_OnValueChanged", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_SlidingArea>("m_SlidingArea", kFieldPrivate);
    c.Field<&S::m_GrabOffset>("m_GrabOffset", kFieldPrivate);
    c.Field<&S::m_RepeatRoutine>("m_RepeatRoutine", kFieldPrivate);
    c.Field<&S::m_PressedNotDragging>("m_PressedNotDragging", kFieldPrivate);
    c.Constructor<&S::_ctor>();
    c.Method<&S::get_keyStep>("get_keyStep", kMethodPrivate);
    c.Method<&S::SetDirection>("SetDirection");
    c.Method<&S::Assign>("Assign", kMethodFamily);
    c.Virtual<&S::Rebuild>("Rebuild");
    // This and ElementDestroyed are registered under the names the canvas element interface uses,
    // and forward to the inherited members of those names.
    c.Virtual<&S::ElementTransform>("get_transform");
    c.Virtual<&S::LayoutComplete>("LayoutComplete");
    c.Virtual<&S::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<&S::ElementDestroyed>("IsDestroyed");
    c.Virtual<&S::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&S::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&S::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&S::OnBeginDrag>("OnBeginDrag");
    c.Virtual<&S::OnDrag>("OnDrag");
    c.Virtual<&S::OnPointerDown>("OnPointerDown");
    c.Virtual<&S::OnPointerUp>("OnPointerUp");
    c.Virtual<&S::OnInitializePotentialDrag>("OnInitializePotentialDrag");
    c.Virtual<&S::OnMove>("OnMove");
    c.Virtual<&S::FindLeftNeighbour>("FindLeftNeighbour");
    c.Virtual<&S::FindRightNeighbour>("FindRightNeighbour");
    c.Virtual<&S::FindUpNeighbour>("FindUpNeighbour");
    c.Virtual<&S::FindDownNeighbour>("FindDownNeighbour");
    c.Property<&S::get_handleRect, &S::set_handleRect>("handleRect");
    c.Property<&S::get_direction, &S::set_direction>("direction");
    c.Property<&S::get_value, &S::set_value>("value");
    c.Property<&S::get_size, &S::set_size>("size");
    c.Property<&S::get_numberOfSteps, &S::set_numberOfSteps>("numberOfSteps");
    c.Property<&S::get_onValueChanged, &S::set_onValueChanged>("onValueChanged");
}

namespace OrvexEngine::UI
{
namespace
{
using EventSystems::AxisEventData;
using EventSystems::InputButton;
using EventSystems::MoveDirection;
using EventSystems::PointerEventData;

// The handle's anchors.
constexpr int32_t kDrivenHandleAnchors = 3840;

// Uses the engine's own conversion instead of a pointer test, because a reference can outlive the
// object it names; a destroyed rect counts as missing.
bool IsLiveBarPart(RectTransform* rect) { return OrvexEngine::Object::op_Implicit(rect); }

float BarAxisOf(Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }

void SetBarAxisOf(Vector2& v, int32_t axis, float value)
{
    if (axis == 0)
        v.x = value;
    else
        v.y = value;
}
}

Scrollbar::ScrollbarChangedEvent* Scrollbar::ScrollbarChangedEvent::New()
{
    auto* event = reinterpret_cast<ScrollbarChangedEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

// The bar's own fields are set before the base constructor runs, the order C# gives to field
// initialisers.
void Scrollbar::_ctor()
{
    m_Size = 0.2f;
    m_OnValueChanged = ScrollbarChangedEvent::New();
    m_GrabOffset = Vector2::get_zero();
    Selectable::_ctor();
}

void Scrollbar::set_handleRect(RectTransform* value)
{
    if (!PropertySetter::SetReference(m_HandleRect, value))
        return;
    // The sliding area is the new handle's parent, so it must be looked up before placing. A
    // handle moved to another parent later is not noticed until the bar is enabled again or gets
    // another handle.
    CacheParts();
    PlaceParts();
}

// The value stays as it is and no event is raised; only the handle moves, for example from the
// left end to the right end at value 0 when LeftToRight becomes RightToLeft.
void Scrollbar::set_direction(ScrollbarDirection value)
{
    if (PropertySetter::SetValue(m_Direction, value))
        PlaceParts();
}

float Scrollbar::get_value()
{
    if (m_NumberOfSteps <= 1)
        return m_Value;
    // N steps have N - 1 intervals between them. With 5 steps a raw 0.3 becomes 1.2 intervals,
    // rounds to 1 and reads as 0.25; m_Value itself keeps the 0.3.
    const float intervals = float(m_NumberOfSteps - 1);
    return Mathf::Round(m_Value * intervals) / intervals;
}

void Scrollbar::set_size(float value)
{
    // Clamping comes before the comparison, so asking for 1.5 when the size is already 1 changes
    // nothing.
    if (PropertySetter::SetValue(m_Size, Mathf::Clamp01(value)))
        PlaceParts();
}

void Scrollbar::set_numberOfSteps(int32_t value)
{
    if (!PropertySetter::SetValue(m_NumberOfSteps, value))
        return;
    // Feeds the raw value through again so that a new rounding is reported: a raw 0.3 that gets 5
    // steps now reads 0.25 and raises the event.
    Assign(m_Value, true);
    // Still needed after Assign, which returns early when the raw value equals the new reading.
    // Going from 3 steps to none with a raw 0.3 is such a case, yet the handle has to move from
    // 0.5 to 0.3.
    PlaceParts();
}

void Scrollbar::SetDirection(ScrollbarDirection direction, bool flipLayout)
{
    // The old axis and sense have to be read before the direction changes, as both are derived
    // from m_Direction.
    const int32_t oldAxis = Axis();
    const bool oldReversed = Reversed();
    set_direction(direction);
    if (!flipLayout)
        return;
    auto* ownRect = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(get_transform()));
    if (Axis() != oldAxis)
        RectTransformUtility::SwapLayoutAxes(ownRect, true, true);
    // Mirrors along the new axis, after any swap. LeftToRight to TopToBottom changes both the axis
    // and the sense, so the rect is first transposed and then mirrored vertically.
    if (Reversed() != oldReversed)
        RectTransformUtility::MirrorLayoutOnAxis(ownRect, Axis(), true, true);
}

// The stored raw value is compared with the quantised new one, so giving a value between two
// steps reports its step every time.
void Scrollbar::Assign(float input, bool notify)
{
    const float previous = m_Value;
    m_Value = Mathf::Clamp01(input);
    // An unchanged value leaves the handle alone too, which is why callers that need it placed in
    // any case, such as OnEnable, call PlaceParts themselves.
    if (previous == get_value())
        return;
    // The value is stored and the handle placed before the event goes out, so a listener that
    // reads the bar or assigns to it again finds it up to date.
    PlaceParts();
    // The event is a property a script may have cleared.
    if (notify && m_OnValueChanged != nullptr)
        m_OnValueChanged->InvokeWith(get_value());
}

bool Scrollbar::HasParts() { return IsLiveBarPart(m_SlidingArea) && IsLiveBarPart(m_HandleRect); }

void Scrollbar::CacheParts()
{
    // Cleared first, so that a missing handle, or one whose parent is not a RectTransform, leaves
    // no stale area behind and HasParts answers false.
    m_SlidingArea = nullptr;
    if (IsLiveBarPart(m_HandleRect))
        m_SlidingArea = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(m_HandleRect->get_parent()));
}

void Scrollbar::PlaceParts()
{
    // Cleared before the check for parts, so a handle that was replaced or lost is released even
    // when there is nothing new to place.
    m_DrivenTracker.Clear();
    if (!HasParts())
        return;
    m_DrivenTracker.Add(this, m_HandleRect, kDrivenHandleAnchors);
    Vector2 anchorMin = Vector2::get_zero();
    Vector2 anchorMax = Vector2::get_one();
    const float size = m_Size;
    // The handle can travel over what its own length leaves free. Value 0.25 with size 0.2 gives a
    // movement of 0.2 and anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed; value 1 ends exactly at
    // the edge. Across the axis the anchors stay 0 to 1, so the handle fills the bar's thickness.
    const float movement = get_value() * (1.0f - size);
    const int32_t axis = Axis();
    if (Reversed())
    {
        SetBarAxisOf(anchorMin, axis, 1.0f - movement - size);
        SetBarAxisOf(anchorMax, axis, 1.0f - movement);
    }
    else
    {
        SetBarAxisOf(anchorMin, axis, movement);
        SetBarAxisOf(anchorMax, axis, movement + size);
    }
    m_HandleRect->set_anchorMin(anchorMin);
    m_HandleRect->set_anchorMax(anchorMax);
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    CacheParts();
    // Brings a stored value into 0..1 without telling the listeners, since enabling is not a
    // change made by the user.
    Assign(m_Value, false);
    PlaceParts();
}

// A press that ends while the bar is disabled never reaches its release: the page repeat stops
// here rather than paging a disabled bar until the next press.
void Scrollbar::OnDisable()
{
    m_PressedNotDragging = false;
    m_DrivenTracker.Clear();
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    UIBehaviour::OnRectTransformDimensionsChange();
    // An inactive bar must not be placed: PlaceParts would take hold of the handle's anchors again
    // after OnDisable has let them go.
    if (IsActiveVirtual(this))
        PlaceParts();
}

bool Scrollbar::CanDrag(PointerEventData* eventData)
{
    return IsActiveVirtual(this) && IsInteractableVirtual(this) && eventData->get_button() == InputButton::Left;
}

void Scrollbar::OnBeginDrag(PointerEventData* eventData)
{
    // Lowered before the checks, so paging ends even when the drag itself is then refused.
    m_PressedNotDragging = false;
    if (!CanDrag(eventData) || !HasParts())
        return;
    // A drag that starts beside the handle keeps a zero offset, which brings the handle's centre
    // to the pointer. One that starts on the handle remembers the distance from its centre, so the
    // handle does not jump when grabbed.
    m_GrabOffset = Vector2::get_zero();
    const Vector2 position = eventData->get_position();
    if (!RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, position, eventData->get_enterEventCamera()))
        return;
    Vector2 local{};
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, position, eventData->get_pressEventCamera(), &local))
        m_GrabOffset = Vector2::op_Subtraction(local, m_HandleRect->get_rect().get_center());
}

void Scrollbar::OnDrag(PointerEventData* eventData)
{
    if (CanDrag(eventData) && HasParts())
        DragTo(eventData);
}

void Scrollbar::DragTo(PointerEventData* eventData)
{
    if (eventData->get_button() != InputButton::Left || !HasParts())
        return;
    Vector2 local{};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_SlidingArea, eventData->get_position(), eventData->get_pressEventCamera(),
                                                                  &local))
        return;
    Rect area = m_SlidingArea->get_rect();
    const Vector2 grabbed = Vector2::op_Subtraction(Vector2::op_Subtraction(local, m_GrabOffset), area.get_position());
    // A rect's size is the span between its anchors plus sizeDelta, so this difference is the
    // anchored span alone. Taking half of it from the wanted centre gives the lower corner of that
    // span.
    const Vector2 handleSlack = Vector2::op_Subtraction(m_HandleRect->get_rect().get_size(), m_HandleRect->get_sizeDelta());
    const Vector2 corner = Vector2::op_Subtraction(grabbed, Vector2::op_Multiply(handleSlack, 0.5f));
    // The length the handle can travel. In an area 100 wide with size 0.2 it is 80; a pointer at
    // 50 with no grab offset puts the corner at 40, and 40 / 80 gives value 0.5.
    const float remaining = BarAxisOf(area.get_size(), Axis()) * (1.0f - m_Size);
    // A handle as long as the area has nowhere to go, and dividing by the remaining length would
    // fail.
    if (remaining <= 0.0f)
        return;
    switch (m_Direction)
    {
        case ScrollbarDirection::LeftToRight: Assign(corner.x / remaining, true); break;
        // Reversed bars count from the far end: a corner at 20 of 80 reads as 0.75. Pointers
        // beyond either end give values outside 0..1, which Assign clamps.
        case ScrollbarDirection::RightToLeft: Assign(1.0f - corner.x / remaining, true); break;
        case ScrollbarDirection::BottomToTop: Assign(corner.y / remaining, true); break;
        case ScrollbarDirection::TopToBottom: Assign(1.0f - corner.y / remaining, true); break;
        default: break;
    }
}

void Scrollbar::OnPointerDown(PointerEventData* eventData)
{
    if (!CanDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Must be set before the coroutine starts, because its loop tests the flag before doing
    // anything.
    m_PressedNotDragging = true;
    m_RepeatRoutine = StartCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(RepeatPageStep(this, eventData))));
}

void Scrollbar::OnPointerUp(PointerEventData* eventData)
{
    Selectable::OnPointerUp(eventData);
    // The coroutine sees this at its next loop test, so it ends on its next turn and not within
    // this call.
    m_PressedNotDragging = false;
}

// With no threshold, the drag begins without the pointer first having to travel a minimum
// distance.
void Scrollbar::OnInitializePotentialDrag(PointerEventData* eventData) { eventData->set_useDragThreshold(false); }

void Scrollbar::PageTowards(PointerEventData* eventData)
{
    if (!HasParts())
        return;
    const Vector2 position = eventData->get_position();
    // Paging pauses once the handle lies under the pointer. The loop keeps running, so it goes on
    // if the pointer moves off the handle during the same press.
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, position, eventData->get_enterEventCamera()))
        return;
    Vector2 local{};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, position, eventData->get_pressEventCamera(), &local))
        return;
    if (BarAxisOf(local, Axis()) < 0.0f)
        Assign(get_value() - m_Size, true);
    else
        Assign(get_value() + m_Size, true);
}

// Pages at once, then at the end of every frame while the press lasts and no drag has begun.
XELCOR_ITERATOR xelcor::Iterator Scrollbar::RepeatPageStep(Scrollbar* scrollbar, PointerEventData* eventData)
{
    while (scrollbar->m_PressedNotDragging)
    {
        scrollbar->PageTowards(eventData);
        // The wait hands control back to the engine; without it the loop would never let the
        // release that lowers the flag come through.
        co_yield reinterpret_cast<XelcorObject*>(xelcor::New<WaitForEndOfFrame>());
    }
    if (scrollbar->m_RepeatRoutine != nullptr)
        scrollbar->StopCoroutine(scrollbar->m_RepeatRoutine);
}

// Starts from the quantised value, so with 5 steps a raw 0.3 moves from 0.25 to 0.5 and lands on a
// step.
void Scrollbar::StepBy(float step) { Assign(get_value() + step, true); }

void Scrollbar::OnMove(AxisEventData* eventData)
{
    if (!IsActiveVirtual(this) || !IsInteractableVirtual(this))
    {
        Selectable::OnMove(eventData);
        return;
    }
    const int32_t axis = Axis();
    // The change in value for a move right or up. On a reversed bar it is negative, so a move left
    // on a RightToLeft bar without steps adds 0.1 and the handle still goes left.
    const float forward = Reversed() ? -get_keyStep() : get_keyStep();
    switch (eventData->get_moveDir())
    {
        case MoveDirection::Left:
            // The value changes only when no neighbour lies that way; otherwise, and for moves
            // across the axis, the base moves the selection. Returning here keeps the selection on
            // the bar.
            if (axis == 0 && xelcor::CallVirtual<&Selectable::FindLeftNeighbour>(this) == nullptr)
                return StepBy(-forward);
            break;
        case MoveDirection::Right:
            if (axis == 0 && xelcor::CallVirtual<&Selectable::FindRightNeighbour>(this) == nullptr)
                return StepBy(forward);
            break;
        case MoveDirection::Up:
            if (axis == 1 && xelcor::CallVirtual<&Selectable::FindUpNeighbour>(this) == nullptr)
                return StepBy(forward);
            break;
        case MoveDirection::Down:
            if (axis == 1 && xelcor::CallVirtual<&Selectable::FindDownNeighbour>(this) == nullptr)
                return StepBy(-forward);
            break;
        default: break;
    }
    Selectable::OnMove(eventData);
}

// Just the Automatic mode gives up its neighbours along the bar's axis, which is what makes OnMove
// change the value. In the other modes the base search decides, and a neighbour it finds takes the
// move.
Selectable* Scrollbar::FindLeftNeighbour()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Automatic && Axis() == 0)
        return nullptr;
    return Selectable::FindLeftNeighbour();
}

Selectable* Scrollbar::FindRightNeighbour()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Automatic && Axis() == 0)
        return nullptr;
    return Selectable::FindRightNeighbour();
}

// The vertical counterpart: a horizontal bar still looks for neighbours above and below, so the
// selection can leave it that way.
Selectable* Scrollbar::FindUpNeighbour()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Automatic && Axis() == 1)
        return nullptr;
    return Selectable::FindUpNeighbour();
}

Selectable* Scrollbar::FindDownNeighbour()
{
    if (m_Navigation.m_Mode == Navigation::Mode::Automatic && Axis() == 1)
        return nullptr;
    return Selectable::FindDownNeighbour();
}
}
