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
    c.Method<&P::get_pointerPress>("get_pointerPress");
    c.Method<&P::set_pointerPress>("set_pointerPress");
    c.Method<&P::get_pointerEnter>("get_pointerEnter");
    c.Method<&P::set_pointerEnter>("set_pointerEnter");
    c.Method<&P::get_lastPress>("get_lastPress");
    c.Method<&P::get_rawPointerPress>("get_rawPointerPress");
    c.Method<&P::set_rawPointerPress>("set_rawPointerPress");
    c.Method<&P::get_pointerDrag>("get_pointerDrag");
    c.Method<&P::set_pointerDrag>("set_pointerDrag");
    c.Method<&P::get_pointerCurrentRaycast>("get_pointerCurrentRaycast");
    c.Method<&P::set_pointerCurrentRaycast>("set_pointerCurrentRaycast");
    c.Method<&P::get_pointerPressRaycast>("get_pointerPressRaycast");
    c.Method<&P::set_pointerPressRaycast>("set_pointerPressRaycast");
    c.Method<&P::get_eligibleForClick>("get_eligibleForClick");
    c.Method<&P::set_eligibleForClick>("set_eligibleForClick");
    c.Method<&P::get_pointerId>("get_pointerId");
    c.Method<&P::set_pointerId>("set_pointerId");
    c.Method<&P::get_position>("get_position");
    c.Method<&P::set_position>("set_position");
    c.Method<&P::get_delta>("get_delta");
    c.Method<&P::set_delta>("set_delta");
    c.Method<&P::get_pressPosition>("get_pressPosition");
    c.Method<&P::set_pressPosition>("set_pressPosition");
    c.Method<&P::get_worldPosition>("get_worldPosition");
    c.Method<&P::set_worldPosition>("set_worldPosition");
    c.Method<&P::get_worldNormal>("get_worldNormal");
    c.Method<&P::set_worldNormal>("set_worldNormal");
    c.Method<&P::get_clickTime>("get_clickTime");
    c.Method<&P::set_clickTime>("set_clickTime");
    c.Method<&P::get_clickCount>("get_clickCount");
    c.Method<&P::set_clickCount>("set_clickCount");
    c.Method<&P::get_scrollDelta>("get_scrollDelta");
    c.Method<&P::set_scrollDelta>("set_scrollDelta");
    c.Method<&P::get_useDragThreshold>("get_useDragThreshold");
    c.Method<&P::set_useDragThreshold>("set_useDragThreshold");
    c.Method<&P::get_dragging>("get_dragging");
    c.Method<&P::set_dragging>("set_dragging");
    c.Method<&P::get_button>("get_button");
    c.Method<&P::set_button>("set_button");
    c.Method<&P::IsPointerMoving>("IsPointerMoving");
    c.Method<&P::IsScrolling>("IsScrolling");
    c.Method<&P::get_enterEventCamera>("get_enterEventCamera");
    c.Method<&P::get_pressEventCamera>("get_pressEventCamera");
    c.Virtual<&P::ToString>("ToString");
    for (const char* name : {"pointerPress", "pointerEnter", "rawPointerPress", "pointerDrag", "pointerCurrentRaycast",
                             "pointerPressRaycast", "eligibleForClick", "pointerId", "position", "delta", "pressPosition",
                             "worldPosition", "worldNormal", "clickTime", "clickCount", "scrollDelta", "useDragThreshold",
                             "dragging", "button"})
    {
        const std::string getter = std::string("get_") + name;
        const std::string setter = std::string("set_") + name;
        c.Property(name, getter.c_str(), setter.c_str());
    }
    c.Property("lastPress", "get_lastPress");
    c.Property("enterEventCamera", "get_enterEventCamera");
    c.Property("pressEventCamera", "get_pressEventCamera");
}

namespace OrvexEngine::EventSystems
{
PointerEventData* PointerEventData::New(EventSystem* eventSystem) { return xelcor::New<PointerEventData>(eventSystem); }

void PointerEventData::_ctor(EventSystem* eventSystem)
{
    BaseEventData::_ctor(eventSystem);
    hovered = xelcor::New<GameObjectList>();
    m_EligibleForClick = false;
    m_PointerId = -1;
    m_ClickTime = 0.0f;
    m_ClickCount = 0;
    m_UseDragThreshold = true;
    m_Dragging = false;
    m_Button = InputButton::Left;
}

void PointerEventData::set_pointerPress(GameObject* value)
{
    if (OrvexEngine::Object::op_Equality(m_PointerPress, value))
        return;
    m_LastPress = m_PointerPress;
    m_PointerPress = value;
}

Camera* PointerEventData::get_enterEventCamera()
{
    return m_PointerCurrentRaycast.module == nullptr ? nullptr : BaseRaycaster::EventCameraOf(m_PointerCurrentRaycast.module);
}

Camera* PointerEventData::get_pressEventCamera()
{
    return m_PointerPressRaycast.module == nullptr ? nullptr : BaseRaycaster::EventCameraOf(m_PointerPressRaycast.module);
}

System::String* PointerEventData::ToString()
{
    auto text = [](GameObject* object) { return TextOf(reinterpret_cast<System::Object*>(object)); };
    std::string result = "position: (" + std::to_string(m_Position.x) + ", " + std::to_string(m_Position.y) + ")\n";
    result += "delta: (" + std::to_string(m_Delta.x) + ", " + std::to_string(m_Delta.y) + ")\n";
    result += std::string("eligibleForClick: ") + (m_EligibleForClick ? "True" : "False") + "\n";
    result += "pointerEnter: " + text(m_PointerEnter) + "\n";
    result += "pointerPress: " + text(m_PointerPress) + "\n";
    result += "lastPress: " + text(m_LastPress) + "\n";
    result += "pointerDrag: " + text(m_PointerDrag) + "\n";
    result += std::string("useDragThreshold: ") + (m_UseDragThreshold ? "True" : "False") + "\n";
    result += "current raycast:\n" + System::String::ToUtf8(m_PointerCurrentRaycast.ToString()) + "\n";
    result += "press raycast:\n" + System::String::ToUtf8(m_PointerPressRaycast.ToString());
    return System::String::FromUtf8(result.c_str());
}
}
