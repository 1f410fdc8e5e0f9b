/*
 * Registers the move direction enum and the axis event class under their managed names, and
 * creates instances through the managed allocator.
 */
#include "Managed/UIEventsControls/EventData/AxisEventData.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::EventSystems::MoveDirection, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                   "MoveDirection")
{
    // These numbers repeat the C++ enum in MoveDirection.h by hand, so a change there has to be
    // made here too.
    c.EnumValue("Left", 0);
    c.EnumValue("Up", 1);
    c.EnumValue("Right", 2);
    c.EnumValue("Down", 3);
    c.EnumValue("None", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::AxisEventData, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "AxisEventData", OrvexEngine::EventSystems::BaseEventData)
{
    using OrvexEngine::EventSystems::AxisEventData;
    c.Flags(kTypeAttributePublic);
    // The bracketed names are those C# gives the storage of auto-properties; managed code reaches
    // the values through the properties registered below.
    c.Field<&AxisEventData::m_MoveVector>("<moveVector>k__BackingField", kFieldPrivate);
    c.Field<&AxisEventData::m_MoveDir>("<moveDir>k__BackingField", kFieldPrivate);
    c.Constructor<&AxisEventData::_ctor>();
    c.Property<&AxisEventData::get_moveVector, &AxisEventData::set_moveVector>("moveVector");
    c.Property<&AxisEventData::get_moveDir, &AxisEventData::set_moveDir>("moveDir");
}

namespace OrvexEngine::EventSystems
{
AxisEventData* AxisEventData::New(EventSystem* eventSystem) { return xelcor::New<AxisEventData>(eventSystem); }
}
