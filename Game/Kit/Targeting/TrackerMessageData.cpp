/*
 * Describes the two message structs to the managed runtime as sealed value types and builds them.
 * For a tracker message the second argument picks the overload: a list comes with an empty target,
 * a single target with an empty list, so the list is not left null by the single-target form.
 */
#include "Game/Kit/Targeting/TrackerMessageData.h"

#include "Game/Kit/KitAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Quillomar::TrackerMessageData, Quillomar::kKitAssemblyName, "Quillomar", "TrackerMessageData", System::ValueType)
{
    using Quillomar::TrackerMessageData;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&TrackerMessageData::tracker>("tracker");
    c.Field<&TrackerMessageData::target>("target");
    c.Field<&TrackerMessageData::targets>("targets");
}

XELCOR_DEFINE_CLASS(Quillomar::HitMessageData, Quillomar::kKitAssemblyName, "Quillomar", "HitMessageData", System::ValueType)
{
    using Quillomar::HitMessageData;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&HitMessageData::eventInfoList>("eventInfoList");
    c.Field<&HitMessageData::target>("target");
    c.Field<&HitMessageData::extra>("extra");
}

namespace Quillomar
{
TrackerMessageData TrackerMessageData::Of(TargetTracker* tracker, TargetList* targets)
{
    return TrackerMessageData{tracker, Target::Empty, targets};
}

TrackerMessageData TrackerMessageData::Of(TargetTracker* tracker, Target target)
{
    // Each message gets its own new list, so a receiver that adds to it does not change another
    // message.
    return TrackerMessageData{tracker, target, TargetList::New()};
}

HitMessageData HitMessageData::Of(EventInfoList* eventInfoList, Target target, System::Object* extra)
{
    return HitMessageData{eventInfoList, target, extra};
}
}
