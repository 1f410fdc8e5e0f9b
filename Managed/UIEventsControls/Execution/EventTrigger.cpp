/*
 * Describes the trigger component, its entries and their event to the runtime, and dispatches
 * incoming events. Each handler operation generated in the header forwards to Execute with its own
 * event type, and Execute invokes the callbacks of the entries that carry that type. The handler
 * list supplies the enum values, the interfaces and the operations, so these stay in step.
 */
#include "Managed/UIEventsControls/Execution/EventTrigger.h"

#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(OrvexEngine::EventSystems::EventTriggerType, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                   "EventTriggerType")
{
// Each row registers its trigger name with its position in the list: the Select row becomes
// "Select" with the value 12.
#define ORVEX_UI_EVENT_TRIGGER_VALUE(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) \
    c.EnumValue(#TriggerName, static_cast<int32_t>(OrvexEngine::EventSystems::EventTriggerType::TriggerName));
    ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_EVENT_TRIGGER_VALUE)
#undef ORVEX_UI_EVENT_TRIGGER_VALUE
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::EventTrigger::TriggerEvent, OrvexEngine::UI::kUIImageName,
                    "OrvexEngine.EventSystems", "TriggerEvent",
                    OrvexEngine::Events::SerializedEvent<OrvexEngine::EventSystems::BaseEventData*>)
{
    // Makes the class a nested type of EventTrigger, as Entry is below.
    c.DeclaringClass<OrvexEngine::EventSystems::EventTrigger>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::EventSystems::EventTrigger::TriggerEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::EventTrigger::Entry, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "Entry", System::Object)
{
    using Entry = OrvexEngine::EventSystems::EventTrigger::Entry;
    c.DeclaringClass<OrvexEngine::EventSystems::EventTrigger>();
    // Entries are stored as part of the component's serialized list, so this class and its event
    // type both carry the serializable flag.
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&Entry::eventID>("eventID");
    c.Field<&Entry::callback>("callback");
    c.Constructor<&Entry::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::EventTrigger, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "EventTrigger", OrvexEngine::MonoBehaviour)
{
    using OrvexEngine::EventSystems::EventTrigger;
    c.Flags(kTypeAttributePublic);
// The component implements every handler interface, so it stands as a handler for an event even
// when none of its entries answers it.
#define ORVEX_UI_EVENT_TRIGGER_IMPLEMENTS(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) \
    c.Implements<OrvexEngine::EventSystems::HandlerType>();                                    \
    c.Virtual<&EventTrigger::HandlerOperation>(#HandlerOperation);
    ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_EVENT_TRIGGER_IMPLEMENTS)
#undef ORVEX_UI_EVENT_TRIGGER_IMPLEMENTS
    c.Field<&EventTrigger::m_Delegates>("m_Delegates", kFieldPrivate)
        .Attribute<OrvexEngine::SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("delegates");
    c.Constructor<&EventTrigger::_ctor>();
    c.Method<&EventTrigger::Execute>("Execute", kMethodPrivate);
    c.Property<&EventTrigger::get_triggers, &EventTrigger::set_triggers>("triggers");
}

namespace OrvexEngine::EventSystems
{
EventTrigger::TriggerEvent* EventTrigger::TriggerEvent::New() { return xelcor::New<TriggerEvent>(); }

void EventTrigger::Entry::_ctor()
{
    eventID = EventTriggerType::PointerClick;
    // A new entry gets its event at once, so listeners can be added without a null check.
    callback = TriggerEvent::New();
}

EventTrigger::EntryList* EventTrigger::get_triggers()
{
    if (m_Delegates == nullptr)
        m_Delegates = xelcor::New<EntryList>();
    return m_Delegates;
}

// Runs the callbacks of all entries with this type, in list order, so two entries for the same
// event both fire.
void EventTrigger::Execute(EventTriggerType id, BaseEventData* eventData)
{
    // Taken once, so an entry that a listener appends during the loop does not run for this event.
    const int32_t count = get_triggers()->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Entry* entry = get_triggers()->get_Item(i);
        // Entries may be null or lack a callback; those are skipped.
        if (entry != nullptr && entry->eventID == id && entry->callback != nullptr)
            entry->callback->InvokeWith(eventData);
    }
}
}
