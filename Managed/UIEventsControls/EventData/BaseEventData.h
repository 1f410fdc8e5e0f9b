#pragma once

// The data of every UI event: the event system it belongs to, its current module and selection.

#include "Managed/UIEventsControls/EventData/AbstractEventData.h"

namespace OrvexEngine
{
struct GameObject;
}

namespace OrvexEngine::EventSystems
{
struct EventSystem;
struct BaseInputModule;

struct BaseEventData : AbstractEventData
{
    EventSystem* m_EventSystem;

    XELCOR_MANAGED_CLASS();

    static BaseEventData* New(EventSystem* eventSystem);
    void _ctor(EventSystem* eventSystem) { m_EventSystem = eventSystem; }

    BaseInputModule* get_currentInputModule();
    GameObject* get_selectedObject();
    void set_selectedObject(GameObject* value);
};
}
