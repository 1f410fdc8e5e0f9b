/*
 * Registers the pointer event and its button enum with the managed type system, and implements the
 * members too long for the header. The constructor sets the defaults of a fresh pointer, and the
 * press setter keeps a one-step history of pressed objects. The two camera getters derive their
 * result from the stored raycasts at each call. ToString gathers the main state, including both
 * raycasts, into one diagnostic text.
 */
#include "Managed/UIEventsControls/EventData/PointerEventData.h"

#include <string>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/EventDataText.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(OrvexEngine::EventSystems::InputButton, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                   "InputButton")
{
    c.EnumValue("Left", 0);
    c.EnumValue("Right", 1);
    c.EnumValue("Middle", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::PointerEventData, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "PointerEventData", OrvexEngine::EventSystems::BaseEventData)
{
    using OrvexEngine::EventSystems::PointerEventData;
    using P = PointerEventData;
    c.Flags(kTypeAttributePublic);
    c.Field<&P::m_PointerPress>("m_PointerPress", kFieldPrivate);
    // Exposed directly as a field, without a property; the input module edits this list in place.
    c.Field<&P::hovered>("hovered");
    c.Field<&P::m_PointerEnter>("<pointerEnter>k__BackingField", kFieldPrivate);
    c.Field<&P::m_LastPress>("<lastPress>k__BackingField", kFieldPrivate);
    c.Field<&P::m_RawPointerPress>("<rawPointerPress>k__BackingField", kFieldPrivate);
    c.Field<&P::m_PointerDrag>("<pointerDrag>k__BackingField", kFieldPrivate);
    c.Field<&P::m_PointerCurrentRaycast>("<pointerCurrentRaycast>k__BackingField", kFieldPrivate);
    c.Field<&P::m_PointerPressRaycast>("<pointerPressRaycast>k__BackingField", kFieldPrivate);
    c.Field<&P::m_EligibleForClick>("<eligibleForClick>k__BackingField", kFieldPrivate);
    c.Field<&P::m_PointerId>("<pointerId>k__BackingField", kFieldPrivate);
    c.Field<&P::m_Position>("<position>k__BackingField", kFieldPrivate);
    c.Field<&P::m_Delta>("<delta>k__BackingField", kFieldPrivate);
    c.Field<&P::m_PressPosition>("<pressPosition>k__BackingField", kFieldPrivate);
    c.Field<&P::m_WorldPosition>("<worldPosition>k__BackingField", kFieldPrivate);
    c.Field<&P::m_WorldNormal>("<worldNormal>k__BackingField", kFieldPrivate);
    c.Field<&P::m_ClickTime>("<clickTime>k__BackingField", kFieldPrivate);
    c.Field<&P::m_ClickCount>("<clickCount>k__BackingField", kFieldPrivate);
    c.Field<&P::m_ScrollDelta>("<scrollDelta>k__BackingField", kFieldPrivate);
    c.Field<&P::m_UseDragThreshold>("<useDragThreshold>k__BackingField", kFieldPrivate);
    c.Field<&P::m_Dragging>("<dragging>k__BackingField", kFieldPrivate);
    c.Field<&P::m_Button>("<button>k__BackingField", kFieldPrivate);
    c.Constructor<&P::_ctor>();
    c.Method<&P::IsPointerMoving>("IsPointerMoving");
    c.Method<&P::IsScrolling>("IsScrolling");
    c.Virtual<&P::ToString>("ToString");
    c.Property<&P::get_pointerPress, &P::set_pointerPress>("pointerPress");
    c.Property<&P::get_pointerEnter, &P::set_pointerEnter>("pointerEnter");
    c.Property<&P::get_rawPointerPress, &P::set_rawPointerPress>("rawPointerPress");
    c.Property<&P::get_pointerDrag, &P::set_pointerDrag>("pointerDrag");
    c.Property<&P::get_pointerCurrentRaycast, &P::set_pointerCurrentRaycast>("pointerCurrentRaycast");
    c.Property<&P::get_pointerPressRaycast, &P::set_pointerPressRaycast>("pointerPressRaycast");
    c.Property<&P::get_eligibleForClick, &P::set_eligibleForClick>("eligibleForClick");
    c.Property<&P::get_pointerId, &P::set_pointerId>("pointerId");
    c.Property<&P::get_position, &P::set_position>("position");
    c.Property<&P::get_delta, &P::set_delta>("delta");
    c.Property<&P::get_pressPosition, &P::set_pressPosition>("pressPosition");
    c.Property<&P::get_worldPosition, &P::set_worldPosition>("worldPosition");
    c.Property<&P::get_worldNormal, &P::set_worldNormal>("worldNormal");
    c.Property<&P::get_clickTime, &P::set_clickTime>("clickTime");
    c.Property<&P::get_clickCount, &P::set_clickCount>("clickCount");
    c.Property<&P::get_scrollDelta, &P::set_scrollDelta>("scrollDelta");
    c.Property<&P::get_useDragThreshold, &P::set_useDragThreshold>("useDragThreshold");
    c.Property<&P::get_dragging, &P::set_dragging>("dragging");
    c.Property<&P::get_button, &P::set_button>("button");
    // Registered without a setter, because the value changes as a side effect of setting
    // pointerPress.
    c.Property<&P::get_lastPress>("lastPress");
    c.Property<&P::get_enterEventCamera>("enterEventCamera");
    // Both cameras are computed from the raycast results and have no field behind them.
    c.Property<&P::get_pressEventCamera>("pressEventCamera");
}

namespace OrvexEngine::EventSystems
{
PointerEventData* PointerEventData::New(EventSystem* eventSystem) { return xelcor::New<PointerEventData>(eventSystem); }

void PointerEventData::_ctor(EventSystem* eventSystem)
{
    BaseEventData::_ctor(eventSystem);
    // Each event owns its list from construction on. BaseInputModule::HandlePointerExitAndEnter
    // uses it without a null check, so it must exist before the event is handed out.
    hovered = xelcor::New<GameObjectList>();
    m_EligibleForClick = false;
    m_PointerId = -1;
    m_ClickTime = 0.0f;
    m_ClickCount = 0;
    // Starts as true, so a drag threshold applies unless somebody turns it off for this pointer.
    // Fields not assigned in this constructor keep what the allocation gives them.
    m_UseDragThreshold = true;
    m_Dragging = false;
    m_Button = InputButton::Left;
}

void PointerEventData::set_pointerPress(GameObject* value)
{
    // This is engine equality, not a pointer comparison: setting null while the pressed object is
    // destroyed counts as equal, and both fields stay as they are.
    if (OrvexEngine::Object::op_Equality(m_PointerPress, value))
        return;
    // The old value must be saved before it is overwritten. The history is one step deep and
    // counts null as a step: pressing A, then setting null, gives lastPress A; setting B after
    // that gives lastPress null, because null was the value being replaced.
    m_LastPress = m_PointerPress;
    m_PointerPress = value;
}

Camera* PointerEventData::get_enterEventCamera()
{
    // A hit without a raycaster, such as an empty result, has no camera. Otherwise the raycaster
    // is asked at each call, so a change of its camera shows up here at once.
    return m_PointerCurrentRaycast.module == nullptr ? nullptr : BaseRaycaster::EventCameraOf(m_PointerCurrentRaycast.module);
}

Camera* PointerEventData::get_pressEventCamera()
{
    // Uses the hit stored for the press, so the result can differ from the enter camera once the
    // pointer is over something found by another raycaster.
    return m_PointerPressRaycast.module == nullptr ? nullptr : BaseRaycaster::EventCameraOf(m_PointerPressRaycast.module);
}

System::String* PointerEventData::ToString()
{
    // TextOf takes a System::Object, hence the cast; a null reference comes out as "Null".
    auto text = [](GameObject* object) { return TextOf(reinterpret_cast<System::Object*>(object)); };
    // std::to_string writes floats with six decimals, so a position of (12.5, 3) reads
    // "(12.500000, 3.000000)".
    std::string result = "position: (" + std::to_string(m_Position.x) + ", " + std::to_string(m_Position.y) + ")\n";
    result += "delta: (" + std::to_string(m_Delta.x) + ", " + std::to_string(m_Delta.y) + ")\n";
    // The explicit std::string is needed: without it the + would join two character pointers,
    // which does not compile.
    result += std::string("eligibleForClick: ") + (m_EligibleForClick ? "True" : "False") + "\n";
    result += "pointerEnter: " + text(m_PointerEnter) + "\n";
    result += "pointerPress: " + text(m_PointerPress) + "\n";
    result += "lastPress: " + text(m_LastPress) + "\n";
    result += "pointerDrag: " + text(m_PointerDrag) + "\n";
    result += std::string("useDragThreshold: ") + (m_UseDragThreshold ? "True" : "False") + "\n";
    // An invalid hit gives an empty text, which leaves a blank line under this heading.
    result += "current raycast:\n" + System::String::ToUtf8(m_PointerCurrentRaycast.ToString()) + "\n";
    result += "press raycast:\n" + System::String::ToUtf8(m_PointerPressRaycast.ToString());
    return System::String::FromUtf8(result.c_str());
}
}
