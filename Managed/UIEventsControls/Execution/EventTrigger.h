#pragma once

// A component that receives every UI event and runs the listeners its entries wire up in the
// scene: each entry names one event type and holds one serializable event.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIEventsControls/Execution/EventTriggerType.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::EventSystems
{
struct EventTrigger : MonoBehaviour
{
    struct TriggerEvent : Events::SerializedEvent<BaseEventData*>
    {
        XELCOR_MANAGED_CLASS();
        static TriggerEvent* New();
    };

    struct Entry : System::Object
    {
        EventTriggerType eventID;
        TriggerEvent* callback;

        XELCOR_MANAGED_CLASS();
        void _ctor();
    };

    using EntryList = System::Collections::Generic::List<Entry*>;

    EntryList* m_Delegates;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    // A list that was never set is created empty on first read.
    EntryList* get_triggers();
    void set_triggers(EntryList* value) { m_Delegates = value; }

#define ORVEX_UI_EVENT_TRIGGER_OPERATION(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) \
    void HandlerOperation(HandlerData* eventData) { Execute(EventTriggerType::TriggerName, reinterpret_cast<BaseEventData*>(eventData)); }
    ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_EVENT_TRIGGER_OPERATION)
#undef ORVEX_UI_EVENT_TRIGGER_OPERATION

    void Execute(EventTriggerType id, BaseEventData* eventData);
};
}
