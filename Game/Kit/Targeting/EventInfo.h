#pragma once

// Quillomar.EventInfo: what a hit delivers, a value of 24 bytes: a name, a value, a duration in
// seconds and the game time of the delivery (0 until stamped).

#include "Platform/Xelcor/ClassBuilder.h"

namespace System
{
struct String;
}

namespace Quillomar
{
struct EventInfo
{
    System::String* name;
    float value;
    float duration;
    float hitTime;

    XELCOR_MANAGED_CLASS();

    // max(hitTime + duration - now, 0).
    float get_remainingDuration();
    System::String* ToString();
};
static_assert(sizeof(EventInfo) == 24, "an event information is 24 bytes");
}
