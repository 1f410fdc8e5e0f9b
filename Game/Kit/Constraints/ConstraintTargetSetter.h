#pragma once

// Quillomar.ConstraintTargetSetter: points a constraint at what a fire controller or an event
// trigger aims at: the first target of each frame with targets, none in the frames without
// (the constraint then follows its own no-target mode).

#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct TargetConstraint;
struct EventFireController;
struct EventTrigger;

struct ConstraintTargetSetter : OrvexEngine::MonoBehaviour
{
    TargetConstraint* constraint;
    OrvexEngine::Component* eventSource;
    EventFireController* sourceFireController;
    EventTrigger* sourceEventTrigger;

    XELCOR_MANAGED_CLASS();

    // Raises when there is no constraint; without a source it stays idle.
    void Start();
    OrvexEngine::Component* get_EventSource() { return eventSource; }
    // Leaves the previous source, then listens to a fire controller or an event trigger; any
    // other component raises InvalidCastException and leaves no source.
    void set_EventSource(OrvexEngine::Component* value);

    void OnFireControllerTargetUpdate(TargetList* targets);
    void OnFireControllerIdleUpdate();
    void OnEventTriggerListenUpdate();

private:
    void Unsubscribe();
    void SetConstraintTarget(OrvexEngine::Transform* transform);
};
}
