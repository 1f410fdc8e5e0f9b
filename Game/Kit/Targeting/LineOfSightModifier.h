#pragma once

// Quillomar.LineOfSightModifier: keeps the targets nothing on a layer mask hides from the origin.
// The tracker's sorted list is tested from its area (else the tracker) with trackerLayerMask,
// the fire controller's offer from its emitter with fireControllerLayerMask; an empty mask
// filters nothing on that side. testMode 1 looks at the eight corners of the half extents of
// the targetable's 3D collider and keeps a target any one of them can be seen at; any other
// mode looks at the target's position.

#include "Game/Kit/Targeting/TargetingModifier.h"
#include "Managed/EngineAPI/Math/Geometry.h"

namespace Quillomar
{
struct EventFireController;
struct TargetTracker;

struct LineOfSightModifier : TargetingModifier
{
    OrvexEngine::LayerMask trackerLayerMask;
    OrvexEngine::LayerMask fireControllerLayerMask;
    int32_t testMode;
    TargetTracker* tracker;
    EventFireController* fireController;
    Target currentTarget;

    XELCOR_MANAGED_CLASS();

    void Awake();
    void OnEnable();
    void OnDisable();
    void FilterPostSort(TargetTracker* source, TargetList* targets);
    void FilterPreFire(TargetList* targets);

private:
    void FilterFrom(TargetList* targets, OrvexEngine::Vector3 origin, int32_t mask);
    bool IsVisible(const Target& target, OrvexEngine::Vector3 origin, int32_t mask);
};
}
