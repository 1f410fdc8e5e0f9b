#pragma once

// Quillomar.IgnoreTagsModifier: the tracker never accepts a target whose object carries one of
// ignoreTags (ordinal equality).

#include "Game/Kit/Targeting/TargetingModifier.h"

namespace Quillomar
{
struct TargetTracker;

struct IgnoreTagsModifier : TargetingModifier
{
    using TagList = System::Collections::Generic::List<System::String*>;

    TagList* ignoreTags;
    TargetTracker* tracker;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    bool AcceptTarget(TargetTracker* source, Target target);
};
}
