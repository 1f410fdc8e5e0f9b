/*
 * Registers the abstract root of the event data classes with the managed type system. The two
 * static helpers below send Reset and the used flag through managed dispatch, so an override in a
 * derived class runs, where a plain C++ call on the pointer would run the header's body.
 */
#include "Managed/UIEventsControls/EventData/AbstractEventData.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::AbstractEventData, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "AbstractEventData", System::Object)
{
    using OrvexEngine::EventSystems::AbstractEventData;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&AbstractEventData::m_Used>("m_Used", kFieldFamily);
    c.Constructor<&AbstractEventData::_ctor>();
    c.Virtual<&AbstractEventData::Reset>("Reset");
    c.Virtual<&AbstractEventData::Use>("Use");
    c.VirtualProperty<&AbstractEventData::get_used>("used");
}

namespace OrvexEngine::EventSystems
{
void AbstractEventData::ResetVirtual(AbstractEventData* self) { xelcor::CallVirtual<&AbstractEventData::Reset>(self); }
bool AbstractEventData::UsedVirtual(AbstractEventData* self) { return xelcor::CallVirtual<&AbstractEventData::get_used>(self); }
}
