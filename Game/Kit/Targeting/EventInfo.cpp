/*
 * Describes one delivered effect and works out how much of its duration is left against the
 * current game time. The figure is computed at each call, so it needs no updating, but it only
 * means something once a hit time has been stamped.
 */
#include "Game/Kit/Targeting/EventInfo.h"

#include <algorithm>
#include <cstdio>

#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::EventInfo, Quillomar::kKitAssemblyName, "Quillomar", "EventInfo", System::ValueType)
{
    using Quillomar::EventInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&EventInfo::name>("name");
    c.Field<&EventInfo::value>("value");
    c.Field<&EventInfo::duration>("duration");
    c.Field<&EventInfo::hitTime>("hitTime");
    c.Property<&EventInfo::get_remainingDuration>("remainingDuration");
    c.Virtual<&EventInfo::ToString>("ToString");
}

namespace Quillomar
{
float EventInfo::get_remainingDuration()
{
    // With hitTime 10 and duration 5, a call at time 12 gives 3, and one at time 20 gives 0
    // instead of -5.
    return std::max(hitTime + duration - OrvexEngine::Time::get_time(), 0.0f);
}

System::String* EventInfo::ToString()
{
    char numbers[160];
    // Only the four numbers go through the fixed buffer; the name has no length limit and is
    // joined as a std::string.
    std::snprintf(numbers, sizeof numbers, " (value %g, duration %g, hit time %g, remaining %g)", value, duration, hitTime,
                  get_remainingDuration());
    std::string text = name != nullptr ? System::String::ToUtf8(name) : std::string();
    return System::String::FromUtf8(text + numbers);
}
}
