#pragma once

// Quillomar.IgnoreTargetablesModifier: the tracker never accepts the listed targetables. Editing
// the list, enabling and disabling also repair the tracker's area: a targetable newly listed
// leaves it at once, and one taken off the list (or every listed one when the modifier is
// disabled) is offered to it again, wherever it is.

#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct DetectionArea;
struct Targetable;
struct TargetTracker;

struct IgnoreTargetablesModifier : OrvexEngine::MonoBehaviour
{
    using TargetableList = System::Collections::Generic::List<Targetable*>;

    TargetableList* ignoreTargetables;
    TargetTracker* tracker;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    bool AcceptTarget(TargetTracker* source, Target target);

    void Add(Targetable* targetable);
    void Remove(Targetable* targetable);
    void Clear();

private:
    // The tracker's area, or null without tracker or area.
    DetectionArea* TrackerArea();
};
}
