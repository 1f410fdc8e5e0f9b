#pragma once

// Quillomar.TrackerMessageData and Quillomar.HitMessageData: the values of the messenger's
// tracker and hit messages, 80 bytes each, copied by value. The lists in them are the very lists
// the events carried.

#include "Game/Kit/Targeting/EventInfoList.h"
#include "Game/Kit/Targeting/TargetList.h"

namespace Quillomar
{
struct TrackerMessageData
{
    TargetTracker* tracker;
    Target target;
    TargetList* targets;

    XELCOR_MANAGED_CLASS();

    // The target is empty.
    static TrackerMessageData Of(TargetTracker* tracker, TargetList* targets);
    // The list is a new empty one.
    static TrackerMessageData Of(TargetTracker* tracker, Target target);
};
static_assert(sizeof(TrackerMessageData) == 80, "a tracker message is 80 bytes");

struct HitMessageData
{
    EventInfoList* eventInfoList;
    Target target;
    System::Object* extra;

    XELCOR_MANAGED_CLASS();

    static HitMessageData Of(EventInfoList* eventInfoList, Target target, System::Object* extra = nullptr);
};
static_assert(sizeof(HitMessageData) == 80, "a hit message is 80 bytes");
}
