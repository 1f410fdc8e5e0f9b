#pragma once

// Quillomar.EventInfoListStandalone: a component that only holds event information, for other
// scripts to read and write.

#include "Game/Kit/Targeting/EventInfoEntry.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct EventInfoListStandalone : OrvexEngine::MonoBehaviour
{
    EventInfoEntry::List* eventInfoEntries;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    EventInfoList* get_eventInfoList() { return EventInfoEntry::ListOf(eventInfoEntries); }
    void set_eventInfoList(EventInfoList* value) { EventInfoEntry::Fill(eventInfoEntries, value); }
};
}
