/*
 * Merges the target lists of several child trackers into one and hands the result to the base
 * tracker for assignment. Enabling marks this tracker dirty, and that hooks its two listeners onto
 * each child. A child's change then only sets batchDirty, while the merge itself happens in
 * set_Targets. Disabling takes the same two listeners off again. combinedTargets is rebuilt from
 * nothing at each merge, so targetTrackers is the list to edit when the sources change.
 */
#include "Game/Kit/Targeting/CompoundTargetTracker.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::CompoundTargetTracker, Quillomar::kKitAssemblyName, "Quillomar", "CompoundTargetTracker",
                    Quillomar::TargetTracker)
{
    using Quillomar::CompoundTargetTracker;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Compound TargetTracker");
    c.Field<&CompoundTargetTracker::targetTrackers>("targetTrackers");
    // The merged list can be rebuilt at any time, so it is kept out of the saved data, unlike
    // targetTrackers.
    c.Field<&CompoundTargetTracker::combinedTargets>("combinedTargets", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&CompoundTargetTracker::_ctor>();
    c.Virtual<&CompoundTargetTracker::set_Targets>("set_Targets");
    c.VirtualProperty<&CompoundTargetTracker::get_dirty, &CompoundTargetTracker::set_dirty>("dirty");
    c.VirtualProperty<&CompoundTargetTracker::get_Area, &CompoundTargetTracker::set_Area>("Area");
    c.Virtual<&CompoundTargetTracker::OnEnable>("OnEnable", kMethodFamily);
    c.Method<&CompoundTargetTracker::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&CompoundTargetTracker::OnChildTargetsChanged>("OnChildTargetsChanged");
    c.Method<&CompoundTargetTracker::OnChildAcceptTarget>("OnChildAcceptTarget");
}

namespace Quillomar
{
namespace
{
constexpr const char kNoArea[] = "A compound target tracker has no area.";
}

void CompoundTargetTracker::_ctor()
{
    TargetTracker::_ctor();
    targetTrackers = TrackerList::New();
    combinedTargets = TargetList::New();
}

void CompoundTargetTracker::set_Targets(TargetList*)
{
    // Without the clear, each merge would pile onto the last one. Children holding A, B and B, C
    // give A, B, B, C however often this runs.
    combinedTargets->Clear();
    for (TargetTracker* child : *targetTrackers)
        combinedTargets->AddRange(TargetList::CopyOf(xelcor::NullCheck(child)->TargetsVirtual()));
    TargetTracker::set_Targets(combinedTargets);
}

void CompoundTargetTracker::set_dirty(bool value)
{
    for (TargetTracker* child : *targetTrackers)
    {
        // A null entry raises here, whereas OnDisable passes over it.
        xelcor::NullCheck(child)->AddOnTargetsChangedDelegate(ChangeListener());
        child->AddOnAcceptTargetVirtual(AcceptListener());
    }
    TargetTracker::set_dirty(value);
}

DetectionArea* CompoundTargetTracker::get_Area() { TargetingTexts::RaiseNotImplemented(kNoArea); }
void CompoundTargetTracker::set_Area(DetectionArea*) { TargetingTexts::RaiseNotImplemented(kNoArea); }

void CompoundTargetTracker::OnEnable()
{
    SetDirtyVirtual(true);
}

void CompoundTargetTracker::OnDisable()
{
    for (TargetTracker* child : *targetTrackers)
    {
        // op_Implicit is false for a null or destroyed child. A child may be gone before this
        // tracker is disabled, and there is then nothing to unhook.
        if (!OrvexEngine::Object::op_Implicit(child))
            continue;
        child->RemoveOnTargetsChangedDelegate(ChangeListener());
        child->RemoveOnAcceptTargetVirtual(AcceptListener());
    }
}

void CompoundTargetTracker::OnChildTargetsChanged(TargetTracker*)
{
    set_batchDirty(true);
}

bool CompoundTargetTracker::OnChildAcceptTarget(TargetTracker*, Target target)
{
    if (OnAcceptTarget == nullptr)
        return true;
    // Listeners receive this compound tracker, not the child that asked, so they see one tracker
    // whichever child found the target.
    return KitEvent::Raise(OnAcceptTarget, static_cast<TargetTracker*>(this), target);
}

// Hooking and unhooking both go through here, so the delegate removed names the same object and
// method as the one added.
OnTargetsChangedDelegate* CompoundTargetTracker::ChangeListener()
{
    return KitEvent::Bound<OnTargetsChangedDelegate, &CompoundTargetTracker::OnChildTargetsChanged>(this);
}

OnAcceptTargetDelegate* CompoundTargetTracker::AcceptListener()
{
    return KitEvent::Bound<OnAcceptTargetDelegate, &CompoundTargetTracker::OnChildAcceptTarget>(this);
}
}
