/*
 * Registers the event data that is tied to an event system and implements its properties. It keeps
 * no module or selection of its own: the getters ask the event system at each call, so they give
 * the current state and not the state when the event was made.
 */
#include "Managed/UIEventsControls/EventData/BaseEventData.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::BaseEventData, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "BaseEventData", OrvexEngine::EventSystems::AbstractEventData)
{
    using OrvexEngine::EventSystems::BaseEventData;
    c.Flags(kTypeAttributePublic);
    c.Field<&BaseEventData::m_EventSystem>("m_EventSystem", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&BaseEventData::_ctor>();
    c.Property<&BaseEventData::get_currentInputModule>("currentInputModule");
    c.Property<&BaseEventData::get_selectedObject, &BaseEventData::set_selectedObject>("selectedObject");
}

namespace OrvexEngine::EventSystems
{
BaseEventData* BaseEventData::New(EventSystem* eventSystem) { return xelcor::New<BaseEventData>(eventSystem); }

// The constructor stores a null event system without complaint; the check comes here, when a
// property is used.
BaseInputModule* BaseEventData::get_currentInputModule() { return xelcor::NullCheck(m_EventSystem)->get_currentInputModule(); }

GameObject* BaseEventData::get_selectedObject() { return xelcor::NullCheck(m_EventSystem)->get_currentSelectedGameObject(); }

// Hands over this event as well, as the data that goes with the selection change.
void BaseEventData::set_selectedObject(GameObject* value) { xelcor::NullCheck(m_EventSystem)->SetSelectedGameObject(value, this); }
}
