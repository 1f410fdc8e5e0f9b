#pragma once

// Quillomar.CompoundTargetTracker: one tracker over the targets of several others, in their
// order (an object two of them detect is there twice), sorted, filtered and truncated by the
// base assignment. A change in any of them refreshes it once at the end of the frame, and its
// own accept listeners answer for all of them. It has no area.

#include "Game/Kit/Targeting/TargetTracker.h"

namespace Quillomar
{
struct CompoundTargetTracker : TargetTracker
{
    using TrackerList = System::Collections::Generic::List<TargetTracker*>;

    TrackerList* targetTrackers;
    TargetList* combinedTargets;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // Ignores the list given: recombines the children's targets and assigns them.
    void set_Targets(TargetList* value);
    bool get_dirty() { return false; }
    // Subscribes to every child, then does what the base does.
    void set_dirty(bool value);
    DetectionArea* get_Area();
    void set_Area(DetectionArea* value);
    void OnEnable();
    void OnDisable();

    void OnChildTargetsChanged(TargetTracker* child);
    // True without own accept listeners, else their last answer.
    bool OnChildAcceptTarget(TargetTracker* child, Target target);

private:
    OnTargetsChangedDelegate* ChangeListener();
    OnAcceptTargetDelegate* AcceptListener();
};
}
