#pragma once

// Quillomar.TargetTracker: the abstract base of the trackers. An assignment of targets copies
// the given list, sorts it by the sorting style, lets OnPostSort listeners edit the sorted list,
// keeps the first numberOfTargets and raises OnTargetsChanged. While it holds targets a re-sort
// coroutine re-assigns them every updateInterval; any number of batchDirty requests in a frame
// give one re-assignment at the frame's end.
//
// The overridable members are virtual in the managed class and reached from C++ through the
// ...Virtual helpers, so that the most derived tracker's version runs.

#include "Game/Kit/Targeting/TargetComparer.h"
#include "Game/Kit/Targeting/TrackerDelegates.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct DetectionArea;

struct TargetTracker : OrvexEngine::MonoBehaviour
{
    // Settings, then state.
    int32_t numberOfTargets;
    OrvexEngine::LayerMask targetLayers;
    SortingStyle sortingStyle;
    float updateInterval;
    bool batchDirtyPending;
    TargetList* targets;
    bool sortingRunning;
    TargetList* unfilteredTargets;
    OnPostSortDelegate* OnPostSort;
    OnTargetsChangedDelegate* OnTargetsChanged;
    OnAcceptTargetDelegate* OnAcceptTarget;
    TargetComparer* comparer;
    System::Comparison<Target>* comparison;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // Overridable, in slot order.
    void AddOnPostSortDelegate(OnPostSortDelegate* listener);
    void SetOnPostSortDelegate(OnPostSortDelegate* listener);
    void RemoveOnPostSortDelegate(OnPostSortDelegate* listener);
    void AddOnAcceptTargetDelegate(OnAcceptTargetDelegate* listener);
    void SetOnAcceptTargetDelegate(OnAcceptTargetDelegate* listener);
    void RemoveOnAcceptTargetDelegate(OnAcceptTargetDelegate* listener);
    bool get_dirty() { return false; }
    // True re-assigns a copy of the unfiltered targets through the overridable setter.
    void set_dirty(bool value);
    // The current list itself, not a copy.
    TargetList* get_Targets() { return targets; }
    void set_Targets(TargetList* value);
    DetectionArea* get_Area() { return nullptr; }
    void set_Area(DetectionArea*) {}
    void Awake() {}
    void OnEnable();

    void AddOnTargetsChangedDelegate(OnTargetsChangedDelegate* listener);
    void SetOnTargetsChangedDelegate(OnTargetsChangedDelegate* listener);
    void RemoveOnTargetsChangedDelegate(OnTargetsChangedDelegate* listener);
    bool get_batchDirty() { return batchDirtyPending; }
    // Schedules one end-of-frame refresh unless one is pending; the value is not consulted.
    void set_batchDirty(bool value);
    SortingStyle get_SortingStyle() { return sortingStyle; }
    void set_SortingStyle(SortingStyle value);
    // Asks OnAcceptTarget's listeners one at a time: true at the first that answers false.
    bool IsTargetRejected(Target target);

    System::Collections::IEnumerator* SortTargets();
    System::Collections::IEnumerator* RunBatchDirty();

    TargetList* TargetsVirtual();
    void SetTargetsVirtual(TargetList* value);
    void SetDirtyVirtual(bool value);
    DetectionArea* AreaVirtual();
    void AddOnPostSortVirtual(OnPostSortDelegate* listener);
    void RemoveOnPostSortVirtual(OnPostSortDelegate* listener);
    void AddOnAcceptTargetVirtual(OnAcceptTargetDelegate* listener);
    void RemoveOnAcceptTargetVirtual(OnAcceptTargetDelegate* listener);

protected:
    void SortWithStyle();
    XELCOR_ITERATOR static xelcor::Iterator RunSortTargets(TargetTracker* self);
    XELCOR_ITERATOR static xelcor::Iterator RunBatchDirtyRoutine(TargetTracker* self);
};
}
