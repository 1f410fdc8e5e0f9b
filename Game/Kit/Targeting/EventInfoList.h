#pragma once

// Quillomar.EventInfoList: a list of event information, handed to the hit targets.

#include "Game/Kit/Targeting/EventInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Quillomar
{
struct EventInfoList : System::Collections::Generic::List<EventInfo>
{
    using Base = System::Collections::Generic::List<EventInfo>;

    XELCOR_MANAGED_CLASS();

    static EventInfoList* New();
    static EventInfoList* CopyOf(EventInfoList* source);
    // A copy of every entry, each stamped with the current game time.
    EventInfoList* CopyWithHitTime();
    System::String* ToString();
};
}
