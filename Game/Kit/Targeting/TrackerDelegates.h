#pragma once

// The trackers' callback types: whether a newly detected target may be kept, the sorted list
// before truncation, and the end of every assignment.

#include "Game/Kit/Targeting/TargetList.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace Quillomar
{
struct TargetTracker;

struct OnAcceptTargetDelegate : System::TypedDelegate<OnAcceptTargetDelegate, bool(TargetTracker*, Target)>
{
    XELCOR_MANAGED_CLASS();
};
struct OnPostSortDelegate : System::TypedDelegate<OnPostSortDelegate, void(TargetTracker*, TargetList*)>
{
    XELCOR_MANAGED_CLASS();
};
struct OnTargetsChangedDelegate : System::TypedDelegate<OnTargetsChangedDelegate, void(TargetTracker*)>
{
    XELCOR_MANAGED_CLASS();
};
}
