/*
 * Turns a raw list of detected targets into the sorted, limited list that other components use.
 * Everything passes through set_Targets, which stores the raw list in unfilteredTargets, sorts a
 * copy into targets, lets post-sort listeners edit it, cuts it to numberOfTargets and announces
 * the change. A refresh through set_dirty feeds the stored raw list in again; it is triggered by
 * enabling, a style change, a batch request or the repeating sort routine. Internal refreshes use
 * the virtual wrappers, so a subclass that overrides a setter takes part in all of them.
 */
#include "Game/Kit/Targeting/TargetTracker.h"

#include "Game/Kit/CoroutineWaits.h"
#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Managed/EngineAPI/YieldBase.h"

XELCOR_DEFINE_CLASS(Quillomar::TargetTracker, Quillomar::kKitAssemblyName, "Quillomar", "TargetTracker", OrvexEngine::MonoBehaviour)
{
    using Quillomar::TargetTracker;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&TargetTracker::numberOfTargets>("numberOfTargets");
    c.Field<&TargetTracker::targetLayers>("targetLayers");
    c.Field<&TargetTracker::sortingStyle>("sortingStyle");
    c.Field<&TargetTracker::updateInterval>("updateInterval");
    c.Field<&TargetTracker::batchDirtyPending>("batchDirtyPending", kState);
    c.Field<&TargetTracker::targets>("targets", kState);
    c.Field<&TargetTracker::sortingRunning>("sortingRunning", kState);
    c.Field<&TargetTracker::unfilteredTargets>("unfilteredTargets", kState);
    c.Field<&TargetTracker::OnPostSort>("OnPostSort", kState);
    c.Field<&TargetTracker::OnTargetsChanged>("OnTargetsChanged", kState);
    c.Field<&TargetTracker::OnAcceptTarget>("OnAcceptTarget", kState);
    c.Field<&TargetTracker::comparer>("comparer", kFieldPrivate | kFieldNotSerialized);
    c.Field<&TargetTracker::comparison>("comparison", kFieldPrivate | kFieldNotSerialized);
    c.Constructor<&TargetTracker::_ctor>();
    // The post-sort and accept-target functions are virtual and can be overridden by a subclass;
    // those for targets-changed below are plain methods.
    c.Virtual<&TargetTracker::AddOnPostSortDelegate>("AddOnPostSortDelegate");
    c.Virtual<&TargetTracker::SetOnPostSortDelegate>("SetOnPostSortDelegate");
    c.Virtual<&TargetTracker::RemoveOnPostSortDelegate>("RemoveOnPostSortDelegate");
    c.Virtual<&TargetTracker::AddOnAcceptTargetDelegate>("AddOnAcceptTargetDelegate");
    c.Virtual<&TargetTracker::SetOnAcceptTargetDelegate>("SetOnAcceptTargetDelegate");
    c.Virtual<&TargetTracker::RemoveOnAcceptTargetDelegate>("RemoveOnAcceptTargetDelegate");
    c.VirtualProperty<&TargetTracker::get_dirty, &TargetTracker::set_dirty>("dirty");
    c.VirtualProperty<&TargetTracker::get_Targets, &TargetTracker::set_Targets>("Targets");
    c.VirtualProperty<&TargetTracker::get_Area, &TargetTracker::set_Area>("Area");
    c.Virtual<&TargetTracker::Awake>("Awake", kMethodFamily);
    c.Virtual<&TargetTracker::OnEnable>("OnEnable", kMethodFamily);
    c.Method<&TargetTracker::AddOnTargetsChangedDelegate>("AddOnTargetsChangedDelegate");
    c.Method<&TargetTracker::SetOnTargetsChangedDelegate>("SetOnTargetsChangedDelegate");
    c.Method<&TargetTracker::RemoveOnTargetsChangedDelegate>("RemoveOnTargetsChangedDelegate");
    c.Property<&TargetTracker::get_batchDirty, &TargetTracker::set_batchDirty>("batchDirty");
    c.Property<&TargetTracker::get_SortingStyle, &TargetTracker::set_SortingStyle>("SortingStyle");
    c.Method<&TargetTracker::IsTargetRejected>("IsTargetRejected");
    c.Method<&TargetTracker::SortTargets>("SortTargets");
    c.Method<&TargetTracker::RunBatchDirty>("RunBatchDirty");
}

namespace Quillomar
{
void TargetTracker::_ctor()
{
    numberOfTargets = 1;
    sortingStyle = SortingStyle::NearestFirst;
    // In seconds: with 0.1 a tracker that holds targets re-sorts about ten times a second.
    updateInterval = 0.1f;
    // set_Targets clears and refills these two lists in place without a null test, so both must
    // exist from construction on.
    targets = TargetList::New();
    unfilteredTargets = TargetList::New();
}

void TargetTracker::AddOnPostSortDelegate(OnPostSortDelegate* listener) { KitEvent::Add(OnPostSort, listener); }
void TargetTracker::SetOnPostSortDelegate(OnPostSortDelegate* listener) { KitEvent::Set(OnPostSort, listener); }
void TargetTracker::RemoveOnPostSortDelegate(OnPostSortDelegate* listener) { KitEvent::Remove(OnPostSort, listener); }
void TargetTracker::AddOnAcceptTargetDelegate(OnAcceptTargetDelegate* listener) { KitEvent::Add(OnAcceptTarget, listener); }
void TargetTracker::SetOnAcceptTargetDelegate(OnAcceptTargetDelegate* listener) { KitEvent::Set(OnAcceptTarget, listener); }
void TargetTracker::RemoveOnAcceptTargetDelegate(OnAcceptTargetDelegate* listener) { KitEvent::Remove(OnAcceptTarget, listener); }
void TargetTracker::AddOnTargetsChangedDelegate(OnTargetsChangedDelegate* listener) { KitEvent::Add(OnTargetsChanged, listener); }
void TargetTracker::SetOnTargetsChangedDelegate(OnTargetsChangedDelegate* listener) { KitEvent::Set(OnTargetsChanged, listener); }
void TargetTracker::RemoveOnTargetsChangedDelegate(OnTargetsChangedDelegate* listener)
{
    KitEvent::Remove(OnTargetsChanged, listener);
}

void TargetTracker::set_dirty(bool value)
{
    // The copy is essential: set_Targets clears unfilteredTargets before it reads its argument, so
    // passing that list itself would lose every target. Assigning false does nothing.
    if (value)
        SetTargetsVirtual(TargetList::CopyOf(unfilteredTargets));
}

// The argument must be neither of the tracker's own two lists, as both are emptied first. With
// numberOfTargets 0 the argument is not even looked at and the result is empty; otherwise null
// raises.
void TargetTracker::set_Targets(TargetList* value)
{
    unfilteredTargets->Clear();
    targets->Clear();
    if (numberOfTargets != 0 && xelcor::NullCheck(value)->get_Count() > 0)
    {
        unfilteredTargets->AddRange(value);
        // Only this second list is sorted, edited and cut. The raw one keeps all candidates, so a
        // target dropped now can return at the next refresh.
        targets->AddRange(unfilteredTargets);
        if (sortingStyle != SortingStyle::None)
        {
            if (unfilteredTargets->get_Count() > 1)
                SortWithStyle();
            // One routine per tracker is enough. The refreshes it makes itself pass through here
            // too, and the flag keeps them from starting another.
            if (!sortingRunning)
                StartCoroutine(SortTargets());
        }
        // Raised before the cut so that listeners influence who survives it: with five targets and
        // a limit of 2, a listener that removes the first leaves the former second and third.
        KitEvent::Raise(OnPostSort, this, targets);
        // A negative limit such as -1 keeps all targets.
        if (numberOfTargets >= 0)
            targets->TruncateTo(numberOfTargets);
    }
    // Raised on every assignment, also for an empty result and when the targets are the same as
    // before; listeners that care about real changes must compare for themselves.
    KitEvent::Raise(OnTargetsChanged, this);
}

// The comparer is kept while the style stays, so a re-sort allocates nothing of its own.
void TargetTracker::SortWithStyle()
{
    if (comparer == nullptr || comparer->style != sortingStyle)
    {
        comparer = xelcor::New<TargetComparer>(sortingStyle, get_transform());
        // The delegate is bound to this one comparer, so the two are replaced together; renewing
        // only the comparer would leave the sort on the old style.
        comparison = System::Comparison<Target>::Create<&TargetComparer::Compare>(reinterpret_cast<System::Object*>(comparer));
    }
    targets->Sort(comparison);
}

void TargetTracker::OnEnable()
{
    SetDirtyVirtual(true);
}

// The value is ignored: assigning either true or false asks for a refresh at the end of the frame.
// Requests made while one is pending are dropped, so five in a frame cost a single refresh.
void TargetTracker::set_batchDirty(bool)
{
    if (!batchDirtyPending)
        StartCoroutine(RunBatchDirty());
}

void TargetTracker::set_SortingStyle(SortingStyle value)
{
    if (value == sortingStyle)
        return;
    // Stored before the refresh, because the sort that follows reads this field.
    sortingStyle = value;
    SetDirtyVirtual(true);
}

bool TargetTracker::IsTargetRejected(Target target)
{
    bool rejected = false;
    // Listeners are asked one by one, since calling a combined delegate would return only the last
    // answer. The first refusal ends the walk, as a later acceptance would overwrite it. Without
    // listeners nothing is rejected.
    KitEvent::ForEachLiveListener(OnAcceptTarget, [&](System::Delegate* single) {
        rejected = !OnAcceptTargetDelegate::InvokeSingle(single, this, target);
        return !rejected;
    });
    return rejected;
}

System::Collections::IEnumerator* TargetTracker::SortTargets() { return Routine(RunSortTargets(this)); }
System::Collections::IEnumerator* TargetTracker::RunBatchDirty() { return Routine(RunBatchDirtyRoutine(this)); }

XELCOR_ITERATOR xelcor::Iterator TargetTracker::RunSortTargets(TargetTracker* self)
{
    self->sortingRunning = true;
    // Re-sorting is repeated because distances change while objects move, even if the set of
    // targets does not. The loop looks only at the raw list, so switching the style to None does
    // not end it while candidates remain.
    while (self->unfilteredTargets->get_Count() > 0)
    {
        // An interval of 0 waits for the next frame. The field is read in each round, so a new
        // interval applies from the next wait.
        if (self->updateInterval == 0.0f)
            co_yield nullptr;
        else
            co_yield Waits::Seconds(self->updateInterval);
        self->SetDirtyVirtual(true);
    }
    // Lets the next non-empty assignment start a new routine.
    self->sortingRunning = false;
}

XELCOR_ITERATOR xelcor::Iterator TargetTracker::RunBatchDirtyRoutine(TargetTracker* self)
{
    self->batchDirtyPending = true;
    co_yield Waits::EndOfFrame();
    // Cleared before the refresh, so that a listener asking for another batch refresh during it
    // gets a new routine instead of being dropped.
    self->batchDirtyPending = false;
    self->SetDirtyVirtual(true);
}

// These wrappers dispatch through the class's virtual slots, so C++ callers such as SpawnOnFire,
// which asks for the area, reach a subclass's override.
TargetList* TargetTracker::TargetsVirtual() { return xelcor::CallVirtual<&TargetTracker::get_Targets>(this); }
void TargetTracker::SetTargetsVirtual(TargetList* value) { xelcor::CallVirtual<&TargetTracker::set_Targets>(this, value); }
void TargetTracker::SetDirtyVirtual(bool value) { xelcor::CallVirtual<&TargetTracker::set_dirty>(this, value); }
DetectionArea* TargetTracker::AreaVirtual() { return xelcor::CallVirtual<&TargetTracker::get_Area>(this); }
void TargetTracker::AddOnPostSortVirtual(OnPostSortDelegate* listener)
{
    xelcor::CallVirtual<&TargetTracker::AddOnPostSortDelegate>(this, listener);
}
void TargetTracker::RemoveOnPostSortVirtual(OnPostSortDelegate* listener)
{
    xelcor::CallVirtual<&TargetTracker::RemoveOnPostSortDelegate>(this, listener);
}
void TargetTracker::AddOnAcceptTargetVirtual(OnAcceptTargetDelegate* listener)
{
    xelcor::CallVirtual<&TargetTracker::AddOnAcceptTargetDelegate>(this, listener);
}
void TargetTracker::RemoveOnAcceptTargetVirtual(OnAcceptTargetDelegate* listener)
{
    xelcor::CallVirtual<&TargetTracker::RemoveOnAcceptTargetDelegate>(this, listener);
}
}
