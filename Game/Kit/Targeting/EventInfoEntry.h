#pragma once

// Quillomar.EventInfoEntry: the editable form of an event information that components keep in
// their scene data, and the conversions between a list of entries and an EventInfoList.

#include "Game/Kit/Targeting/EventInfoList.h"

namespace Quillomar
{
struct EventInfoEntry : System::Object
{
    using List = System::Collections::Generic::List<EventInfoEntry*>;

    System::String* name;
    float value;
    float duration;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static EventInfoEntry* From(EventInfo info);
    EventInfo ToEventInfo();

    // One event information per entry, in order, hit time 0.
    static EventInfoList* ListOf(List* entries);
    // The entries become one per event information of `source`.
    static void Fill(List* entries, EventInfoList* source);
};
}
