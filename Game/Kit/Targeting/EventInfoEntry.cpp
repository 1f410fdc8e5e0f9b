/*
 * Converts between saved entries and the event information handed out at a hit. Both directions
 * build new objects, so a later change to an entry does not reach a list made earlier. The hit
 * time is not kept: information stamped 12.5 comes back from an entry with 0.
 */
#include "Game/Kit/Targeting/EventInfoEntry.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::EventInfoEntry, Quillomar::kKitAssemblyName, "Quillomar", "EventInfoEntry", System::Object)
{
    using Quillomar::EventInfoEntry;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&EventInfoEntry::name>("name");
    c.Field<&EventInfoEntry::value>("value");
    c.Field<&EventInfoEntry::duration>("duration");
    c.Constructor<&EventInfoEntry::_ctor>();
    c.Method<&EventInfoEntry::From>("From");
    c.Method<&EventInfoEntry::ToEventInfo>("ToEventInfo");
}

namespace Quillomar
{
void EventInfoEntry::_ctor()
{
    name = System::String::FromUtf8(TargetingTexts::kDefaultEventName);
}

EventInfoEntry* EventInfoEntry::From(EventInfo info)
{
    auto* entry = xelcor::New<EventInfoEntry>();
    // Replaces the default name from the constructor, even when the incoming name is null.
    entry->name = info.name;
    entry->value = info.value;
    entry->duration = info.duration;
    return entry;
}

EventInfo EventInfoEntry::ToEventInfo()
{
    return EventInfo{name, value, duration, 0.0f};
}

EventInfoList* EventInfoEntry::ListOf(List* entries)
{
    EventInfoList* list = EventInfoList::New();
    // A missing entry list counts as empty, so callers get a list in either case.
    if (entries == nullptr)
        return list;
    for (EventInfoEntry* entry : *entries)
        list->Add(xelcor::NullCheck(entry)->ToEventInfo());
    return list;
}

void EventInfoEntry::Fill(List* entries, EventInfoList* source)
{
    // Emptied in place, so the component keeps the same list object.
    xelcor::NullCheck(entries)->Clear();
    for (const EventInfo& info : *xelcor::NullCheck(source))
        entries->Add(From(info));
}
}
